#ifndef ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "letter_to_sound/letter_classes.h"
#include "letter_to_sound/rule.h"

namespace romify {

// An index over a rule table that narrows, at each position, the rules worth
// trying to those that can fit there, judged by the bytes just before and
// just after the position. A rule that the index leaves out would have failed
// on its match text or on the first context symbol that it tests, so the
// first rule that fits, and every message written on the way to it, are the
// same as with a scan over the whole list.

// Bit i of a mask stands for rule i of a list.
using RuleMask = std::uint64_t;
inline constexpr std::size_t kMaxRulesPerList = 64;

// The bytes that the index tells apart: the letters A to Z, the apostrophe,
// the space, and every other byte together. Match texts and literal pattern
// symbols use only the first three kinds.
inline constexpr std::size_t kByteClassCount = 29;
constexpr std::size_t byte_class(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c == '\'') return 27;
  if (c == ' ') return 28;
  return 0;
}

struct RuleIndex {
  // Rules that can fit when the byte before the position is of the class.
  RuleMask by_previous[kRuleListCount][kByteClassCount];
  // Rules that can fit when the byte after the position is of the class.
  RuleMask by_next[kRuleListCount][kByteClassCount];

  constexpr RuleMask candidates(std::size_t list, unsigned char previous,
                                unsigned char next) const {
    return by_previous[list][byte_class(previous)] & by_next[list][byte_class(next)];
  }
};

namespace rule_index_internal {

enum class Direction { kLeft, kRight };

// Whether the first character that `symbol` looks at may be `c`. A symbol
// that means nothing may "fit", so that its message is still written.
constexpr bool may_fit(char symbol, int c, Direction direction) {
  if (symbol == '#') return is_vowel_letter(c);
  if (symbol == ':') return true;
  if (symbol == '%' && direction == Direction::kRight) return c == 'E' || c == 'I';
  return test_single_symbol(symbol, c) != SymbolTest::kFails;
}

constexpr std::size_t length(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// Whether `rule` can fit when a byte of class `cls` stands before the match.
constexpr bool fits_after_class(const Rule& rule, std::size_t cls) {
  const std::size_t n = length(rule.left);
  if (n == 0) return true;
  for (int c = 0; c < 256; ++c) {
    if (byte_class(static_cast<unsigned char>(c)) == cls &&
        may_fit(rule.left[n - 1], c, Direction::kLeft)) {
      return true;
    }
  }
  return false;
}

// Whether testing the left pattern of `rule` may write a message.
constexpr bool may_report_left(const Rule& rule) {
  for (const char* symbol = rule.left; *symbol != '\0'; ++symbol) {
    if (*symbol != '#' && *symbol != ':' &&
        test_single_symbol(*symbol, 0) == SymbolTest::kUnknownSymbol) {
      return true;
    }
  }
  return false;
}

// Whether `rule` can fit when a byte of class `cls` follows the first byte
// of the match. The right pattern is tested only after the left one, so a
// rule whose left pattern may write a message is kept.
constexpr bool fits_before_class(const Rule& rule, std::size_t cls) {
  if (length(rule.match) > 1) return byte_class(static_cast<unsigned char>(rule.match[1])) == cls;
  if (rule.right[0] == '\0' || may_report_left(rule)) return true;
  for (int c = 0; c < 256; ++c) {
    if (byte_class(static_cast<unsigned char>(c)) == cls &&
        may_fit(rule.right[0], c, Direction::kRight)) {
      return true;
    }
  }
  return false;
}

}  // namespace rule_index_internal

// Builds the index of a rule table whose lists hold at most
// kMaxRulesPerList rules each; meant for compile time.
constexpr RuleIndex build_rule_index(const std::array<const Rule*, kRuleListCount>& lists) {
  using rule_index_internal::fits_after_class;
  using rule_index_internal::fits_before_class;
  RuleIndex index{};
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    for (std::size_t i = 0; lists[list][i].match != nullptr; ++i) {
      const RuleMask bit = RuleMask{1} << i;
      for (std::size_t cls = 0; cls < kByteClassCount; ++cls) {
        if (fits_after_class(lists[list][i], cls)) index.by_previous[list][cls] |= bit;
        if (fits_before_class(lists[list][i], cls)) index.by_next[list][cls] |= bit;
      }
    }
  }
  return index;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_
