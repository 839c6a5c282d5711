// The reader's working rule list. Placing a rule means: replace the first rule of the same
// name, then stand before the first rule whose name occurs inside the new name (or at the end).
// Done naively that tests every stored name against every new one. Here the stored names sit
// in a hash table; the substrings of a new name that could be stored names (those that start
// with a stored name's first two bytes and have the length of a name that starts so) are
// looked up there, and list order is compared through order labels. The resulting order is
// exactly that of tts_place_rule.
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
  // Empties the list, then appends copies of the rules, in order. Lists made by placement never
  // repeat a name; should one, only its first rule of a name is found by later placements.
  void assign(const RuleList& rules);
  // Makes room for this many rules in all, so that a large pack does not move its rules while
  // they are placed (a hint: more still fit).
  void reserve(size_t rules);
  // Places one rule.
  void place(Rule&& rule);
  // The list in order (its rules moved out); the placer is left empty.
  RuleList take();
  size_t size() const { return live_; }

  // The entries of a table made non-empty since it was last emptied, while they are few.
  struct Touched {
    std::vector<uint32_t> at;
    bool all = false;  // too many to note: the whole table is emptied
    void note(uint32_t i, size_t table_size);
  };

 private:
  struct Link {
    uint64_t label = 0;  // increases along the list
    int32_t prev = -1;
    int32_t next = -1;
  };
  struct Slot {
    uint32_t tag = 0;      // high half of the name's hash: a probe rarely has to look at a name
    int32_t node = EMPTY;  // list node, or EMPTY / REMOVED
  };
  static constexpr int32_t EMPTY = -1;
  static constexpr int32_t REMOVED = -2;

  // Empties the index and filters if clear() left them to be emptied.
  void prepare();

  // Name index.
  int32_t find_name(std::string_view name, uint64_t hash) const;
  void add_name(int32_t node, uint64_t hash);
  void remove_name(int32_t node, uint64_t hash);
  void index_grow(size_t names);
  void note_name_shape(std::string_view name);

  // List and labels.
  void unlink(int32_t n, uint64_t hash);
  void link_after(int32_t p, int32_t n);
  void relabel_after(int32_t p);
  void relabel_all();
  int32_t append_node(Rule&& rule);

  std::vector<Rule> rules_;
  std::vector<Link> links_;
  int32_t head_ = -1;
  int32_t tail_ = -1;
  size_t live_ = 0;

  std::vector<Slot> index_;
  Touched index_touched_;
  size_t index_used_ = 0;  // live and removed slots
  int32_t empty_name_ = -1;  // the node of an empty name, which occurs inside every name
  // Shapes of the stored names, kept as filters (never narrowed on removal): for the first
  // byte pair of a name (hashed into a small table), the lengths of names that begin with it,
  // one bit per length (the last bit: 64 or more); the bytes of one-byte names; all lengths.
  std::vector<uint64_t> pair_lengths_;
  std::vector<uint64_t> pair_bits_;  // which first byte pairs occur (hashed)
  size_t pair_slot_mask_ = 0;
  uint32_t pair_key_mask_ = 0;
  uint32_t hash_mask_ = 0;
  std::vector<uint64_t> single_bits_;  // 256 bits
  bool has_single_ = false;
  std::vector<uint8_t> has_length_;
  // One bit per name hash: most substrings are turned away here, without a probe of the index.
  std::vector<uint64_t> hash_bits_;
  Touched pair_lengths_touched_;
  Touched pair_bits_touched_;
  Touched hash_bits_touched_;
  bool filters_used_ = true;  // a name was noted since the filters were last emptied
  bool stale_ = true;         // the index and filters are still to be emptied
  size_t index_want_ = 0;     // names the index is to hold without growing
  // Work space of place(): prefix hashes of the new name, powers of the hash base.
  std::vector<uint64_t> prefix_;
  std::vector<uint64_t> powers_{1};
};
