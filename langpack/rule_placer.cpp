// Fast placement for the reader. Two structures beside the list:
// - a trie of the live names, walked from every position of a new name, finds each stored
//   name that occurs inside it in time bounded by those walks, not by the list length;
// - order labels (increasing along the list, kept by the Dietz-Sleator relabelling: on a full
//   gap, the smallest run of following nodes whose label span exceeds the square of its
//   length is spread evenly) answer "which of these stands first" in constant time.
#include "langpack/rule_placer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr uint64_t LABEL_MAX = std::numeric_limits<uint64_t>::max();
// Distance between labels of appended rules; leaves 32 halvings for rules placed between.
constexpr uint64_t APPEND_SPACING = uint64_t{1} << 32;
constexpr size_t EDGE_TABLE_START = 1024;

inline size_t edge_hash(uint64_t key, size_t mask) {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

}  // namespace

RulePlacer::RulePlacer() { clear(); }

void RulePlacer::clear() {
  nodes_.clear();
  head_ = tail_ = -1;
  live_ = 0;
  trie_.assign(1, TrieNode{});
  root_edges_.assign(256, -1);
  edge_keys_.assign(EDGE_TABLE_START, 0);
  edge_values_.assign(EDGE_TABLE_START, -1);
  edge_count_ = 0;
}

int32_t RulePlacer::trie_child(int32_t node, unsigned char c) const {
  if (node == 0) return root_edges_[c];
  const uint64_t key = (static_cast<uint64_t>(node) << 8) | c;
  const size_t mask = edge_keys_.size() - 1;
  for (size_t i = edge_hash(key, mask);; i = (i + 1) & mask) {
    if (edge_keys_[i] == key) return edge_values_[i];
    if (edge_keys_[i] == 0) return -1;
  }
}

void RulePlacer::edges_grow() {
  std::vector<uint64_t> keys(edge_keys_.size() * 2, 0);
  std::vector<int32_t> values(keys.size(), -1);
  const size_t mask = keys.size() - 1;
  for (size_t j = 0; j < edge_keys_.size(); ++j) {
    if (edge_keys_[j] == 0) continue;
    size_t i = edge_hash(edge_keys_[j], mask);
    while (keys[i] != 0) i = (i + 1) & mask;
    keys[i] = edge_keys_[j];
    values[i] = edge_values_[j];
  }
  edge_keys_.swap(keys);
  edge_values_.swap(values);
}

int32_t RulePlacer::trie_add_child(int32_t node, unsigned char c) {
  const int32_t child = static_cast<int32_t>(trie_.size());
  trie_.push_back(TrieNode{});
  if (node == 0) {
    root_edges_[c] = child;
    return child;
  }
  if ((edge_count_ + 1) * 2 > edge_keys_.size()) edges_grow();
  const uint64_t key = (static_cast<uint64_t>(node) << 8) | c;
  const size_t mask = edge_keys_.size() - 1;
  size_t i = edge_hash(key, mask);
  while (edge_keys_[i] != 0) i = (i + 1) & mask;
  edge_keys_[i] = key;
  edge_values_[i] = child;
  ++edge_count_;
  return child;
}

int32_t RulePlacer::trie_insert(std::string_view name) {
  int32_t node = 0;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    int32_t next = trie_child(node, c);
    if (next < 0) next = trie_add_child(node, c);
    node = next;
  }
  return node;
}

uint64_t RulePlacer::label_of(int32_t n) const { return nodes_[n].label; }

void RulePlacer::unlink(int32_t n) {
  Node& node = nodes_[n];
  if (node.prev >= 0) nodes_[node.prev].next = node.next; else head_ = node.next;
  if (node.next >= 0) nodes_[node.next].prev = node.prev; else tail_ = node.prev;
  node.prev = node.next = -1;
  node.rule = Rule{};
  trie_[node.trie].rule = -1;
  --live_;
}

void RulePlacer::relabel_all() {
  const uint64_t step = LABEL_MAX / (live_ + 2);
  uint64_t label = 0;
  for (int32_t n = head_; n >= 0; n = nodes_[n].next) nodes_[n].label = label += step;
}

