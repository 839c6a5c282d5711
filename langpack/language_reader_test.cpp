// The reader on real files in a temporary directory: file faults, line classes, sections and
// base sections for the requested identifiers, the limits, and the contents pass.
#include "langpack/language_reader.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "config/messages.h"
#include "config/status.h"
#include "langpack/language_table.h"
#include "langpack/pack_log.h"
#include "langpack/scramble.h"
#include "langpack/test_log.h"

namespace {

using Messages = std::vector<std::string>;
using Names = std::vector<std::string>;

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "lpreader.XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    tts_clear_languages(languages_);
    languages_.default_rule_index = -1;
  }
  void TearDown() override {
    tts_clear_languages(languages_);
    std::filesystem::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Writes the stored form of a plain file.
  std::string write(const std::string& name, const std::string& plain) const {
    const std::string p = path(name);
    std::ofstream(p, std::ios::binary) << tts_scramble_text(plain);
    return p;
  }

  bool load(const std::string& rules, int32_t id = 5, const std::string& contents = "",
            int32_t mode = 0, PackNotes* notes = nullptr) {
    const std::string r = write("rules.txt", rules);
    const std::string c = mode == 1 ? write("contents.txt", contents) : path("none.txt");
    return tts_load_language(log_, languages_, r, c, id, mode, PackFileForm::STORED, notes);
  }

  Names rule_names(int32_t id) const {
    Names out;
    for (const Rule& r : tts_get_rules(languages_, id)) out.push_back(r.name);
    return out;
  }

  std::string dir_;
  Log log_;
  LanguageTable languages_;
};

std::string rule_not_applied(const std::string& line) {
  return "ERROR !! rule [" + line + "] is not applyed.";
}

TEST_F(ReaderTest, OneSectionLoads) {
  LogLines log(log_);
  ASSERT_TRUE(load("<LANGUAGE>\nhello : hello.wav\n<!-- a comment\n   \n\nbye <VAR_DATE|1> : #1\n"));
  EXPECT_EQ(log.messages(), Messages{});
  EXPECT_EQ(tts_language_count(languages_), 1u);
  EXPECT_EQ(rule_names(5), (Names{"hello", "bye"}));
  EXPECT_EQ(tts_get_rules(languages_, 5)[1].slots[0].variant, 1);
  EXPECT_TRUE(tts_get_contents(languages_, 5).empty());
  EXPECT_EQ(languages_.default_rule_index, -1);
}

