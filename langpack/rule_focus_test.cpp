// A run's focused load against the whole load, on random packs and messages: the load logs the
// same lines with the same result, and translating the message afterwards selects the same rule
// and gives the same prompts and log lines; a quiet load does the same but for its log. The
// names are drawn from a few letters, so that names inside names, repeated names, names inside
// quoted parts and inside placeholders ("<<0>>") are common; the packs hold faulty lines, lines
// before the first section, several sections and base sections, and DEFAULT rules. The stored
// pack also loads as its plain text does, so that the reader's way with usual stored lines is
// held to the text itself.
#include "langpack/rule_focus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/translate_testing.h"
#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "langpack/scramble.h"
#include "langpack/test_log.h"

namespace {

using Messages = std::vector<std::string>;

struct Outcome {
  bool loaded = false;
  Messages load_log;
  PromptList prompts;
  Messages translate_log;
  int32_t default_rule = -1;
  bool operator==(const Outcome&) const = default;
};

class Random {
 public:
  explicit Random(uint32_t seed) : rng_(seed) {}
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }

  // A name: a few letters, now and then a digit, "<", ">" or a tab inside, or DEFAULT.
  std::string name() {
    if (chance(5)) return "DEFAULT";
    static const std::string letters = "ABAB0<>\t";
    std::string s(1, "AB0"[below(3)]);
    for (int n = below(4); n > 0; --n) s += letters[static_cast<size_t>(below(chance(80) ? 3 : 8))];
    return s;
  }

  std::string rule_line(const std::vector<std::string>& names) {
    const std::vector<std::string> tags = {"<VAR_DIGITS|0>", "<VAR_WORD|0>", "<VAR_INTEGER|0>",
                                           "<VAR_NUMBER_ES_F>", "<VAR_SPELL|0>"};
    const std::string name = chance(70) && !names.empty() ? pick(names) : this->name();
    std::string left = name;
    int slots = below(3);
    for (int i = 0; i < slots; ++i) left += " " + pick(tags);
    if (chance(5)) left = pick(tags) + " " + left;  // a tag before the name
    std::string right;
    for (int n = below(4); n > 0; --n) {
      switch (below(5)) {
        case 0: right += " r" + std::to_string(below(3)) + ".wav"; break;
        case 1: right += " #" + std::to_string(below(slots + 1) + 1); break;  // now and then too high
        case 2: right += " a.wav/b.wav/" + std::to_string(below(slots + 1) + 1); break;
        case 3: right += " s.wav"; break;
        default: right += " p" + std::to_string(below(2)) + ".wav"; break;
      }
    }
    switch (below(30)) {
      case 0: return left + right;                    // no separator
      case 1: return left + " : bad" + right;         // a word of no known form
      case 2: return "<VAR_NOPE> " + left + " :" + right;  // an unknown tag
      case 3: return pick(tags) + " :" + right;        // no name
      case 4: return left + " :" + right + " <!-- : note -->";
      default: return left + " :" + right;
    }
  }

  std::string pack(std::vector<std::string>* names) {
    for (int n = 2 + below(5); n > 0; --n) names->push_back(name());
    std::string text;
    if (chance(30)) text += rule_line(*names) + "\n";  // before any section
    for (int sections = 1 + (chance(25) ? below(3) : 0); sections > 0; --sections) {
      text += chance(30) && !text.empty() ? "<LANGUAGE = base>\n" : "<LANGUAGE>\n";
      for (int n = below(25); n > 0; --n) {
        text += chance(10) ? "<!-- comment -->\n" : rule_line(*names) + "\n";
      }
    }
    return text;
  }

  std::string message(const std::vector<std::string>& names) {
    std::string m = chance(20) ? " \t" : "";
    for (int n = 1 + below(4); n > 0; --n) {
      switch (below(6)) {
        case 0: m += std::to_string(below(30)); break;
        case 1: m += "\"" + pick(names) + "\""; break;  // a name hidden in a quoted part
        case 2: m += "\"x\"\"" + std::to_string(below(3)) + "\""; break;
        case 3: m += name(); break;
        default: m += pick(names); break;
      }
      m += chance(80) ? " " : (chance(50) ? "\t" : "");
    }
    return m;
  }

 private:
  std::mt19937 rng_;
};

class RuleFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "rulefocus.XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    tts_clear_languages(languages_);
    std::filesystem::remove_all(dir_);
  }

  enum class Load { WHOLE, FOCUSED, QUIET };
  Outcome run(const std::string& rules_path, int32_t id, const std::string& message, Load how,
              PackFileForm form = PackFileForm::STORED) {
    tts_clear_languages(languages_);
    languages_.default_rule_index = -1;
    Outcome out;
    Log target;
    LogLines log(target);
    const RuleFocus focus(message, how == Load::QUIET);
    out.loaded = tts_load_language(target, languages_, rules_path, dir_ + "/none", id, 0, form,
                                   nullptr, how == Load::WHOLE ? nullptr : &focus);
    out.load_log = log.messages();
    out.default_rule = languages_.default_rule_index >= 0 ? 1 : -1;
    log.clear();
    if (out.loaded) out.prompts = tts_translate(target, languages_, message, id, 0, "es-mx");
    out.translate_log = log.messages();
    return out;
  }

  std::string dir_;
  LanguageTable languages_;
};

TEST_F(RuleFocusTest, SelectsAsTheWholeListOnRandomPacks) {
  Random random(20270103);
  const std::string path = dir_ + "/rules";
  const std::string plain_path = dir_ + "/rules.plain";
  int translated = 0;
  for (int pack = 0; pack < 400; ++pack) {
    std::vector<std::string> names;
    const std::string text = random.pack(&names);
    std::ofstream(path, std::ios::binary) << tts_scramble_text(text);
    std::ofstream(plain_path, std::ios::binary) << text;
    const int32_t id = random.chance(90) ? 5 : 0;
    for (int m = 0; m < 8; ++m) {
      const std::string message = random.message(names);
      const Outcome whole = run(path, id, message, Load::WHOLE);
      const Outcome focused = run(path, id, message, Load::FOCUSED);
      ASSERT_EQ(focused, whole) << "pack:\n" << text << "message: [" << message << "]";
      // The stored lines, descrambled as they are cut, read as the plain text itself.
      if (m == 0) {
        ASSERT_EQ(run(plain_path, id, message, Load::WHOLE, PackFileForm::PLAIN), whole)
            << "pack:\n" << text << "message: [" << message << "]";
      }
      // A quiet load may leave lines unlogged; all else is the same.
      Outcome quiet = run(path, id, message, Load::QUIET);
      quiet.load_log = whole.load_log;
      ASSERT_EQ(quiet, whole) << "quiet; pack:\n" << text << "message: [" << message << "]";
      translated += !whole.prompts.empty();
    }
  }
  EXPECT_GT(translated, 400);  // the packs and messages do reach the rules
}

// A contents file for the random packs: the recordings their rules name and others, descriptions
// too long, lines without a separator, several sections and base sections, lines before them.
std::string random_contents(Random& random) {
  const std::vector<std::string> names = {"r0.wav", "r1.wav", "r2.wav", "s.wav", "p0.wav",
                                          "p1.wav", "a.wav", "b.wav", "x.wav", ""};
  std::string text;
  const auto line = [&] {
    const std::string& name = random.pick(names);
    switch (random.below(12)) {
      case 0: return name + " no separator";
      case 1: return name + ":" + std::string(255, 'd');
      case 2: return name + ":a:b";
      default: return name + ":" + std::to_string(random.below(100));
    }
  };
  if (random.chance(30)) text += line() + "\n";
  for (int sections = 1 + (random.chance(30) ? random.below(3) : 0); sections > 0; --sections) {
    text += random.chance(30) && !text.empty() ? "<LANGUAGE = base>\n" : "<LANGUAGE>\n";
    for (int n = random.below(12); n > 0; --n) text += line() + "\n";
  }
  return text;
}

