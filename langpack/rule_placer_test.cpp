// The fast placement against the plain definition, written out here on names alone: on random
// packs whose names often hold one another, and on the patterns that wear out order labels.
#include "langpack/rule_placer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "langpack/testing/rule_testing.h"

namespace {

using Names = std::vector<std::string>;

// The definition: the first rule of the same name goes; the new one stands before the first
// rule whose name occurs inside its own, or at the end.
void reference_place(const std::string& name, Names* list) {
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i] == name) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  for (size_t i = 0; i < list->size(); ++i) {
    if (name.find((*list)[i]) != std::string::npos) {
      list->insert(list->begin() + static_cast<std::ptrdiff_t>(i), name);
      return;
    }
  }
  list->push_back(name);
}

Rule rule_named(const std::string& name, int tag) {
  Rule r;
  r.name = name;
  r.prompts.push_back(PromptItem{"p" + std::to_string(tag) + ".wav", -1, 0});
  return r;
}

Names names_of(const RuleList& rules) {
  Names out;
  for (const Rule& r : rules) out.push_back(r.name);
  return out;
}

// Places every name with the fast placer, the list placement and the reference; all three
// orders must agree, and each rule must be the last one placed under its name.
void expect_same_order(const Names& sequence, const Names& start = {}) {
  Names reference = start;
  RuleList start_rules;
  for (size_t i = 0; i < start.size(); ++i) start_rules.push_back(rule_named(start[i], -1));
  RulePlacer placer;
  placer.assign(start_rules);
  RuleList plain = start_rules;
  for (size_t i = 0; i < sequence.size(); ++i) {
    reference_place(sequence[i], &reference);
    placer.place(rule_named(sequence[i], static_cast<int>(i)));
    tts_place_rule(rule_named(sequence[i], static_cast<int>(i)), &plain);
  }
  ASSERT_EQ(placer.size(), reference.size());
  const RuleList fast = placer.take();
  ASSERT_EQ(names_of(fast), reference);
  ASSERT_EQ(names_of(plain), reference);
  for (size_t i = 0; i < fast.size(); ++i) {
    ASSERT_EQ(fast[i].prompts[0].text, plain[i].prompts[0].text) << fast[i].name;
  }
  EXPECT_EQ(placer.size(), 0u);
}

std::string random_name(std::mt19937* rng, const std::string& alphabet, int max_len) {
  std::uniform_int_distribution<int> len(1, max_len);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (int i = len(*rng); i > 0; --i) s += alphabet[pick(*rng)];
  return s;
}

TEST(RulePlacer, MatchesTheDefinitionOnRandomPacks) {
  std::mt19937 rng(20261221);
  struct Shape {
    std::string alphabet;
    int max_len;
    int count;
  };
  // Small alphabets make names inside names (and repeated names) common.
  const Shape shapes[] = {{"ab", 4, 300}, {"abc", 6, 800}, {"ab_", 9, 1000}, {"MSGNEW", 7, 1200}};
  for (const Shape& shape : shapes) {
    for (int round = 0; round < 3; ++round) {
      Names seq;
      for (int i = 0; i < shape.count; ++i) seq.push_back(random_name(&rng, shape.alphabet, shape.max_len));
      expect_same_order(seq);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(RulePlacer, MatchesTheDefinitionOnLongNamesAndManyFirstPairs) {
  // Names glued from pieces of many lengths reach past 64 bytes (where the length filter
  // changes its form), and a wide alphabet gives more first byte pairs than the pair table has
  // slots, so pairs share slots.
  std::mt19937 rng(64);
  const std::string wide = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
  Names pieces;
  for (int i = 0; i < 60; ++i) pieces.push_back(random_name(&rng, wide, 1 + i % 40));
  for (int i = 0; i < 600; ++i) pieces.push_back(random_name(&rng, wide, 3));
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 5);
  for (int round = 0; round < 3; ++round) {
    Names seq;
    for (int i = 0; i < 1500; ++i) {
      std::string name;
      for (int k = count(rng); k > 0; --k) name += pieces[pick(rng)];
      seq.push_back(name);
      // Earlier names inside later ones, around and past 64 bytes.
      if (i % 3 == 0 && !seq.empty()) seq.push_back(seq[pick(rng) % seq.size()] + name);
    }
    expect_same_order(seq);
    if (HasFatalFailure()) return;
  }
}

TEST(RulePlacer, MatchesTheDefinitionFromACopiedList) {
  // A base section starts from a copy of a list made by placement.
  std::mt19937 rng(7);
  Names start;
  for (int i = 0; i < 400; ++i) reference_place(random_name(&rng, "abc", 5), &start);
  Names seq;
  for (int i = 0; i < 600; ++i) seq.push_back(random_name(&rng, "abc", 6));
  expect_same_order(seq, start);
}

TEST(RulePlacer, MatchesTheDefinitionWhereLabelsRunOut) {
  // Every new name holds "x" and nothing else stored: each goes into the same gap, before "x".
  Names same_gap = {"x"};
  for (int i = 0; i < 1000; ++i) same_gap.push_back("q" + std::to_string(i) + "x");
  expect_same_order(same_gap);
  // Every new name holds all earlier ones: each goes to the front.
  Names front;
  for (int i = 1; i <= 400; ++i) front.push_back(std::string(static_cast<size_t>(i), 'a'));
  expect_same_order(front);
  // Alternating fronts and gaps, with replacements.
  Names mixed;
  for (int i = 0; i < 2000; ++i) {
    mixed.push_back(std::string(static_cast<size_t>(1 + i % 50), 'a') + "b");
    mixed.push_back("b" + std::to_string(i % 300));
  }
  expect_same_order(mixed);
}

TEST(RulePlacer, OnePlacerReusedForManySections) {
  // As the reader uses it: one placer for section after section, emptied by take() or
  // clear(), sized for a large file, the sections small or now and then large (so that its
  // tables are emptied entry by entry or whole). Nothing of an earlier section may remain.
  std::mt19937 rng(1221);
  RulePlacer placer;
  placer.reserve(3000);
  for (int section = 0; section < 300; ++section) {
    const int count = section % 50 == 49 ? 2500 : static_cast<int>(rng() % 12);
    if (section % 7 == 3) placer.assign(RuleList{rule_named("ab", -1)});
    Names reference = section % 7 == 3 ? Names{"ab"} : Names{};
    for (int i = 0; i < count; ++i) {
      const std::string name = random_name(&rng, "abcd", 5);
      reference_place(name, &reference);
      placer.place(rule_named(name, i));
    }
    if (section % 2) {
      ASSERT_EQ(names_of(placer.take()), reference) << "section " << section;
    } else {
      ASSERT_EQ(placer.size(), reference.size()) << "section " << section;
      placer.clear();
    }
  }
}

TEST(RulePlacer, EmptyNameAndClear) {
  // The parser never makes an empty name, but the definition still orders one.
  expect_same_order({"", "a", "", "b", "ab"});
  RulePlacer placer;
  placer.place(rule_named("a", 0));
  placer.clear();
  EXPECT_EQ(placer.size(), 0u);
  placer.place(rule_named("ab", 1));
  placer.place(rule_named("a", 2));
  EXPECT_EQ(names_of(placer.take()), (Names{"ab", "a"}));
}

}  // namespace