TEST_F(ReaderTest, FileFaults) {
  // Each message is followed by the system's reason on a line of its own.
  {
    LogLines log(log_);
    languages_.default_rule_index = 7;
    EXPECT_FALSE(tts_load_language(log_, languages_, path("missing.txt"), path("c.txt"), 5, 0));
    EXPECT_EQ(log.messages(), (Messages{"Unable to open file (" + path("missing.txt") + ")",
                                        "Reason: No such file or directory"}));
    EXPECT_EQ(languages_.default_rule_index, 7);  // reset only once the file is found
  }
  {
    LogLines log(log_);
    std::filesystem::create_directory(path("adir"));
    EXPECT_FALSE(tts_load_language(log_, languages_, path("adir"), path("c.txt"), 5, 0));
    EXPECT_EQ(log.messages(), (Messages{"Unable to open file (" + path("adir") + ")",
                                        "Reason: Is a directory"}));
  }
  {
    // A socket and a FIFO have a directory entry but are no files: they are refused at once
    // (the FIFO, which has no writer, is never waited on), in either place.
    const std::string sock = path("sock");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(sock.size(), sizeof addr.sun_path);
    std::copy(sock.begin(), sock.end(), addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string rules = write("rules.txt", "<LANGUAGE>\na : a.wav\n");
    const std::string no_file = "Reason: Not a regular file";
    for (const auto& [rules_path, contents_path, refused, reason] :
         {std::tuple{sock, path("c.txt"), sock, std::string("Reason: No such device or address")},
          std::tuple{fifo, path("c.txt"), fifo, no_file}, std::tuple{rules, fifo, fifo, no_file}}) {
      tts_clear_languages(languages_);
      LogLines log(log_);
      languages_.default_rule_index = 7;
      EXPECT_FALSE(tts_load_language(log_, languages_, rules_path, contents_path, 5, 1)) << refused;
      EXPECT_EQ(log.messages(), (Messages{"ERROR !! Unable to open .ini file - " + refused, reason}));
      EXPECT_EQ(languages_.default_rule_index, -1);
    }
    ::close(fd);
  }
}

TEST_F(ReaderTest, FilesOverTheSizeLimitAreRefused) {
  // A sparse file past the limit is refused by its size, with the limit as its reason, a
  // device that never ends as no file; neither is ever read.
  const std::string sparse = path("sparse");
  std::ofstream(sparse).close();
  std::filesystem::resize_file(sparse, static_cast<uintmax_t>(LANG_FILE_LIMIT) + 1);
  const std::string rules = write("rules.txt", "<LANGUAGE>\na : a.wav\n");
  struct Case {
    std::string rules;
    std::string contents;
    Messages messages;
  };
  const Messages sparse_refused = {"ERROR !! Unable to open .ini file - " + sparse,
                                   "Reason: File too large (more than 64 MiB)"};
  const Messages zero_refused = {"ERROR !! Unable to open .ini file - /dev/zero",
                                 "Reason: Not a regular file"};
  const std::vector<Case> cases = {
      {sparse, path("c.txt"), sparse_refused},
      {"/dev/zero", path("c.txt"), zero_refused},
      {rules, sparse, sparse_refused},
      {rules, "/dev/zero", zero_refused},
  };
  for (const Case& c : cases) {
    tts_clear_languages(languages_);
    LogLines log(log_);
    EXPECT_FALSE(tts_load_language(log_, languages_, c.rules, c.contents, 5, 1)) << c.messages[0];
    EXPECT_EQ(log.messages(), c.messages);
  }
}

TEST_F(ReaderTest, BaseSectionsCostTheirOwnLines) {
  // A first section of 1,600 rules and 1,600 base headers after it, each with one rule of its
  // own: every entry stores only what its own lines gave, yet reads as the whole list.
  constexpr int RULES = 1600;  // with every rules line counted twice, near the piece limit
  std::string rules = "<LANGUAGE es-mx>\n";
  std::string contents = "<LANGUAGE es-mx>\n";
  for (int i = 0; i < RULES; ++i) {
    rules += "r" + std::to_string(i) + "_ : a.wav\n";
    contents += "c" + std::to_string(i) + ".wav:x\n";
  }
  for (int i = 0; i < RULES; ++i) {
    rules += "<LANGUAGE es-mx = es-mx>\nb" + std::to_string(i) + "_ : b.wav\n";
    contents += "<LANGUAGE es-mx = es-mx>\nd" + std::to_string(i) + ".wav:y\n";
  }
  ASSERT_TRUE(load(rules, 5, contents, 1));
  ASSERT_EQ(tts_language_count(languages_), static_cast<size_t>(RULES) + 1);
  size_t stored = 0;
  for (size_t i = 0; i < tts_language_count(languages_); ++i) {
    const Language* l = tts_language_at(languages_, i);
    stored += l->rules.size() + l->contents.size();
  }
  EXPECT_LE(stored, static_cast<size_t>(5 * RULES));
  EXPECT_EQ(tts_get_rules(languages_, 5).size(), static_cast<size_t>(RULES));
  const RuleList last = tts_section_rules(languages_, RULES);
  ASSERT_EQ(last.size(), static_cast<size_t>(RULES) + 1);
  EXPECT_EQ(last.back().name, "b" + std::to_string(RULES - 1) + "_");
  // The contents pass ends with the last section: every earlier one and its own line.
  ASSERT_EQ(tts_get_contents(languages_, 5).size(), static_cast<size_t>(2 * RULES));
  EXPECT_EQ(tts_get_contents(languages_, 5).back().name, "d" + std::to_string(RULES - 1) + ".wav");
  EXPECT_EQ(tts_section_contents(languages_, RULES).size(), static_cast<size_t>(2 * RULES));
}

TEST_F(ReaderTest, ContentsFileIsReadOnlyInMode1) {
  const std::string rules = write("rules.txt", "<LANGUAGE>\nhello : hello.wav\n");
  for (int32_t mode : {0, 2, -1}) {
    LogLines log(log_);
    tts_clear_languages(languages_);
    EXPECT_TRUE(tts_load_language(log_, languages_, rules, path("missing.txt"), 5, mode)) << mode;
    EXPECT_EQ(log.messages(), Messages{});
  }
  LogLines log(log_);
  tts_clear_languages(languages_);
  EXPECT_FALSE(tts_load_language(log_, languages_, rules, path("missing.txt"), 5, 1));
  EXPECT_EQ(log.messages(), (Messages{"Unable to open file (" + path("missing.txt") + ")",
                                      "Reason: No such file or directory"}));
  // Mode 1 fills the contents; other modes leave them empty even when the file is there.
  write("contents.txt", "<LANGUAGE>\nhello.wav:Hello\n");
  tts_clear_languages(languages_);
  ASSERT_TRUE(tts_load_language(log_, languages_, rules, path("contents.txt"), 5, 1));
  ASSERT_EQ(tts_get_contents(languages_, 5).size(), 1u);
  EXPECT_EQ(tts_get_contents(languages_, 5)[0].description, "Hello");
  tts_clear_languages(languages_);
  ASSERT_TRUE(tts_load_language(log_, languages_, rules, path("contents.txt"), 5, 2));
  EXPECT_TRUE(tts_get_contents(languages_, 5).empty());
}

TEST_F(ReaderTest, LineClasses) {
  LogLines log(log_);
  ASSERT_TRUE(load(
      "bad line before the header\n"
      "early : early.wav\n"
      "<LANGUAGE>\n"
      "  <!-- <LANGUAGE> is only a comment here\n"
      "\t \n"
      "a : a.wav <!-- with: a comment\n"
      " <!- EOF ->\n"
      "<!- EOF ->\n"
      "never : read.wav\n"
      "<LANGUAGE>\n"));
  EXPECT_EQ(log.messages(),
            (Messages{"Separator symbol : is missing in rule [bad line before the header]",
                      rule_not_applied("bad line before the header"),
                      "Separator symbol : is missing in rule [ <!- EOF ->]",
                      rule_not_applied(" <!- EOF ->")}));
  EXPECT_EQ(tts_language_count(languages_), 1u);
  EXPECT_EQ(rule_names(5), (Names{"a"}));
}

TEST_F(ReaderTest, FileWithoutHeaderFailsSilently) {
  LogLines log(log_);
  EXPECT_FALSE(load("a : a.wav\nb : b.wav\n"));
  EXPECT_EQ(log.messages(), Messages{});
  EXPECT_EQ(tts_language_count(languages_), 0u);
  EXPECT_FALSE(load("<!- EOF ->\n<LANGUAGE>\na : a.wav\n"));
  // Only the notes hear of it, about the whole file.
  PackNotes notes;
  EXPECT_FALSE(load("<LANGUAGE>\n", 5, "a.wav:A\n", 1, &notes));
  EXPECT_EQ(log.messages(), Messages{});
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].file, path("contents.txt"));
  EXPECT_EQ(notes[0].line, 0);
  EXPECT_EQ(notes[0].message, "no \"<LANGUAGE\" section header: nothing is loaded");
}

