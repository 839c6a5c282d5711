// Fast placement for the reader. Two structures beside the list:
// - a hash index of the live names. For a new name, only substrings that begin with a byte pair
//   some stored name begins with, and that are as long as some stored name, are hashed (one
//   rolling hash per start) and looked up, so the work per rule depends on its own length,
//   not on how many rules are stored;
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
constexpr size_t INDEX_START = 256;
constexpr uint32_t HASH_BITS = 1u << 17;  // 16 KiB: a few per cent false hits at 5000 names
constexpr uint64_t HASH_MULT = 0x100000001B3ull;  // odd: the rolling hash of a byte string
constexpr uint64_t HASH_SEED = 0xCBF29CE484222325ull;

inline uint64_t hash_step(uint64_t h, char c) {
  return (h ^ static_cast<unsigned char>(c)) * HASH_MULT;
}

inline uint64_t hash_of(std::string_view s) {
  uint64_t h = HASH_SEED;
  for (char c : s) h = hash_step(h, c);
  return h;
}

inline size_t slot_of(uint64_t hash, size_t mask) {
  return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

inline uint32_t pair_key(char a, char b) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(a)) << 8) |
         static_cast<unsigned char>(b);
}

inline uint32_t hash_bit(uint64_t hash) { return static_cast<uint32_t>(hash >> 40) & (HASH_BITS - 1); }

inline bool test_bit(const std::vector<uint64_t>& bits, uint32_t k) {
  return (bits[k >> 6] >> (k & 63)) & 1;
}

inline void set_bit(std::vector<uint64_t>* bits, uint32_t k) {
  (*bits)[k >> 6] |= uint64_t{1} << (k & 63);
}

}  // namespace

RulePlacer::RulePlacer() { clear(); }

void RulePlacer::clear() {
  rules_.clear();
  links_.clear();
  hashes_.clear();
  head_ = tail_ = -1;
  live_ = 0;
  index_.assign(INDEX_START, Slot{});
  index_used_ = 0;
  empty_name_ = -1;
  pair_bits_.assign(65536 / 64, 0);
  single_bits_.assign(256 / 64, 0);
  has_length_.assign(1, 0);
  hash_bits_.assign(HASH_BITS / 64, 0);
}

// ---- Name index.

int32_t RulePlacer::find_name(std::string_view name, uint64_t hash) const {
  const size_t mask = index_.size() - 1;
  for (size_t i = slot_of(hash, mask);; i = (i + 1) & mask) {
    const Slot& s = index_[i];
    if (s.node == EMPTY) return -1;
    if (s.node >= 0 && s.hash == hash && rules_[s.node].name == name) {
      return s.node;
    }
  }
}

void RulePlacer::index_grow() {
  std::vector<Slot> old;
  old.swap(index_);
  size_t live_slots = 0;
  for (const Slot& s : old) live_slots += s.node >= 0;
  size_t size = INDEX_START;
  while (size < 4 * (live_slots + 1)) size *= 2;
  index_.assign(size, Slot{});
  index_used_ = 0;
  for (const Slot& s : old) {
    if (s.node >= 0) add_name(s.node, hashes_[s.node]);
  }
}

void RulePlacer::add_name(int32_t node, uint64_t hash) {
  set_bit(&hash_bits_, hash_bit(hash));
  if ((index_used_ + 1) * 2 > index_.size()) index_grow();
  const size_t mask = index_.size() - 1;
  size_t i = slot_of(hash, mask);
  while (index_[i].node >= 0) i = (i + 1) & mask;
  if (index_[i].node == EMPTY) ++index_used_;
  index_[i] = Slot{hash, node};
}

void RulePlacer::remove_name(int32_t node) {
  const size_t mask = index_.size() - 1;
  for (size_t i = slot_of(hashes_[node], mask);; i = (i + 1) & mask) {
    if (index_[i].node == EMPTY) return;
    if (index_[i].node == node) {
      index_[i].node = REMOVED;
      return;
    }
  }
}

void RulePlacer::note_name_shape(std::string_view name) {
  if (name.size() >= has_length_.size()) has_length_.resize(name.size() + 1, 0);
  has_length_[name.size()] = 1;
  if (name.size() == 1) set_bit(&single_bits_, static_cast<unsigned char>(name[0]));
  if (name.size() >= 2) set_bit(&pair_bits_, pair_key(name[0], name[1]));
}

// ---- List and labels.

void RulePlacer::unlink(int32_t n) {
  Link& link = links_[n];
  if (link.prev >= 0) links_[link.prev].next = link.next; else head_ = link.next;
  if (link.next >= 0) links_[link.next].prev = link.prev; else tail_ = link.prev;
  link.prev = link.next = -1;
  if (rules_[n].name.empty()) empty_name_ = -1; else remove_name(n);
  rules_[n] = Rule{};
  --live_;
}