// A focus on the contents too: the engine's lookups for the message in modes 1 and 2 find what
// the whole contents give, and every recording of a kept rule has the same description.
TEST_F(RuleFocusTest, ContentsFocusLooksUpAsTheWholeContents) {
  Random random(30);
  const std::string rules_path = dir_ + "/rules";
  const std::string contents_path = dir_ + "/contents";
  int described = 0;
  for (int pack = 0; pack < 300; ++pack) {
    std::vector<std::string> names;
    const std::string rules = random.pack(&names);
    const std::string contents = random_contents(random);
    std::ofstream(rules_path, std::ios::binary) << tts_scramble_text(rules);
    std::ofstream(contents_path, std::ios::binary) << tts_scramble_text(contents);
    const int32_t id = random.chance(90) ? 5 : 0;
    for (int m = 0; m < 6; ++m) {
      const std::string message = random.message(names);
      struct Seen {
        bool loaded = false;
        std::vector<PromptList> prompts;
        std::vector<Messages> logs;
        bool operator==(const Seen&) const = default;
      } seen[2];
      std::vector<std::string> kept_items;
      std::vector<std::string> descriptions[2];
      for (int focused = 0; focused < 2; ++focused) {
        tts_clear_languages(languages_);
        languages_.default_rule_index = -1;
        Log target;
        LogLines log(target);
        const RuleFocus focus(message, true, true);
        Seen& s = seen[focused];
        s.loaded = tts_load_language(target, languages_, rules_path, contents_path, id, 1,
                                     PackFileForm::STORED, nullptr, focused ? &focus : nullptr);
        if (!s.loaded) continue;
        if (focused) {
          for (const Rule& r : tts_get_rules(languages_, id)) {
            for (const PromptItem& item : r.prompts) kept_items.push_back(item.text);
          }
        }
        for (int32_t mode : {1, 2}) {
          log.clear();
          s.prompts.push_back(tts_translate(target, languages_, message, id, mode, "es-mx"));
          s.logs.push_back(log.messages());
        }
        for (const ContentsEntry& e : tts_get_contents(languages_, id)) {
          descriptions[focused].push_back(e.name + ":" + e.description);
        }
      }
      ASSERT_EQ(seen[1], seen[0]) << "rules:\n" << rules << "contents:\n" << contents
                                  << "message: [" << message << "]";
      for (const std::string& item : kept_items) {
        const auto first = [&](const std::vector<std::string>& list) {
          for (const std::string& d : list) {
            if (d.starts_with(item + ":")) return d;
          }
          return std::string();
        };
        ASSERT_EQ(first(descriptions[1]), first(descriptions[0])) << item << "\n" << contents;
        described += !first(descriptions[0]).empty();
      }
    }
  }
  EXPECT_GT(described, 300);  // the recordings the rules name are described
}

TEST(RuleFocus, KeepsEveryNameTheEngineCanFind) {
  struct Case {
    const char* message;
    const char* name;
    bool kept;
  };
  const Case cases[] = {
      {"SALDO 5", "SALDO", true},
      {"SALDO 5", "ALD", true},
      {"SALDO 5", "SALDOS", false},
      {"SALDO 5", "DEFAULT", true},  // the fallback
      {"SALDO \"x\"", "<<0", true},  // inside the placeholder
      {"SALDO \"x\"", "0", true},
      {"SALDO \"x\"", "12", true},
      {"SALDO \"x\"", "1A", false},
      {"SALDO 5", "0", false},        // no quote: no placeholder
      {"SALDO\t5", "O\t5", true},     // occurs as given (white space folds later; harmless)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuleFocus(c.message).can_select(c.name), c.kept) << c.message << " / " << c.name;
  }
}

// The name a quiet focus looks at is the one the grammar would give the line.
TEST(RuleFocus, PassesOverLinesWhoseNameItCannotKeep) {
  struct Case {
    const char* line;
    bool passed_over;
  };
  const Case cases[] = {
      {"SALDO <VAR_MONEY|0> : a.wav #1", false},
      {"<VAR_MONEY|0> SALDO : a.wav #1", false},  // the name after a tag
      {"  SALDO   : a.wav", false},
      {"DEFAULT : a.wav", false},
      {"NIP <VAR_DIGITS|0> : a.wav #1", true},
      {"NIP SALDO : a.wav", true},                 // the first word names the rule
      {"SALDO a.wav", true},                       // no separator
      {"<VAR_MONEY|0> : a.wav", true},             // no name
      {"NIP <!-- SALDO : --> : a.wav", true},
  };
  const RuleFocus focus("SALDO 5", true);
  for (const Case& c : cases) EXPECT_EQ(focus.passes_over(c.line), c.passed_over) << c.line;
}

}  // namespace