TEST_F(ReaderTest, SectionsForTheRequestedIdentifier) {
  const std::string two = "<LANGUAGE one>\nfirst : a.wav\n<LANGUAGE two>\nsecond : b.wav\n";
  // Above 0: one entry per section, lookups see the first.
  ASSERT_TRUE(load(two, 5));
  EXPECT_EQ(tts_language_count(languages_), 2u);
  EXPECT_EQ(rule_names(5), (Names{"first"}));
  // 0: a section is committed at the next header only above 0, so only the last one stays.
  tts_clear_languages(languages_);
  ASSERT_TRUE(load(two, 0));
  EXPECT_EQ(tts_language_count(languages_), 1u);
  EXPECT_EQ(rule_names(0), (Names{"second"}));
  // -1: no header can be identified.
  tts_clear_languages(languages_);
  LogLines log(log_);
  EXPECT_FALSE(load(two, -1));
  EXPECT_EQ(log.messages(), Messages{"ERROR !! Unable to identify language: <LANGUAGE one>"});
  EXPECT_EQ(tts_language_count(languages_), 0u);
}

TEST_F(ReaderTest, BaseSections) {
  {
    // A base section extends a copy of the first section (lookups still see the first).
    ASSERT_TRUE(load("<LANGUAGE>\nmsg : a.wav\nx : x.wav\n<LANGUAGE>\nother : o.wav\n"
                     "<LANGUAGE = base>\nnewmsg : b.wav\nx : y.wav\n", 5));
    ASSERT_EQ(tts_language_count(languages_), 3u);
    EXPECT_EQ(rule_names(5), (Names{"msg", "x"}));
    const Language* base = tts_language_at(languages_, 2);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->id, 5);
    const RuleList base_rules = tts_section_rules(languages_, 2);
    Names base_names;
    for (const Rule& r : base_rules) base_names.push_back(r.name);
    EXPECT_EQ(base_names, (Names{"newmsg", "msg", "x"}));
    EXPECT_EQ(base_rules[2].prompts[0].text, "y.wav");
    EXPECT_EQ(tts_language_at(languages_, 3), nullptr);
  }
  struct Case {
    int32_t id;
    std::string rules;
    std::string message;
  };
  const std::vector<Case> cases = {
      {5, "<LANGUAGE = 5>\na : a.wav\n", "ERROR !! No such language defined: <LANGUAGE = 5>"},
      {5, "<LANGUAGE> <!-- id=5 -->\na : a.wav\n",
       "ERROR !! No such language defined: <LANGUAGE> <!-- id=5 -->"},
      {0, "<LANGUAGE>\na : a.wav\n<LANGUAGE = 0>\n", "ERROR !! No such language exist: <LANGUAGE = 0>"},
      {-1, "<LANGUAGE = 1>\n", "ERROR !! Unable to identify language: <LANGUAGE = 1>"},
  };
  for (const Case& c : cases) {
    tts_clear_languages(languages_);
    LogLines log(log_);
    EXPECT_FALSE(load(c.rules, c.id)) << c.rules;
    EXPECT_EQ(log.messages(), Messages{c.message});
  }
  // Base sections copy the first entry, not the one before them.
  tts_clear_languages(languages_);
  ASSERT_TRUE(load("<LANGUAGE>\nmsg : a.wav\n<LANGUAGE =>\nnewmsg : b.wav\n<LANGUAGE =>\n", 3));
  ASSERT_EQ(tts_language_count(languages_), 3u);
  EXPECT_EQ(tts_section_rules(languages_, 2).size(), 1u);
}

