#ifndef ROMIFY_LETTER_TO_SOUND_DECIDED_RULE_TABLE_H_
#define ROMIFY_LETTER_TO_SOUND_DECIDED_RULE_TABLE_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "letter_to_sound/rule_index.h"

namespace romify {

// What a rule index says of a position, looked up in one step: for every
// key and every mix of the classes at the indexed offsets, whether the
// index decides the rule that fires there and, if so, which one.
//
// For each key and offset, the classes whose masks are equal are one
// group, so that few mixes need an entry: the English rules give some
// 26,000 in all, where the classes alone would give 1.3 million a key.
struct DecidedRuleTable {
  // An entry: the length of the rule's match text in the top bits, and the
  // index of its shape below them; 0 where the index decides nothing.
  using Entry = std::uint16_t;
  static constexpr unsigned kShapeBits = 12;
  static constexpr Entry kShapeMask = (Entry{1} << kShapeBits) - 1;
  static constexpr std::size_t kMaxEntries = 32768;

  // place[key][k][class]: where the class of the byte at kIndexedOffsets[k]
  // puts the entry, as a multiple of the stride of offset k.
  std::uint16_t place[kByteClassCount][kIndexedOffsets.size()][kByteClassCount];
  // The first entry of each key.
  std::uint16_t first_entry[kByteClassCount];
  // Filled from the start; a table that needs more fails to compile.
  Entry entries[kMaxEntries];

  // classes[0] is the class of the byte at the position; two classes on
  // either side are readable.
  Entry at(const std::uint8_t* classes) const {
    const std::size_t key = classes[0];
    const auto& places = place[key];
    static_assert(kIndexedOffsets.size() == 4);
    return entries[first_entry[key] + places[0][classes[kIndexedOffsets[0]]] +
                   places[1][classes[kIndexedOffsets[1]]] + places[2][classes[kIndexedOffsets[2]]] +
                   places[3][classes[kIndexedOffsets[3]]]];
  }

  static constexpr std::size_t advance(Entry entry) { return entry >> kShapeBits; }
  static constexpr std::size_t shape(Entry entry) { return entry & kShapeMask; }
};

// Meant for compile time.
constexpr DecidedRuleTable build_decided_rule_table(const RuleIndex& index) {
  DecidedRuleTable table{};
  constexpr std::size_t kOffsets = kIndexedOffsets.size();
  std::size_t next_entry = 0;
  for (std::size_t key = 0; key < kByteClassCount; ++key) {
    // The groups of each offset, a class standing for each.
    std::size_t group_count[kOffsets] = {};
    std::size_t member[kOffsets][kByteClassCount] = {};
    std::size_t group_of[kOffsets][kByteClassCount] = {};
    for (std::size_t k = 0; k < kOffsets; ++k) {
      for (std::size_t cls = 0; cls < kByteClassCount; ++cls) {
        std::size_t group = 0;
        while (group < group_count[k] &&
               index.by_offset[key][k][member[k][group]] != index.by_offset[key][k][cls]) {
          ++group;
        }
        if (group == group_count[k]) member[k][group_count[k]++] = cls;
        group_of[k][cls] = group;
      }
    }
    std::size_t stride[kOffsets] = {};
    std::size_t size = 1;
    for (std::size_t k = kOffsets; k-- > 0;) {
      stride[k] = size;
      size *= group_count[k];
    }
    for (std::size_t k = 0; k < kOffsets; ++k) {
      for (std::size_t cls = 0; cls < kByteClassCount; ++cls) {
        table.place[key][k][cls] = static_cast<std::uint16_t>(group_of[k][cls] * stride[k]);
      }
    }
    table.first_entry[key] = static_cast<std::uint16_t>(next_entry);
    const std::size_t list = list_of_class(key);
    for (std::size_t mix = 0; mix < size; ++mix) {
      RuleMask candidates = ~RuleMask{0};
      for (std::size_t k = 0; k < kOffsets; ++k) {
        candidates &= index.by_offset[key][k][member[k][mix / stride[k] % group_count[k]]];
      }
      DecidedRuleTable::Entry entry = 0;
      const std::size_t first = static_cast<std::size_t>(std::countr_zero(candidates));
      const std::size_t shape = index.first_shape[list] + first;
      // A rule whose match text is too long for an entry is left undecided.
      if (candidates != 0 && ((index.decided[key] >> first) & 1) != 0 &&
          index.shapes[shape].match < (1u << (16 - DecidedRuleTable::kShapeBits))) {
        entry = static_cast<DecidedRuleTable::Entry>(
            index.shapes[shape].match << DecidedRuleTable::kShapeBits | shape);
      }
      table.entries[next_entry + mix] = entry;
    }
    next_entry += size;
  }
  return table;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_DECIDED_RULE_TABLE_H_