void RulePlacer::relabel_after(int32_t p) {
  const uint64_t base = p >= 0 ? label_of(p) : 0;
  const int32_t first = p >= 0 ? nodes_[p].next : head_;
  int32_t s = first;
  uint64_t j = 1;
  while (s >= 0 && label_of(s) - base <= j * j) {
    s = nodes_[s].next;
    ++j;
  }
  const uint64_t bound = s >= 0 ? label_of(s) : LABEL_MAX;
  if (bound - base <= j * j) {
    relabel_all();
    return;
  }
  const uint64_t step = (bound - base) / j;
  uint64_t label = base;
  for (int32_t n = first; n != s; n = nodes_[n].next) nodes_[n].label = label += step;
}

void RulePlacer::link_after(int32_t p, int32_t n) {
  // Make room between p and its successor first when they hold adjacent labels.
  int32_t next = p >= 0 ? nodes_[p].next : head_;
  uint64_t lo = p >= 0 ? label_of(p) : 0;
  uint64_t hi = next >= 0 ? label_of(next) : LABEL_MAX;
  if (next >= 0 && hi - lo < 2) {
    relabel_after(p);
    lo = p >= 0 ? label_of(p) : 0;
    hi = label_of(next);
  } else if (next < 0 && hi - lo < 2) {
    relabel_all();
    lo = p >= 0 ? label_of(p) : 0;
  }
  const uint64_t gap = hi - lo;
  Node& node = nodes_[n];
  node.label = lo + (next >= 0 ? gap / 2 : std::min(gap / 2, APPEND_SPACING));
  node.prev = p;
  node.next = next;
  if (p >= 0) nodes_[p].next = n; else head_ = n;
  if (next >= 0) nodes_[next].prev = n; else tail_ = n;
  ++live_;
}

void RulePlacer::assign(const RuleList& rules) {
  clear();
  nodes_.reserve(rules.size());
  for (const Rule& rule : rules) {
    const int32_t t = trie_insert(rule.name);
    const int32_t n = static_cast<int32_t>(nodes_.size());
    nodes_.push_back(Node{rule, 0, -1, -1, t});
    link_after(tail_, n);
    // Lists made by placement never repeat a name; should one, the first stays findable.
    if (trie_[t].rule < 0) trie_[t].rule = n;
  }
}

void RulePlacer::place(Rule rule) {
  const std::string_view name = rule.name;
  // The walk from the first position follows the name's own path as far as the trie has it:
  // it finds the rule of the same name, and the new name's nodes grow from where it stopped.
  int32_t t = 0;
  size_t depth = 0;
  std::vector<int32_t>& path = path_;
  path.clear();
  for (; depth < name.size(); ++depth) {
    const int32_t next = trie_child(t, static_cast<unsigned char>(name[depth]));
    if (next < 0) break;
    t = next;
    path.push_back(t);
  }
  // 1. The first rule of the same name goes.
  if (depth == name.size() && trie_[t].rule >= 0) unlink(trie_[t].rule);

  // 2. The first rule (lowest label) whose name occurs inside the new one.
  int32_t before = trie_[0].rule;  // an empty name occurs inside every name
  auto consider = [&](int32_t r) {
    if (r >= 0 && (before < 0 || label_of(r) < label_of(before))) before = r;
  };
  for (int32_t node : path) consider(trie_[node].rule);
  for (size_t i = 1; i < name.size(); ++i) {
    int32_t u = 0;
    for (size_t j = i; j < name.size(); ++j) {
      u = trie_child(u, static_cast<unsigned char>(name[j]));
      if (u < 0) break;
      consider(trie_[u].rule);
    }
  }

  for (; depth < name.size(); ++depth) t = trie_add_child(t, static_cast<unsigned char>(name[depth]));
  const int32_t n = static_cast<int32_t>(nodes_.size());
  nodes_.push_back(Node{std::move(rule), 0, -1, -1, t});
  link_after(before >= 0 ? nodes_[before].prev : tail_, n);
  trie_[t].rule = n;
}

RuleList RulePlacer::take() {
  RuleList out;
  out.reserve(live_);
  for (int32_t n = head_; n >= 0; n = nodes_[n].next) out.push_back(std::move(nodes_[n].rule));
  clear();
  return out;
}