TEST_F(ReaderTest, DefaultRuleIndex) {
  ASSERT_TRUE(load("<LANGUAGE>\nDEFAULT : sorry.wav\nb : b.wav\nxDEFAULT : c.wav\n"));
  EXPECT_EQ(rule_names(5), (Names{"xDEFAULT", "DEFAULT", "b"}));
  EXPECT_EQ(languages_.default_rule_index, 1);
  // A rule placed after DEFAULT is read still counts the final position.
  tts_clear_languages(languages_);
  ASSERT_TRUE(load("<LANGUAGE>\na : a.wav\nDEFAULT : sorry.wav\nzz : z.wav\n"));
  EXPECT_EQ(languages_.default_rule_index, 1);
  // Before the first header, rejected, or absent: -1 (reset by every load).
  for (const char* rules : {"DEFAULT : sorry.wav\n<LANGUAGE>\na : a.wav\n",
                            "<LANGUAGE>\nDEFAULT <VAR_X|1> : sorry.wav\n", "<LANGUAGE>\na : a.wav\n"}) {
    tts_clear_languages(languages_);
    languages_.default_rule_index = 3;
    ASSERT_TRUE(load(rules));
    EXPECT_EQ(languages_.default_rule_index, -1) << rules;
  }
  // The index is taken from the requested identifier's list: the first section's.
  tts_clear_languages(languages_);
  ASSERT_TRUE(load("<LANGUAGE>\na : a.wav\n<LANGUAGE>\nDEFAULT : s.wav\n"));
  EXPECT_EQ(languages_.default_rule_index, -1);
}