void RulePlacer::relabel_all() {
  const uint64_t step = LABEL_MAX / (live_ + 2);
  uint64_t label = 0;
  for (int32_t n = head_; n >= 0; n = links_[n].next) links_[n].label = label += step;
}

void RulePlacer::relabel_after(int32_t p) {
  const uint64_t base = p >= 0 ? links_[p].label : 0;
  const int32_t first = p >= 0 ? links_[p].next : head_;
  int32_t s = first;
  uint64_t j = 1;
  while (s >= 0 && links_[s].label - base <= j * j) {
    s = links_[s].next;
    ++j;
  }
  const uint64_t bound = s >= 0 ? links_[s].label : LABEL_MAX;
  if (bound - base <= j * j) {
    relabel_all();
    return;
  }
  const uint64_t step = (bound - base) / j;
  uint64_t label = base;
  for (int32_t n = first; n != s; n = links_[n].next) links_[n].label = label += step;
}

void RulePlacer::link_after(int32_t p, int32_t n) {
  // Make room between p and its successor first when they hold adjacent labels.
  const int32_t next = p >= 0 ? links_[p].next : head_;
  uint64_t lo = p >= 0 ? links_[p].label : 0;
  uint64_t hi = next >= 0 ? links_[next].label : LABEL_MAX;
  if (hi - lo < 2) {
    if (next >= 0) relabel_after(p); else relabel_all();
    lo = p >= 0 ? links_[p].label : 0;
    hi = next >= 0 ? links_[next].label : LABEL_MAX;
  }
  const uint64_t gap = hi - lo;
  Link& link = links_[n];
  link.label = lo + (next >= 0 ? gap / 2 : std::min(gap / 2, APPEND_SPACING));
  link.prev = p;
  link.next = next;
  if (p >= 0) links_[p].next = n; else head_ = n;
  if (next >= 0) links_[next].prev = n; else tail_ = n;
  ++live_;
}

int32_t RulePlacer::append_node(Rule rule, uint64_t hash) {
  const int32_t n = static_cast<int32_t>(rules_.size());
  if (rules_.capacity() == rules_.size()) {
    // Grow in large steps: a pack holds thousands of rules, and every growth moves them all.
    const size_t more = std::max<size_t>(256, rules_.size());
    rules_.reserve(rules_.size() + more);
    links_.reserve(rules_.size() + more);
    hashes_.reserve(rules_.size() + more);
  }
  note_name_shape(rule.name);
  rules_.push_back(std::move(rule));
  links_.push_back(Link{});
  hashes_.push_back(hash);
  return n;
}

// ---- Operations.

void RulePlacer::assign(const RuleList& rules) {
  clear();
  rules_.reserve(rules.size());
  links_.reserve(rules.size());
  hashes_.reserve(rules.size());
  for (const Rule& rule : rules) {
    const uint64_t hash = hash_of(rule.name);
    const bool known = rule.name.empty() ? empty_name_ >= 0 : find_name(rule.name, hash) >= 0;
    const int32_t n = append_node(rule, hash);
    link_after(tail_, n);
    if (known) continue;
    if (rule.name.empty()) empty_name_ = n; else add_name(n, hash);
  }
}

void RulePlacer::place(Rule rule) {
  const std::string_view name = rule.name;
  const size_t length = name.size();
  const uint64_t hash = hash_of(name);

  // 1. The first rule of the same name goes.
  const int32_t same = length == 0 ? empty_name_ : find_name(name, hash);
  if (same >= 0) unlink(same);

  // 2. The first rule (lowest label) whose name occurs inside the new one: every substring that
  // could be a stored name is looked up.
  int32_t before = empty_name_;
  auto consider = [&](int32_t r) {
    if (r >= 0 && (before < 0 || links_[r].label < links_[before].label)) before = r;
  };
  const size_t longest = has_length_.size() - 1;
  for (size_t i = 0; i < length; ++i) {
    const bool pair = i + 1 < length && test_bit(pair_bits_, pair_key(name[i], name[i + 1]));
    const bool single = test_bit(single_bits_, static_cast<unsigned char>(name[i]));
    if (!pair && !single) continue;
    uint64_t h = HASH_SEED;
    const size_t end = pair ? std::min(length, i + longest) : i + 1;
    for (size_t j = i; j < end; ++j) {
      h = hash_step(h, name[j]);
      const size_t len = j - i + 1;
      if (!has_length_[len] || (len == 1 ? !single : !pair) || !test_bit(hash_bits_, hash_bit(h))) {
        continue;
      }
      consider(find_name(name.substr(i, len), h));
    }
  }

  const bool empty = length == 0;
  const int32_t n = append_node(std::move(rule), hash);
  link_after(before >= 0 ? links_[before].prev : tail_, n);
  if (empty) empty_name_ = n; else add_name(n, hash);
}

RuleList RulePlacer::take() {
  RuleList out;
  out.reserve(live_);
  for (int32_t n = head_; n >= 0; n = links_[n].next) out.push_back(std::move(rules_[n]));
  clear();
  return out;
}
