#ifndef ROMIFY_LETTER_TO_SOUND_INTERNAL_RULE_INDEX_H_
#define ROMIFY_LETTER_TO_SOUND_INTERNAL_RULE_INDEX_H_

// The rule index narrows the rule list of a position to the rules that can
// fit there, judged by the two bytes on either side of it. Each rule has a
// fixed test for some of those bytes: a byte of its match text, or the first
// character that a symbol of its left or right pattern looks at, where every
// symbol tested before it takes exactly one character. The index keeps, for
// the byte at the position and each of the four bytes around it, the rules
// whose test that byte may pass. A rule that it leaves out would have failed
// its test before any message could be written: a rule whose left pattern
// may write a message keeps its right pattern untested here, and an unknown
// symbol passes every byte. The rules kept are tried in stored order, so
// the first rule that fits and every message on the way to it are the same
// as with a scan over the whole list.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule.h"

namespace romify {

// Bit i of a mask stands for rule i of a list.
using RuleMask = std::uint64_t;
inline constexpr std::size_t kMaxRulesPerList = 64;

// The bytes that the index tells apart, each a class of its own, numbered
// from 1 in this order; every other byte is of class 0. The letters come
// first, so that a letter's class is also the index of its rule list. The
// match texts and the literal pattern symbols of the English rules use only
// these bytes.
inline constexpr std::string_view kClassBytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ' -,.?!";
inline constexpr std::size_t kByteClassCount = kClassBytes.size() + 1;
inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (std::size_t i = 0; i < kClassBytes.size(); ++i) {
    classes[static_cast<unsigned char>(kClassBytes[i])] = static_cast<std::uint8_t>(i + 1);
  }
  return classes;
}();

// The rule list for a byte of class `cls`.
constexpr std::size_t list_of_class(std::size_t cls) { return cls < kRuleListCount ? cls : 0; }

// The positions, relative to the current one, whose bytes the index looks at.
inline constexpr std::array<int, 4> kIndexedOffsets = {-2, -1, 1, 2};

// The places in their list of the rules that a mask keeps, in stored order.
class RulePlaces {
 public:
  class Iterator {
   public:
    explicit Iterator(RuleMask rules) : rules_(rules) {}
    std::size_t operator*() const { return static_cast<std::size_t>(std::countr_zero(rules_)); }
    Iterator& operator++() {
      rules_ &= rules_ - 1;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return rules_ != other.rules_; }

   private:
    RuleMask rules_;
  };

  explicit RulePlaces(RuleMask rules) : rules_(rules) {}
  Iterator begin() const { return Iterator(rules_); }
  Iterator end() const { return Iterator(0); }

 private:
  RuleMask rules_;
};

struct RuleIndex {
  // by_offset[key][k][class]: the rules of list_of_class(key) that can fit
  // at a byte of class key when the byte at kIndexedOffsets[k] from it is of
  // the class.
  RuleMask by_offset[kByteClassCount][kIndexedOffsets.size()][kByteClassCount];
  // The most bytes of output that a rule writes per byte that it consumes.
  std::size_t max_output_per_byte;

  // The rules of the list for the byte at `position` that are worth trying
  // there, 1 <= position < the terminator.
  RulePlaces candidates(const PaddedText& text, std::size_t position) const {
    const unsigned char* at = text.bytes() + position;
    const auto& masks = by_offset[kByteClasses[at[0]]];
    RuleMask rules = ~RuleMask{0};
    for (std::size_t k = 0; k < kIndexedOffsets.size(); ++k) {
      rules &= masks[k][kByteClasses[at[kIndexedOffsets[k]]]];
    }
    return RulePlaces(rules);
  }
};

// The index of the English rules.
extern const RuleIndex english_rule_index;

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_INTERNAL_RULE_INDEX_H_
