// Rule and contents lines: every message of the rule grammar, the worked lines, the forms of
// the right side, and the placement order.
#include "langpack/rule_parser.h"
#include "langpack/testing/rule_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "langpack/test_log.h"
#include "langpack/var_types.h"

namespace {

using Messages = std::vector<std::string>;

std::string msg(const char* format, const std::string& line) {
  std::string out = format;
  out.replace(out.find("%s"), 2, line);
  return out;
}

constexpr const char* NO_SEPARATOR = "Separator symbol : is missing in rule [%s]";
constexpr const char* TOO_LONG = "ERROR !! Description too long [%s]";
constexpr const char* WRONG_RULE = "ERROR !! Wrong rule description [%s]";
constexpr const char* NO_NAME = "ERROR !! Rule name is missing [%s]";
constexpr const char* WRONG_DEPENDENCE = "ERROR !! Wrong dependence definition [%s]";
constexpr const char* UNRECOGNIZED = "ERROR !! Unrecognized type [%s]";

struct RejectCase {
  std::string line;
  std::vector<const char*> messages;  // in order, each with the whole line
};

TEST(RuleParser, RejectedLinesLogTheirMessagesWithTheWholeLine) {
  const std::string word256(256, 'w');
  const std::vector<RejectCase> cases = {
      {"hello", {NO_SEPARATOR}},
      {"x<!-- : a.wav", {NO_SEPARATOR}},
      {"x <VAR_DATE|0> a.wav <!-- note: here", {NO_SEPARATOR}},
      {word256 + " : a.wav", {TOO_LONG, NO_NAME}},
      {"x " + word256 + " : a.wav", {TOO_LONG}},
      {"x <" + std::string(255, 'V') + " : a.wav", {TOO_LONG}},
      {"x <VAR_DATE|0 : a.wav", {WRONG_RULE}},
      {"x <VAR_NUMBER|1> : a.wav", {WRONG_RULE}},
      {"x <var_date|1> : a.wav", {WRONG_RULE}},
      {"x < : a.wav", {WRONG_RULE}},
      {"<VAR_NUMBER|1> x : a.wav", {WRONG_RULE, NO_NAME}},
      {"<VAR_DATE|0> : #1", {NO_NAME}},
      {": a.wav", {NO_NAME}},
      {"   :", {NO_NAME}},
      {"x <VAR_DATE|0> : #2", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : #0", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : #", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : #-1", {WRONG_DEPENDENCE}},
      {"x : #1", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : a.wav/b.wav/2", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : a.wav/b.wav/0", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : .wav", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : a.wav/b.WAV/1", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : a.wavx", {WRONG_DEPENDENCE}},
      // A group without any slot number designates nothing and is rejected.
      {"x <VAR_DATE|0> : a.wav/b.wav/", {WRONG_DEPENDENCE}},
      {"x : a.wav/b.wav/", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : /a.wav//", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : a.WAV", {UNRECOGNIZED}},
      {"x <VAR_DATE|0> : a.wav hello", {UNRECOGNIZED}},
      // Only a whole "<!--" opens a comment.
      {"<!-- x : a.wav", {NO_SEPARATOR}},
      {"x : a.wav !-- b", {UNRECOGNIZED}},
      {"x : a.wav <!- b", {UNRECOGNIZED}},
      {"x : a.wav <!!-- b", {UNRECOGNIZED}},
      {"x : a.wav <!-", {UNRECOGNIZED}},
      {"x : a.wav 1", {UNRECOGNIZED}},
      // The first fault of the right side ends its examination.
      {"x <VAR_DATE|0> : #5 a.WAV", {WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> : a.WAV #5", {UNRECOGNIZED}},
      // After a fault on the left the right side still reports its own first fault ...
      {"x <VAR_DATE|0> <VAR_NUMBER|1> : a.wav c.WAV", {WRONG_RULE, UNRECOGNIZED}},
      {"x <VAR_NUMBER|1> <VAR_DATE|0> : #1", {WRONG_RULE, WRONG_DEPENDENCE}},
      // ... but only up to its first group of alternatives.
      {"x <VAR_DATE|0> <VAR_NUMBER|1> : a.wav/b.wav/1 c.WAV", {WRONG_RULE}},
      {"x <VAR_NUMBER|1> : a.wav/b.wav/1 c.WAV", {WRONG_RULE, WRONG_DEPENDENCE}},
      {"x <VAR_DATE|0> <VAR_NUMBER|1> : a.wav #1 b.wav/1 #7", {WRONG_RULE}},
      // The tags known from earlier words are told apart by every byte (these differ from a
      // known one only where its length and the bytes looked at first agree).
      {"x <VAR_DATE|0> <VAR_DAXE|0> : #1", {WRONG_RULE}},
      {"x <VAR_NUMERAL_ES_M> <VAR_XUMERAL_ES_M> : #1", {WRONG_RULE}},
  };
  for (const RejectCase& c : cases) {
    Log target;
    LogLines log(target);
    PackReport report(&target);
    RuleList rules;
    rules.push_back(Rule{"keep", {}, {}});
    EXPECT_FALSE(tts_parse_rule(c.line, &rules, &report)) << c.line;
    ASSERT_EQ(rules.size(), 1u) << c.line;
    EXPECT_EQ(rules[0].name, "keep");
    Messages expected;
    for (const char* m : c.messages) expected.push_back(msg(m, c.line));
    EXPECT_EQ(log.messages(), expected) << c.line;
    // A line only judged says the same.
    log.clear();
    std::string_view name;
    EXPECT_FALSE(tts_check_rule_line(c.line, &name, &report)) << c.line;
    EXPECT_EQ(log.messages(), expected) << "judged: " << c.line;
  }
}

void expect_item(const PromptItem& item, const std::string& text, int32_t depends_on,
                 int32_t alternative) {
  EXPECT_EQ(item.text, text);
  EXPECT_EQ(item.depends_on, depends_on) << item.text;
  EXPECT_EQ(item.alternative, alternative) << item.text;
}

Rule parse_one(const std::string& line) {
  Log target;
  LogLines log(target);
  PackReport report(&target);
  RuleList rules;
  EXPECT_TRUE(tts_parse_rule(line, &rules, &report)) << line;
  std::string_view name;
  EXPECT_TRUE(tts_check_rule_line(line, &name, &report)) << line;
  EXPECT_EQ(log.messages(), Messages{}) << line;
  if (rules.empty()) return Rule{};
  EXPECT_EQ(name, rules[0].name) << line;
  return rules[0];
}

TEST(RuleParser, WorkedRuleLine) {
  const Rule r =
      parse_one("count <VAR_NUMBER_ES_M> <VAR_WORD|0> : have.wav #1 item.wav/items.wav/1 #2 "
                "<!-- demo -->");
  EXPECT_EQ(r.name, "count");
  ASSERT_EQ(r.slots.size(), 2u);
  EXPECT_EQ(r.slots[0].type, VAR_NUMBER_ES_M);
  EXPECT_EQ(r.slots[0].variant, 0);
  EXPECT_EQ(r.slots[1].type, VAR_WORD);
  EXPECT_EQ(r.slots[1].variant, 0);
  ASSERT_EQ(r.prompts.size(), 5u);
  expect_item(r.prompts[0], "have.wav", -1, 0);
  expect_item(r.prompts[1], "#1", -1, 0);
  expect_item(r.prompts[2], "item.wav", 0, 1);
  expect_item(r.prompts[3], "items.wav", 0, 2);
  expect_item(r.prompts[4], "#2", -1, 0);
}

TEST(RuleParser, AcceptedForms) {
  {
    const Rule r = parse_one("hello : hello.wav");
    EXPECT_EQ(r.name, "hello");
    EXPECT_TRUE(r.slots.empty());
    ASSERT_EQ(r.prompts.size(), 1u);
    expect_item(r.prompts[0], "hello.wav", -1, 0);
  }
  {
    const Rule r = parse_one("hello :");
    EXPECT_EQ(r.name, "hello");
    EXPECT_TRUE(r.prompts.empty());
  }
  {
    // A word ending in ".wav" is one recording even when it holds "/" or ":".
    const Rule r = parse_one("x <VAR_DATE|0> : a.wav/b.wav b:c.wav");
    ASSERT_EQ(r.prompts.size(), 2u);
    expect_item(r.prompts[0], "a.wav/b.wav", -1, 0);
    expect_item(r.prompts[1], "b:c.wav", -1, 0);
  }
  {
    // Only the first plain word names the rule; tags may stand anywhere on the left.
    const Rule r = parse_one("<VAR_TIME|1> x <VAR_DATE|2> y  <VAR_SPELL|3> : #3");
    EXPECT_EQ(r.name, "x");
    ASSERT_EQ(r.slots.size(), 3u);
    EXPECT_EQ(r.slots[0].type, VAR_TIME);
    EXPECT_EQ(r.slots[1].type, VAR_DATE);
    EXPECT_EQ(r.slots[1].variant, 2);
    EXPECT_EQ(r.slots[2].type, VAR_SPELL);
    EXPECT_EQ(r.slots[2].variant, 3);
  }
  {
    // Only the space separates words: a TAB belongs to its word.
    const Rule r = parse_one("x\t<VAR_DATE|0> : a.wav");
    EXPECT_EQ(r.name, "x\t<VAR_DATE|0>");
    EXPECT_TRUE(r.slots.empty());
  }
  {
    // The comment cut hides the ":" inside the comment.
    const Rule r = parse_one("x <VAR_DATE|0> : a.wav <!-- comment: note -->");
    ASSERT_EQ(r.prompts.size(), 1u);
    expect_item(r.prompts[0], "a.wav", -1, 0);
  }
  {
    // The first "<!--" cuts, wherever it stands and whatever stands before it.
    for (const char* line : {"x : a.wav<!--", "x : a.wav <!--<!--", "x!-- : a.wav <!--b.WAV",
                             "x<!y : a.wav <!-- <!--", "x<!-y : a.wav<!--!--"}) {
      const Rule r = parse_one(line);
      ASSERT_EQ(r.prompts.size(), 1u) << line;
      expect_item(r.prompts[0], "a.wav", -1, 0);
    }
  }
  {
    // Tags read alike each time they come back, among others of the same shape.
    const Rule r = parse_one(
        "x <VAR_DATE|1> <VAR_DATE|2> <VAR_TIME|1> <VAR_DATE|1> <VAR_DATE|12> <VAR_TIME|1> : #6");
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {VAR_DATE, 1}, {VAR_DATE, 2}, {VAR_TIME, 1}, {VAR_DATE, 1}, {VAR_DATE, 12}, {VAR_TIME, 1}};
    ASSERT_EQ(r.slots.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(r.slots[i].type, expected[i].first) << i;
      EXPECT_EQ(r.slots[i].variant, expected[i].second) << i;
    }
  }
  {
    // A reference keeps its whole word; its number may have blanks and a sign before it.
    const Rule r = parse_one("x <VAR_DATE|0> <VAR_TIME|0> : #+1 #2abc #\t2");
    ASSERT_EQ(r.prompts.size(), 3u);
    expect_item(r.prompts[0], "#+1", -1, 0);
    expect_item(r.prompts[1], "#2abc", -1, 0);
    expect_item(r.prompts[2], "#\t2", -1, 0);
  }
  {
    // A 255-character word is still a name.
    const std::string name(255, 'n');
    EXPECT_EQ(parse_one(name + " : a.wav").name, name);
  }
}

TEST(RuleParser, GroupsOfAlternatives) {
  {
    // A later slot number overrides an earlier one for every recording before it.
    const Rule r = parse_one("x <VAR_DATE|0> <VAR_TIME|0> : a.wav/1/b.wav/c.wav/2");
    ASSERT_EQ(r.prompts.size(), 3u);
    expect_item(r.prompts[0], "a.wav", 1, 1);
    expect_item(r.prompts[1], "b.wav", 1, 2);
    expect_item(r.prompts[2], "c.wav", 1, 3);
  }
  {
    // Recordings after the last slot number keep slot 1; empty parts vanish.
    const Rule r = parse_one("x <VAR_DATE|0> <VAR_TIME|0> : //a.wav//2/b.wav/");
    ASSERT_EQ(r.prompts.size(), 2u);
    expect_item(r.prompts[0], "a.wav", 1, 1);
    expect_item(r.prompts[1], "b.wav", 0, 2);
  }
  {
    // The count of alternatives restarts with every group.
    const Rule r = parse_one("x <VAR_DATE|0> : a.wav/b.wav/1 c.wav/d.wav/1x");
    ASSERT_EQ(r.prompts.size(), 4u);
    expect_item(r.prompts[2], "c.wav", 0, 1);
    expect_item(r.prompts[3], "d.wav", 0, 2);
  }
}

// "one.wav/many.wav" is a count group missing its slot number. The reader keeps the grammar's
// reading (one recording of that name, nothing logged); only a caller that keeps notes, the
// pack tools, hears of it.
TEST(RuleParser, GroupWithoutSlotNumberIsNotedForThePackTools) {
  struct Case {
    const char* word;
    bool noted;
  } cases[] = {
      {"a.wav/b.wav", true},
      {"dir/a.wav/b.wav", true},
      {"a.wav//b.wav", true},
      {"a.wav/b.wav/1", false},  // a group with its slot number
      {"dir/a.wav", false},      // a recording name holding "/", but no group
      {"a.wav", false},
  };
  for (const Case& c : cases) {
    const std::string line = std::string("x <VAR_NUMBER_ES_F> : #1 ") + c.word;
    Log target;
    LogLines log(target);
    PackNotes notes;
    PackReport report(&target, &notes);
    Rule rule;
    ASSERT_TRUE(tts_read_rule_line(line, &rule, &report)) << c.word;
    EXPECT_EQ(log.messages(), Messages{}) << c.word;
    ASSERT_EQ(notes.size(), c.noted ? 1u : 0u) << c.word;
    if (c.noted) {
      EXPECT_EQ(notes[0].message,
                "count group without its slot number [" + std::string(c.word) +
                    "]: it is read as one recording, its first, whatever the count");
    }
    // Without notes the line reads the same; a noted word is one recording.
    Rule plain;
    PackReport log_only(&target);
    ASSERT_TRUE(tts_read_rule_line(line, &plain, &log_only));
    ASSERT_EQ(plain.prompts.size(), rule.prompts.size());
    for (size_t i = 0; i < plain.prompts.size(); ++i) {
      expect_item(rule.prompts[i], plain.prompts[i].text, plain.prompts[i].depends_on,
                  plain.prompts[i].alternative);
    }
    if (c.noted) expect_item(plain.prompts.back(), c.word, -1, 0);
  }
}

TEST(RuleParser, CallerLineIsUnchanged) {
  const std::string line = "x <VAR_DATE|0> : a.wav <!-- c -->";
  const std::string copy = line;
  RuleList rules;
  EXPECT_TRUE(tts_parse_rule(line, &rules));
  EXPECT_EQ(line, copy);
}

std::vector<std::string> names(const RuleList& rules) {
  std::vector<std::string> out;
  for (const Rule& r : rules) out.push_back(r.name);
  return out;
}

TEST(RuleParser, PlacementKeepsLongerNamesFirst) {
  RuleList rules;
  ASSERT_TRUE(tts_parse_rule("msg : a.wav", &rules));
  EXPECT_EQ(names(rules), (std::vector<std::string>{"msg"}));
  ASSERT_TRUE(tts_parse_rule("newmsg : b.wav", &rules));
  EXPECT_EQ(names(rules), (std::vector<std::string>{"newmsg", "msg"}));
  ASSERT_TRUE(tts_parse_rule("msgs : c.wav", &rules));
  EXPECT_EQ(names(rules), (std::vector<std::string>{"newmsg", "msgs", "msg"}));
  // A later msg replaces the old one and, holding neither other name, goes to the end.
  ASSERT_TRUE(tts_parse_rule("msg : d.wav", &rules));
  EXPECT_EQ(names(rules), (std::vector<std::string>{"newmsg", "msgs", "msg"}));
  EXPECT_EQ(rules[2].prompts[0].text, "d.wav");
  // A replacement stands where placement puts it, not where the first one stood.
  ASSERT_TRUE(tts_parse_rule("newmsg : e.wav", &rules));
  EXPECT_EQ(names(rules), (std::vector<std::string>{"msgs", "newmsg", "msg"}));
  // Names compare case-sensitively.
  ASSERT_TRUE(tts_parse_rule("MSG : f.wav", &rules));
  EXPECT_EQ(names(rules), (std::vector<std::string>{"msgs", "newmsg", "msg", "MSG"}));
}

TEST(ContentsParser, Lines) {
  struct Case {
    std::string line;
    bool stored;
    std::string name;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"have.wav:You have", true, "have.wav", "You have"},
      {"item.wav: item", true, "item.wav", " item"},
      {"a.wav:", true, "a.wav", ""},
      {":text", true, "", "text"},
      {" a.wav : b:c <!-- x -->", true, " a.wav ", " b:c <!-- x -->"},
      {"a.wav:" + std::string(254, 'd'), true, "a.wav", std::string(254, 'd')},
      {"a.wav:" + std::string(255, 'd'), false, "", ""},
  };
  for (const Case& c : cases) {
    Log target;
    LogLines log(target);
    PackReport report(&target);
    ContentsList contents;
    EXPECT_EQ(tts_parse_contents(c.line, &contents, &report), c.stored) << c.line;
    EXPECT_EQ(log.messages(), Messages{}) << c.line;
    ASSERT_EQ(contents.size(), c.stored ? 1u : 0u);
    if (!c.stored) continue;
    EXPECT_EQ(contents[0].name, c.name);
    EXPECT_EQ(contents[0].description, c.description);
  }
}

TEST(ContentsParser, AppendsAndReportsAMissingSeparator) {
  ContentsList contents;
  ASSERT_TRUE(tts_parse_contents("a.wav:one", &contents));
  ASSERT_TRUE(tts_parse_contents("a.wav:two", &contents));
  ASSERT_EQ(contents.size(), 2u);
  EXPECT_EQ(contents[0].description, "one");
  EXPECT_EQ(contents[1].description, "two");
  Log target;
  LogLines log(target);
  PackReport report(&target);
  EXPECT_FALSE(tts_parse_contents("a.wav no separator", &contents, &report));
  EXPECT_EQ(log.messages(),
            Messages{"Separator symbol : is missing in line [a.wav no separator]"});
  EXPECT_EQ(contents.size(), 2u);
}

}  // namespace
