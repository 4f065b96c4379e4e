#ifndef ROMIFY_LETTER_TO_SOUND_DECIDED_RULE_TABLE_H_
#define ROMIFY_LETTER_TO_SOUND_DECIDED_RULE_TABLE_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "letter_to_sound/rule_index.h"

namespace romify {

// What a rule index says of a position, in a few look-ups: for every key and
// every mix of the classes at the indexed offsets, whether the index decides
// the rule that fires there and, if so, which one.
//
// The look-up goes in three steps, each small enough to stay in the fastest
// cache:
// 1. For each key and offset, the classes whose masks are equal are one
//    group: place[key][k][class] names the group.
// 2. The two offsets before the position give one mask, and so do the two
//    after it. Pairs of groups whose masks meet alike are one side:
//    `before` and `after` name the sides of each pair.
// 3. An entry for each key, side before and side after.
//
// The class of the byte before the position also carries the mark of its
// position (see has_vowel_before()), as marked_class() adds it, so that most
// rules that begin with "#:" are decided too.
//
// The English rules give some 3,300 entries and 1,800 pairs of groups, where
// one entry for each mix of groups would take 42,000.
struct DecidedRuleTable {
  // An entry: the length of the rule's match text in the top bits, and the
  // index of its shape below them; 0 where the index decides nothing.
  using Entry = std::uint16_t;
  static constexpr unsigned kShapeBits = 12;
  static constexpr Entry kShapeMask = (Entry{1} << kShapeBits) - 1;
  // The room for entries and pairs of groups, in all keys together. A table
  // that needs more fails to compile.
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::size_t kMaxPairs = 2048;
  // The classes with and without the mark.
  static constexpr std::size_t kMarkedClassCount = 2 * kByteClassCount;

  // The class looked up at kIndexedOffsets[kMarkedOffset]: `cls`, and the
  // mark of the byte.
  static constexpr std::uint8_t marked_class(std::size_t cls, bool vowel_before) {
    return static_cast<std::uint8_t>(vowel_before ? cls + kByteClassCount : cls);
  }

  // place[key][k][class], for a class at kIndexedOffsets[k]: where its
  // group puts the pair in `before` (k = 0, 1) or `after` (k = 2, 3). The
  // places of the two offsets of a side add up to the place of their pair.
  // Only the marked offset has places for marked classes.
  std::uint16_t place[kByteClassCount][kIndexedOffsets.size()][kMarkedClassCount];
  // The sides of the pairs of groups, as the places of their entries; the
  // two add up to the place of the entry.
  std::uint16_t before[kMaxPairs];
  std::uint16_t after[kMaxPairs];
  Entry entries[kMaxEntries];

  // classes[0] is the class of the byte at the position, and two classes on
  // either side are readable; classes[-1] is a marked class.
  Entry at(const std::uint8_t* classes) const {
    const auto& places = place[classes[0]];
    static_assert(kIndexedOffsets.size() == 4);
    const std::size_t side_before =
        before[places[0][classes[kIndexedOffsets[0]]] + places[1][classes[kIndexedOffsets[1]]]];
    const std::size_t side_after =
        after[places[2][classes[kIndexedOffsets[2]]] + places[3][classes[kIndexedOffsets[3]]]];
    return entries[side_before + side_after];
  }

  static constexpr std::size_t advance(Entry entry) { return entry >> kShapeBits; }
  static constexpr std::size_t shape(Entry entry) { return entry & kShapeMask; }
};

namespace decided_rule_table_internal {

// The masks of one offset of a key, for each class that it tells apart.
struct OffsetMasks {
  std::size_t classes = 0;
  RuleMask of[DecidedRuleTable::kMarkedClassCount] = {};
};

constexpr OffsetMasks offset_masks(const RuleIndex& index, std::size_t key, std::size_t k) {
  OffsetMasks masks;
  masks.classes = k == kMarkedOffset ? DecidedRuleTable::kMarkedClassCount : kByteClassCount;
  for (std::size_t marked = 0; marked < masks.classes; ++marked) {
    const std::size_t cls = marked % kByteClassCount;
    masks.of[marked] = index.by_offset[key][k][cls];
    if (k == kMarkedOffset && marked == cls) masks.of[marked] &= ~index.needs_vowel_before[key];
  }
  return masks;
}

// The groups of the classes at one offset of one key: the classes whose
// masks are equal, a class standing for each group.
struct Groups {
  std::size_t count = 0;
  std::size_t member[DecidedRuleTable::kMarkedClassCount] = {};
  std::size_t of[DecidedRuleTable::kMarkedClassCount] = {};
};

constexpr Groups group_classes(const OffsetMasks& masks) {
  Groups groups;
  for (std::size_t cls = 0; cls < masks.classes; ++cls) {
    std::size_t group = 0;
    while (group < groups.count && masks.of[groups.member[group]] != masks.of[cls]) ++group;
    if (group == groups.count) groups.member[groups.count++] = cls;
    groups.of[cls] = group;
  }
  return groups;
}

// One side of a key: the masks of every pair of groups of its two offsets,
// the distinct ones among them, and which of those each pair has.
struct Side {
  // The most pairs of groups that one side of a key can have.
  static constexpr std::size_t kMostPairs = kByteClassCount * DecidedRuleTable::kMarkedClassCount;
  OffsetMasks masks[2];
  Groups groups[2];
  std::size_t count = 0;
  RuleMask distinct[kMostPairs] = {};
  std::size_t of_pair[kMostPairs] = {};

