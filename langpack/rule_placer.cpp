// Fast placement for the reader. Two structures beside the list:
// - a hash index of the live names. For a new name, only substrings that begin with a byte pair
//   some stored name begins with, and that are as long as some stored name, are looked up
//   (each substring's hash comes from the name's prefix hashes in constant time), so the work
//   per rule depends on its own length, not on how many rules are stored;
// - order labels (increasing along the list, kept by the Dietz-Sleator relabelling: on a full
//   gap, the smallest run of following nodes whose label span exceeds the square of its
//   length is spread evenly) answer "which of these stands first" in constant time.
// It pays for large packs only: bench/rule_placer_bench measures the plain placement and this
// one alike at the default pack's 28 rules (about 2 us each), this one twice as fast at 100
// and over fifty times as fast at the most a rules file holds, 4,999 (0.5 ms against 30 ms,
// which a run would otherwise spend before its first word).
#include "langpack/rule_placer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr uint64_t LABEL_MAX = std::numeric_limits<uint64_t>::max();
// Distance between labels of appended rules; leaves 32 halvings for rules placed between.
constexpr uint64_t APPEND_SPACING = uint64_t{1} << 32;
constexpr size_t INDEX_START = 256;
// The name index is kept at most two thirds full: probes stay short, and the table (probed at
// random, so every page and cache line of it is touched) stays small.
constexpr bool index_holds(size_t slots, size_t names) { return names * 3 <= slots * 2; }
// A table is emptied entry by entry while its noted entries are fewer than this share of it.
constexpr size_t TOUCHED_SHARE = 8;
// The filters are sized for the names the placer expects (reserve()), between these bounds,
// so that a small pack does not empty tables made for the largest one. Too many names only
// make a filter coarser, never wrong.
constexpr uint32_t HASH_BITS = 1u << 17;  // 16 KiB: a few per cent false hits at 5000 names
constexpr uint32_t HASH_BITS_LEAST = 1024;
constexpr size_t HASH_BITS_PER_NAME = 32;
// Slots of the first-pair table; pairs that share a slot only make the filter coarser.
constexpr size_t PAIR_SLOTS = 1024;
constexpr size_t PAIR_SLOTS_LEAST = 64;
constexpr size_t NAMES_PER_PAIR_SLOT = 4;
// Bits of the first-pair filter (at most 8 KiB, one bit per possible pair): which pairs some
// stored name begins with.
constexpr uint32_t PAIR_KEYS = 65536;
constexpr uint32_t PAIR_KEYS_LEAST = 1024;
constexpr size_t PAIR_KEYS_PER_NAME = 16;
// Length bits per pair: lengths 1 to 63 have their own bit (bit length - 1), the last bit
// stands for every greater length.
constexpr size_t LENGTH_BITS = 64;
// Names hash as polynomials in HASH_BASE (mod 2^64) over their bytes plus one, so that the
// hash of any substring comes from two prefix hashes: H(s[i, i + n)) = P[i + n] - P[i] * B^n.
// Names are always compared in the end; the hash only has to spread them.
constexpr uint64_t HASH_BASE = 0x9E3779B97F4A7C15ull;  // odd

inline uint64_t hash_step(uint64_t h, char c) {
  return h * HASH_BASE + (uint64_t{static_cast<unsigned char>(c)} + 1);
}

inline uint64_t hash_of(std::string_view s) {
  uint64_t h = 0;
  for (char c : s) h = hash_step(h, c);
  return h;
}