TEST_F(ReaderTest, CrLfAndNul) {
  ASSERT_TRUE(load("<LANGUAGE>\r\nhello : hello.wav\r\nx : a.wav\rignored : b.wav\r\n"));
  EXPECT_EQ(rule_names(5), (Names{"hello", "x"}));
  ASSERT_EQ(tts_get_rules(languages_, 5)[1].prompts.size(), 1u);
  // A NUL ends its line; what follows it on that line is never seen.
  tts_clear_languages(languages_);
  const std::string with_nul = std::string("<LANGUAGE>\na : a.wav") + '\0' + " b.wav\nc : c.wav\n";
  ASSERT_TRUE(load(with_nul));
  EXPECT_EQ(rule_names(5), (Names{"a", "c"}));
  EXPECT_EQ(tts_get_rules(languages_, 5)[0].prompts.size(), 1u);
  // Contents too: a CR ends the line, except one at its very start.
  tts_clear_languages(languages_);
  ASSERT_TRUE(load("<LANGUAGE>\nhello : hello.wav\n", 5,
                   "<LANGUAGE>\r\nhello.wav:Hello\r\n\rx.wav:y\r\n", 1));
  const ContentsList& contents = tts_get_contents(languages_, 5);
  ASSERT_EQ(contents.size(), 2u);
  EXPECT_EQ(contents[0].description, "Hello");
  EXPECT_EQ(contents[1].name, "\rx.wav");
  EXPECT_EQ(contents[1].description, "y");
}

std::string rule_of_length(const std::string& name, size_t length) {
  std::string line = name + " : ";
  line += std::string(length - line.size() - 4, 'r') + ".wav";
  return line;
}

TEST_F(ReaderTest, LineLengthLimit) {
  const std::string at_limit = rule_of_length("fits", LANG_LINE_LIMIT);
  const std::string over = rule_of_length("over", LANG_LINE_LIMIT + 1);
  const std::string crlf = rule_of_length("crlf", LANG_LINE_LIMIT);
  LogLines log(log_);
  ASSERT_TRUE(load("<LANGUAGE>\n" + at_limit + "\n" + over + "\n" + crlf + "\r\n" + over));
  EXPECT_EQ(log.messages(), (Messages{"WARNING !! rule description too long. Check .ini file",
                                      "WARNING !! rule description too long. Check .ini file"}));
  EXPECT_EQ(rule_names(5), (Names{"fits", "crlf"}));

  log.clear();
  tts_clear_languages(languages_);
  const std::string desc_over = "long.wav:" + std::string(LANG_LINE_LIMIT - 8, 'd');
  ASSERT_TRUE(load("<LANGUAGE>\n", 5, "<LANGUAGE>\n" + desc_over + "\nshort.wav:ok\n", 1));
  EXPECT_EQ(log.messages(), Messages{"WARNING !! contents description too long. Check .ini file"});
  ASSERT_EQ(tts_get_contents(languages_, 5).size(), 1u);
}

TEST_F(ReaderTest, LongLinesAreReadInPieces) {
  // A line beyond one read goes on as a new line: its first part is too long, its rest is a
  // rule of its own, shifted from position 0.
  LogLines log(log_);
  ASSERT_TRUE(load("<LANGUAGE>\n" + std::string(LANG_READ_LIMIT, 'x') + "tail : t.wav\n"));
  EXPECT_EQ(log.messages(), Messages{"WARNING !! rule description too long. Check .ini file"});
  EXPECT_EQ(rule_names(5), (Names{"tail"}));
}

TEST_F(ReaderTest, PieceLimit) {
  // Every rules line counts twice: the header and 4999 rule lines fill the 10000 pieces.
  std::string rules = "<LANGUAGE>\n";
  for (int i = 1; i <= 5000; ++i) rules += "r" + std::to_string(i) + "_ : a.wav\n";
  ASSERT_TRUE(load(rules));
  EXPECT_EQ(tts_get_rules(languages_, 5).size(), 4999u);
  EXPECT_EQ(tts_get_rules(languages_, 5).back().name, "r4999_");
  // Contents lines count once.
  tts_clear_languages(languages_);
  std::string contents = "<LANGUAGE>\n";
  for (int i = 1; i <= 10000; ++i) contents += "c" + std::to_string(i) + ".wav:x\n";
  ASSERT_TRUE(load("<LANGUAGE>\n", 5, contents, 1));
  EXPECT_EQ(tts_get_contents(languages_, 5).size(), 9999u);
  EXPECT_EQ(tts_get_contents(languages_, 5).back().name, "c9999.wav");
}

