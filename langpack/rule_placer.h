// The reader's working rule list. Placing a rule means: replace the first rule of the same
// name, then stand before the first rule whose name occurs inside the new name (or at the end).
// Done naively that tests every stored name against every new one; here the names live in a
// trie, so the names inside a new name are found by walking the trie from each of its
// positions, and list order is compared through order labels. The resulting order is exactly
// that of tts_place_rule.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "langpack/language_table.h"

class RulePlacer {
 public:
  RulePlacer();

  // Empties the list.
  void clear();
  // Empties the list, then appends copies of the rules, in order.
  void assign(const RuleList& rules);
  // Places one rule.
  void place(Rule rule);
  // The list in order; the placer is left empty.
  RuleList take();
  size_t size() const { return live_; }

 private:
  struct Node {
    Rule rule;
    uint64_t label = 0;
    int32_t prev = -1;
    int32_t next = -1;
    int32_t trie = -1;  // trie node of the name
  };

  // Trie of the live names: node 0 is the root; an edge is found through edge_find.
  struct TrieNode {
    int32_t rule = -1;  // list node whose name ends here, -1 when none
  };

  int32_t trie_child(int32_t node, unsigned char c) const;
  int32_t trie_add_child(int32_t node, unsigned char c);
  int32_t trie_insert(std::string_view name);
  void edges_grow();

  void unlink(int32_t n);
  // Links n after p (-1: at the front) and gives it a label between its neighbours.
  void link_after(int32_t p, int32_t n);
  void relabel_after(int32_t p);
  void relabel_all();
  uint64_t label_of(int32_t n) const;

  std::vector<Node> nodes_;
  int32_t head_ = -1;
  int32_t tail_ = -1;
  size_t live_ = 0;

  std::vector<TrieNode> trie_;
  std::vector<int32_t> root_edges_;  // 256 children of the root
  // Open-addressed edge table: key (parent << 8 | byte), parent >= 1, 0 marks a free slot.
  std::vector<uint64_t> edge_keys_;
  std::vector<int32_t> edge_values_;
  size_t edge_count_ = 0;
  std::vector<int32_t> path_;  // scratch of place()
};