  constexpr std::size_t pairs() const { return groups[0].count * groups[1].count; }
};

constexpr Side make_side(const RuleIndex& index, std::size_t key, std::size_t first_offset) {
  Side side;
  for (std::size_t j = 0; j < 2; ++j) {
    side.masks[j] = offset_masks(index, key, first_offset + j);
    side.groups[j] = group_classes(side.masks[j]);
  }
  const Groups& first = side.groups[0];
  const Groups& second = side.groups[1];
  for (std::size_t g = 0; g < first.count; ++g) {
    for (std::size_t h = 0; h < second.count; ++h) {
      const RuleMask mask = side.masks[0].of[first.member[g]] & side.masks[1].of[second.member[h]];
      std::size_t i = 0;
      while (i < side.count && side.distinct[i] != mask) ++i;
      if (i == side.count) side.distinct[side.count++] = mask;
      side.of_pair[g * second.count + h] = i;
    }
  }
  return side;
}

// The entry for a key whose candidates are `candidates`.
constexpr DecidedRuleTable::Entry entry_for(const RuleIndex& index, std::size_t key,
                                            RuleMask candidates) {
  if (candidates == 0) return 0;
  const std::size_t first = static_cast<std::size_t>(std::countr_zero(candidates));
  const std::size_t shape = index.first_shape[list_of_class(key)] + first;
  // A rule whose match text is too long for an entry is left undecided.
  if (((index.decided_given_vowels[key] >> first) & 1) == 0 ||
      index.shapes[shape].match >= (1u << (16 - DecidedRuleTable::kShapeBits))) {
    return 0;
  }
  const std::size_t advance = index.shapes[shape].match;
  return static_cast<DecidedRuleTable::Entry>(advance << DecidedRuleTable::kShapeBits | shape);
}

}  // namespace decided_rule_table_internal

// Meant for compile time.
constexpr DecidedRuleTable build_decided_rule_table(const RuleIndex& index) {
  using namespace decided_rule_table_internal;
  DecidedRuleTable table{};
  std::size_t next_pair[2] = {0, 0};
  std::size_t next_entry = 0;
  std::uint16_t* const pairs[2] = {table.before, table.after};
  for (std::size_t key = 0; key < kByteClassCount; ++key) {
    const Side sides[2] = {make_side(index, key, 0), make_side(index, key, 2)};
    for (std::size_t s = 0; s < 2; ++s) {
      const Side& side = sides[s];
      for (std::size_t j = 0; j < 2; ++j) {
        for (std::size_t cls = 0; cls < side.masks[j].classes; ++cls) {
          const std::size_t group = side.groups[j].of[cls];
          table.place[key][2 * s + j][cls] = static_cast<std::uint16_t>(
              j == 0 ? next_pair[s] + group * side.groups[1].count : group);
        }
      }
      // The entries of a key run through the sides after within each side
      // before.
      const std::size_t first = s == 0 ? next_entry : 0;
      const std::size_t stride = s == 0 ? sides[1].count : 1;
      for (std::size_t pair = 0; pair < side.pairs(); ++pair) {
        pairs[s][next_pair[s] + pair] =
            static_cast<std::uint16_t>(first + side.of_pair[pair] * stride);
      }
      next_pair[s] += side.pairs();
    }
    for (std::size_t b = 0; b < sides[0].count; ++b) {
      for (std::size_t a = 0; a < sides[1].count; ++a) {
        table.entries[next_entry++] =
            entry_for(index, key, sides[0].distinct[b] & sides[1].distinct[a]);
      }
    }
  }
  return table;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_DECIDED_RULE_TABLE_H_