TEST_F(ReaderTest, ContentsSections) {
  LogLines log(log_);
  ASSERT_TRUE(load("<LANGUAGE>\na : a.wav\n<LANGUAGE>\nb : b.wav\n", 5,
                   "early.wav:dropped\n<LANGUAGE>\na.wav:A\nno separator\n<LANGUAGE = 5>\n"
                   "b.wav:B\n",
                   1));
  EXPECT_EQ(log.messages(), (Messages{"Separator symbol : is missing in line [no separator]",
                                      "ERROR !! contents [no separator] is not applyed."}));
  // Every entry of the identifier gets the last section's list, which began as a copy.
  ASSERT_EQ(tts_get_contents(languages_, 5).size(), 2u);
  EXPECT_EQ(tts_get_contents(languages_, 5)[0].name, "a.wav");
  EXPECT_EQ(tts_get_contents(languages_, 5)[1].name, "b.wav");

  struct Case {
    std::string contents;
    std::string message;  // empty: false without a message
  };
  const std::vector<Case> cases = {
      {"<LANGUAGE = x>\n", "ERROR !! No such language defined: <LANGUAGE = x>"},
      {"a.wav:A\n", ""},
      {"a.wav:" + std::string(255, 'd') + "\n<LANGUAGE>\n", ""},
  };
  for (const Case& c : cases) {
    tts_clear_languages(languages_);
    log.clear();
    const bool ok = load("<LANGUAGE>\na : a.wav\n", 5, c.contents, 1);
    Messages expected;
    if (!c.message.empty()) expected.push_back(c.message);
    if (c.contents.find("ddd") != std::string::npos) {
      // An over-long description is dropped by the grammar without its own message.
      EXPECT_TRUE(ok);
      expected.push_back("ERROR !! contents [a.wav:" + std::string(255, 'd') + "] is not applyed.");
    } else {
      EXPECT_FALSE(ok) << c.contents;
    }
    EXPECT_EQ(log.messages(), expected);
  }
}

TEST_F(ReaderTest, NotesCarryFileAndLine) {
  PackNotes notes;
  log_.level = -1;  // the notes hold every level
  const std::string rules = "<LANGUAGE>\r\n\r\nbad\r\n" + std::string(LANG_READ_LIMIT + 3, 'x') +
                            "\nok : a.wav\nworse :: b\n";
  EXPECT_TRUE(load(rules, 5, "", 0, &notes));
  log_.level = 0;
  ASSERT_EQ(notes.size(), 7u);
  const std::string file = path("rules.txt");
  const int lines[] = {3, 3, 4, 4, 4, 6, 6};
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].file, file);
    EXPECT_EQ(notes[i].line, lines[i]) << notes[i].message;
  }
  EXPECT_EQ(notes[0].message, "Separator symbol : is missing in rule [bad]");
  EXPECT_EQ(notes[0].level, TTS_LL_ERR);
  EXPECT_EQ(notes[2].level, TTS_LL_WARN);
  EXPECT_EQ(notes[3].message, "Separator symbol : is missing in rule [xxx]");
  EXPECT_EQ(notes[6].message, "ERROR !! rule [worse :: b] is not applyed.");
}