inline size_t slot_of(uint64_t hash, size_t mask) {
  return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

inline uint32_t tag_of(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

inline size_t pair_slot(char a, char b, size_t mask) {
  const uint32_t key = (static_cast<uint32_t>(static_cast<unsigned char>(a)) << 8) |
                       static_cast<unsigned char>(b);
  return ((key * 0x9E3779B1u) >> 16) & mask;
}

// The first two bytes of a name as one bit of the first-pair filter (a hash of its own, so
// that pairs sharing a slot seldom share a bit).
inline uint32_t pair_key(const char* p, uint32_t mask) {
  uint16_t key;
  std::memcpy(&key, p, sizeof key);
  return ((uint32_t{key} * 0x85EBCA6Bu) >> 16) & mask;
}

// The power of two at least `want`, within [least, most].
template <typename T>
T table_size(size_t want, T least, T most) {
  T size = least;
  while (size < most && size < want) size *= 2;
  return size;
}

inline uint64_t length_bit(size_t length) {
  return uint64_t{1} << (std::min(length, LENGTH_BITS) - 1);
}

inline uint32_t hash_bit(uint64_t hash, uint32_t mask) {
  return static_cast<uint32_t>(hash >> 40) & mask;
}

inline bool test_bit(const std::vector<uint64_t>& bits, uint32_t k) {
  return (bits[k >> 6] >> (k & 63)) & 1;
}

inline void set_bit(std::vector<uint64_t>* bits, uint32_t k) {
  (*bits)[k >> 6] |= uint64_t{1} << (k & 63);
}

// Sets a bit and notes its word when that word was empty.
inline void set_bit(std::vector<uint64_t>* bits, uint32_t k, RulePlacer::Touched* touched) {
  uint64_t& word = (*bits)[k >> 6];
  if (word == 0) touched->note(k >> 6, bits->size());
  word |= uint64_t{1} << (k & 63);
}

// Empties a table: the noted entries when they are few, else all of it.
template <typename T>
void empty_table(std::vector<T>* table, RulePlacer::Touched* touched, size_t size, T empty) {
  if (table->size() != size || touched->all) {
    table->assign(size, empty);
  } else {
    for (uint32_t i : touched->at) (*table)[i] = empty;
  }
  touched->at.clear();
  touched->all = false;
}

}  // namespace

RulePlacer::RulePlacer() = default;

void RulePlacer::clear() {
  rules_.clear();
  links_.clear();
  head_ = tail_ = -1;
  live_ = 0;
  empty_name_ = -1;
  // The index and filters are emptied when the placer is next used, not here: a placer that is
  // emptied by take() and then dropped never touches them again.
  stale_ = true;
}

void RulePlacer::Touched::note(uint32_t i, size_t table_size) {
  if (all) return;
  if (at.size() >= table_size / TOUCHED_SHARE) {
    all = true;
    at.clear();
    return;
  }
  at.push_back(i);
}

void RulePlacer::prepare() {
  if (!stale_) return;
  stale_ = false;
  size_t size = INDEX_START;
  while (!index_holds(size, index_want_)) size *= 2;
  // What is already empty and large enough is not emptied again; a table that holds only a
  // few entries is emptied entry by entry, so that a file of many small sections costs what
  // its rules cost.
  size = std::max(index_.size(), size);
  if (index_used_ != 0 || index_.size() != size) {
    empty_table(&index_, &index_touched_, size, Slot{});
  }
  index_used_ = 0;
  const size_t names = std::max<size_t>(index_want_, 1);
  const size_t slots = table_size(names / NAMES_PER_PAIR_SLOT, PAIR_SLOTS_LEAST, PAIR_SLOTS);
  const uint32_t keys = table_size(names * PAIR_KEYS_PER_NAME, PAIR_KEYS_LEAST, PAIR_KEYS);
  const uint32_t hash_bits = table_size(names * HASH_BITS_PER_NAME, HASH_BITS_LEAST, HASH_BITS);
  if (filters_used_ || pair_lengths_.size() != slots || pair_bits_.size() != keys / 64 ||
      hash_bits_.size() != hash_bits / 64) {
    empty_table(&pair_lengths_, &pair_lengths_touched_, slots, uint64_t{0});
    pair_slot_mask_ = slots - 1;
    empty_table(&pair_bits_, &pair_bits_touched_, keys / 64, uint64_t{0});
    pair_key_mask_ = keys - 1;
    single_bits_.assign(256 / 64, 0);
    has_single_ = false;
    has_length_.assign(1, 0);
    empty_table(&hash_bits_, &hash_bits_touched_, hash_bits / 64, uint64_t{0});
    hash_mask_ = hash_bits - 1;
    filters_used_ = false;
  }
}

// ---- Name index.

// Inlined: it runs a few times for every placed rule.
[[gnu::always_inline]] inline int32_t RulePlacer::find_name(std::string_view name,
                                                           uint64_t hash) const {
  const size_t mask = index_.size() - 1;
  for (size_t i = slot_of(hash, mask);; i = (i + 1) & mask) {
    const Slot& s = index_[i];
    if (s.node == EMPTY) return -1;
    if (s.node >= 0 && s.tag == tag_of(hash) && rules_[s.node].name == name) {
      return s.node;
    }
  }
}

// Rebuilds the index with room for at least `names` names.
void RulePlacer::index_grow(size_t names) {
  std::vector<Slot> old;
  old.swap(index_);
  size_t live_slots = 0;
  for (const Slot& s : old) live_slots += s.node >= 0;
  names = std::max(names, 2 * (live_slots + 1));
  size_t size = INDEX_START;
  while (!index_holds(size, names)) size *= 2;
  index_.assign(size, Slot{});
  index_touched_.at.clear();
  index_touched_.all = false;
  index_used_ = 0;
  for (const Slot& s : old) {
    if (s.node >= 0) add_name(s.node, hash_of(rules_[s.node].name));
  }
}

void RulePlacer::add_name(int32_t node, uint64_t hash) {
  set_bit(&hash_bits_, hash_bit(hash, hash_mask_), &hash_bits_touched_);
  if (!index_holds(index_.size(), index_used_ + 1)) index_grow(0);
  const size_t mask = index_.size() - 1;
  size_t i = slot_of(hash, mask);
  while (index_[i].node >= 0) i = (i + 1) & mask;
  if (index_[i].node == EMPTY) {
    ++index_used_;
    index_touched_.note(static_cast<uint32_t>(i), index_.size());
  }
  index_[i] = Slot{tag_of(hash), node};
}

void RulePlacer::remove_name(int32_t node, uint64_t hash) {
  const size_t mask = index_.size() - 1;
  for (size_t i = slot_of(hash, mask);; i = (i + 1) & mask) {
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
  if (name.size() == 1) {
    set_bit(&single_bits_, static_cast<unsigned char>(name[0]));
    has_single_ = true;
  }
  if (name.size() >= 2) {
    const size_t slot = pair_slot(name[0], name[1], pair_slot_mask_);
    if (pair_lengths_[slot] == 0) {
      pair_lengths_touched_.note(static_cast<uint32_t>(slot), pair_lengths_.size());
    }
    pair_lengths_[slot] |= length_bit(name.size());
    set_bit(&pair_bits_, pair_key(name.data(), pair_key_mask_), &pair_bits_touched_);
  }
}

// ---- List and labels.

// Takes node n, whose name hashes to `hash`, out of the list and the index.
void RulePlacer::unlink(int32_t n, uint64_t hash) {
  Link& link = links_[n];
  if (link.prev >= 0) links_[link.prev].next = link.next; else head_ = link.next;
  if (link.next >= 0) links_[link.next].prev = link.prev; else tail_ = link.prev;
  link.prev = link.next = -1;
  if (rules_[n].name.empty()) empty_name_ = -1; else remove_name(n, hash);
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

int32_t RulePlacer::append_node(Rule&& rule) {
  const int32_t n = static_cast<int32_t>(rules_.size());
  if (rules_.capacity() == rules_.size()) {
    // Grow in large steps: a pack holds thousands of rules, and every growth moves them all.
    const size_t more = std::max<size_t>(256, rules_.size());
    rules_.reserve(rules_.size() + more);
    links_.reserve(rules_.size() + more);
  }
  note_name_shape(rule.name);
  filters_used_ = true;
  rules_.push_back(std::move(rule));
  links_.push_back(Link{});
  return n;
}

// ---- Operations.

void RulePlacer::reserve(size_t rules) {
  if (rules <= rules_.capacity()) return;
  rules_.reserve(rules);
  links_.reserve(rules);
  index_want_ = std::max(index_want_, rules);
  if (!stale_ && !index_holds(index_.size(), rules)) index_grow(rules);
}

void RulePlacer::assign(const RuleList& rules) {
  clear();
  reserve(rules.size());
  prepare();
  for (const Rule& rule : rules) {
    const uint64_t hash = hash_of(rule.name);
    const bool known = rule.name.empty() ? empty_name_ >= 0 : find_name(rule.name, hash) >= 0;
    const int32_t n = append_node(Rule(rule));
    link_after(tail_, n);
    if (known) continue;
    if (rule.name.empty()) empty_name_ = n; else add_name(n, hash);
  }
}

void RulePlacer::place(Rule&& rule) {
  prepare();
  const std::string_view name = rule.name;
  const size_t length = name.size();
  // Prefix hashes of the new name, and the powers of the base as far as it reaches.
  prefix_.resize(length + 1);
  uint64_t* const prefix = prefix_.data();
  prefix[0] = 0;
  for (size_t i = 0; i < length; ++i) prefix[i + 1] = hash_step(prefix[i], name[i]);
  while (powers_.size() <= length) powers_.push_back(powers_.back() * HASH_BASE);
  const uint64_t* const powers = powers_.data();
  const uint64_t hash = prefix[length];

  // 1. The first rule of the same name goes.
  // The index is large and probed at random: its slot for this name is fetched now, while
  // the substrings are looked at, so that the insertion below finds it in the cache; and a
  // name the hash filter has never seen is not looked for at all.
  if (length != 0) __builtin_prefetch(&index_[slot_of(hash, index_.size() - 1)], 1);
  const int32_t same = length == 0 ? empty_name_
                       : test_bit(hash_bits_, hash_bit(hash, hash_mask_)) ? find_name(name, hash)
                                                                          : -1;
  if (same >= 0) unlink(same, hash);

  // 2. The first rule (lowest label) whose name occurs inside the new one: every substring that
  // could be a stored name is looked up.
  int32_t before = empty_name_;
  auto consider = [&](int32_t r) {
    if (r >= 0 && (before < 0 || links_[r].label < links_[before].label)) before = r;
  };
  auto look_up = [&](size_t i, size_t len) {
    const uint64_t h = prefix[i + len] - prefix[i] * powers[len];
    if (test_bit(hash_bits_, hash_bit(h, hash_mask_))) consider(find_name(name.substr(i, len), h));
  };
  if (has_single_) {
    for (size_t i = 0; i < length; ++i) {
      if (test_bit(single_bits_, static_cast<unsigned char>(name[i]))) look_up(i, 1);
    }
  }
  const size_t longest = has_length_.size() - 1;
  const uint64_t* const pair_lengths = pair_lengths_.data();
  const uint64_t* const pair_bits = pair_bits_.data();
  for (size_t i = 0; i + 1 < length; ++i) {
    // Only where a stored name begins with these two bytes (most places are turned away by
    // this one bit).
    const uint32_t key = pair_key(name.data() + i, pair_key_mask_);
    if (((pair_bits[key >> 6] >> (key & 63)) & 1) == 0) continue;
    // Lengths of stored names that begin like name[i..], as far as the name reaches.
    uint64_t lengths = pair_lengths[pair_slot(name[i], name[i + 1], pair_slot_mask_)];
    const size_t room = length - i;
    if (room < LENGTH_BITS) lengths &= (uint64_t{1} << room) - 1;
    for (; lengths != 0; lengths &= lengths - 1) {
      const size_t len = static_cast<size_t>(std::countr_zero(lengths)) + 1;
      if (len == LENGTH_BITS) break;  // the greater lengths, below
      look_up(i, len);
    }
    if (lengths != 0) {
      const size_t end = std::min(room, longest);
      for (size_t len = LENGTH_BITS; len <= end; ++len) {
        if (has_length_[len]) look_up(i, len);
      }
    }
  }

  const bool empty = length == 0;
  const int32_t n = append_node(std::move(rule));
  link_after(before >= 0 ? links_[before].prev : tail_, n);
  if (empty) empty_name_ = n; else add_name(n, hash);
}

RuleList RulePlacer::take() {
  // The rules are put in list order where they stand, each moved along its cycle of the
  // permutation: a second list as large would cost a page fault for every 4 KiB of it, more
  // than the moves themselves. from[k] is the node that goes to position k; the removed nodes
  // (emptied) take the positions after the live ones and are dropped.
  const size_t total = rules_.size();
  std::vector<int32_t> from;
  from.reserve(total);
  for (int32_t n = head_; n >= 0; n = links_[n].next) from.push_back(n);
  if (from.size() < total) {
    std::vector<uint8_t> listed(total, 0);
    for (int32_t n : from) listed[static_cast<size_t>(n)] = 1;
    for (size_t n = 0; n < total; ++n) {
      if (!listed[n]) from.push_back(static_cast<int32_t>(n));
    }
  }
  // Along a cycle each move waits for the rule it reads; the one after it is fetched ahead.
  for (size_t k = 0; k < total; ++k) {
    if (static_cast<size_t>(from[k]) == k) continue;
    Rule first = std::move(rules_[k]);
    size_t j = k;
    for (;;) {
      const size_t src = static_cast<size_t>(from[j]);
      from[j] = static_cast<int32_t>(j);  // done
      if (src == k) {
        rules_[j] = std::move(first);
        break;
      }
      const Rule* ahead = &rules_[static_cast<size_t>(from[src])];
      __builtin_prefetch(ahead);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Rule) - 1);
      rules_[j] = std::move(rules_[src]);
      j = src;
    }
  }
  rules_.resize(live_);
  RuleList out = std::move(rules_);
  rules_ = RuleList();
  clear();
  return out;
}