// Given statuses, the reader logs nothing while it loads: its messages are there, in order, and
// logging them says what the reader would have logged. The notes are kept as ever.
TEST_F(ReaderTest, StatusesSayWhatTheLogWouldHaveSaid) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  const std::string bad = write("bad.txt", "<LANGUAGE>\nbad\nok : a.wav\nworse :: b\n" +
                                               std::string(LANG_READ_LIMIT + 3, 'x') + "\n");
  const struct {
    std::string rules;
    bool loads;
  } cases[] = {{bad, true}, {path("missing.txt"), false}, {path("fifo"), false}};
  for (const auto& c : cases) {
    Messages logged;
    PackNotes notes_logged, notes_kept;
    {
      tts_clear_languages(languages_);
      LogLines log(log_);
      EXPECT_EQ(tts_load_language(log_, languages_, c.rules, path("c.txt"), 5, 0,
                                  PackFileForm::STORED, &notes_logged),
                c.loads);
      logged = log.messages();
    }
    ASSERT_FALSE(logged.empty()) << c.rules;
    tts_clear_languages(languages_);
    Statuses statuses;
    LogLines log(log_);
    EXPECT_EQ(tts_load_language(log_, languages_, c.rules, path("c.txt"), 5, 0,
                                PackFileForm::STORED, &notes_kept, nullptr, &statuses),
              c.loads);
    EXPECT_EQ(log.messages(), Messages{}) << c.rules;
    log_statuses(log_, statuses);
    EXPECT_EQ(log.messages(), logged) << c.rules;
    ASSERT_EQ(notes_kept.size(), notes_logged.size()) << c.rules;
    for (size_t i = 0; i < notes_kept.size(); ++i) {
      EXPECT_EQ(notes_kept[i].message, notes_logged[i].message);
      EXPECT_EQ(notes_kept[i].level, notes_logged[i].level);
    }
  }
  // A file that cannot be read is one status: its message, the file and the system's reason.
  Statuses statuses;
  EXPECT_FALSE(tts_load_language(log_, languages_, path("missing.txt"), path("c.txt"), 5, 0,
                                 PackFileForm::STORED, nullptr, nullptr, &statuses));
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].message, MSG_PACK_FILE_CANNOT_OPEN);
  EXPECT_EQ(statuses[0].file, path("missing.txt"));
  EXPECT_EQ(statuses[0].reason, "No such file or directory");
}

TEST_F(ReaderTest, PlainFormForTools) {
  const std::string p = path("plain.txt");
  std::ofstream(p, std::ios::binary) << "<LANGUAGE>\nmsg : a.wav\nnewmsg : b.wav\n";
  ASSERT_TRUE(tts_load_language(log_, languages_, p, path("c.txt"), 5, 0, PackFileForm::PLAIN));
  EXPECT_EQ(rule_names(5), (Names{"newmsg", "msg"}));
}

// Texts the caller has read load as the files holding them do: the same rules, contents and
// notes, named by the paths given.
TEST_F(ReaderTest, GivenTextsLoadAsTheirFiles) {
  const std::string rules = "<LANGUAGE>\r\nbad\r\nmsg : a.wav\nnewmsg : b.wav\n<LANGUAGE>=5\nx : c\n";
  const std::string contents = "<LANGUAGE>\na.wav:A\r\nno separator\n";
  const std::string r = path("r.txt");
  const std::string c = path("c.txt");
  std::ofstream(r, std::ios::binary) << rules;
  std::ofstream(c, std::ios::binary) << contents;
  log_.level = -1;
  PackNotes from_files, from_texts;
  const bool files_loaded =
      tts_load_language(log_, languages_, r, c, 5, 1, PackFileForm::PLAIN, &from_files);
  const Names file_rules = rule_names(5);
  const ContentsList file_contents = tts_get_contents(languages_, 5);
  tts_clear_languages(languages_);
  const bool texts_loaded =
      tts_load_language_text(log_, languages_, r, rules, c, contents, 5, 1, PackFileForm::PLAIN,
                             &from_texts);
  log_.level = 0;
  EXPECT_EQ(texts_loaded, files_loaded);
  EXPECT_EQ(rule_names(5), file_rules);
  ASSERT_EQ(tts_get_contents(languages_, 5).size(), file_contents.size());
  ASSERT_FALSE(from_files.empty());
  ASSERT_EQ(from_texts.size(), from_files.size());
  for (size_t i = 0; i < from_files.size(); ++i) {
    EXPECT_EQ(from_texts[i].file, from_files[i].file);
    EXPECT_EQ(from_texts[i].line, from_files[i].line);
    EXPECT_EQ(from_texts[i].level, from_files[i].level);
    EXPECT_EQ(from_texts[i].message, from_files[i].message);
  }
}

}  // namespace
