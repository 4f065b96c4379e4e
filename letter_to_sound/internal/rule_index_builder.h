#ifndef ROMIFY_LETTER_TO_SOUND_INTERNAL_RULE_INDEX_BUILDER_H_
#define ROMIFY_LETTER_TO_SOUND_INTERNAL_RULE_INDEX_BUILDER_H_

// Builds a rule index from a rule table, when the table is compiled: for
// each rule, the fixed test at each indexed offset, and the byte classes
// that may pass it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "letter_to_sound/internal/rule_index.h"
#include "letter_to_sound/letter_classes.h"
#include "letter_to_sound/rule.h"

namespace romify {
namespace rule_index_internal {

constexpr std::size_t length(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// A single-character symbol that the matcher knows: a literal, ^ . or +.
constexpr bool is_single_symbol(char symbol) {
  return test_single_symbol(symbol, 0) != SymbolTest::kUnknownSymbol;
}

// Whether testing the left pattern of `rule` may write a message.
constexpr bool may_report_left(const Rule& rule) {
  for (const char* symbol = rule.left; *symbol != '\0'; ++symbol) {
    if (*symbol != '#' && *symbol != ':' && !is_single_symbol(*symbol)) return true;
  }
  return false;
}

// What a rule requires of the byte at some offset from the position.
struct Test {
  enum Kind { kNone, kByte, kLeftSymbol, kRightSymbol } kind = kNone;
  char value = 0;

  // Whether the byte `c` may pass. A symbol that means nothing may pass, so
  // that its message is still written.
  constexpr bool may_pass(int c) const {
    switch (kind) {
      case kNone:
        return true;
      case kByte:
        return c == static_cast<unsigned char>(value);
      case kLeftSymbol:
      case kRightSymbol:
        if (value == '#') return is_vowel_letter(c);
        if (value == ':') return true;
        if (value == '%' && kind == kRightSymbol) return c == 'E' || c == 'I';
        return test_single_symbol(value, c) != SymbolTest::kFails;
    }
    return true;
  }
};

// The fixed test of `rule` at `offset` from the position, if any. Left of
// the position, the left pattern is tested backward from its last symbol;
// right of it come the match text and then the right pattern, which is only
// tested once the left one fits. The place of a symbol is fixed while every
// symbol tested before it takes exactly one character.
constexpr Test fixed_test(const Rule& rule, int offset) {
  if (offset < 0) {
    const std::size_t n = length(rule.left);
    const auto back = static_cast<std::size_t>(-offset);
    if (back > n) return {};
    for (std::size_t k = 1; k < back; ++k) {
      if (!is_single_symbol(rule.left[n - k])) return {};
    }
    return {Test::kLeftSymbol, rule.left[n - back]};
  }
  const auto ahead = static_cast<std::size_t>(offset);
  const std::size_t m = length(rule.match);
  if (ahead < m) return {Test::kByte, rule.match[ahead]};
  if (may_report_left(rule)) return {};
  const std::size_t j = ahead - m;
  if (j >= length(rule.right)) return {};
  for (std::size_t k = 0; k < j; ++k) {
    if (!is_single_symbol(rule.right[k])) return {};
  }
  return {Test::kRightSymbol, rule.right[j]};
}

// Bit c of the result is set when some byte of class c may pass `test`.
// Every class but that of the other bytes holds one byte; of the other
// bytes, a test can only single out its own value, so NUL and that value
// stand for them all.
constexpr std::uint64_t classes_that_may_pass(const Test& test) {
  static_assert(kByteClassCount <= 64);
  std::uint64_t classes = 0;
  for (const char c : kClassBytes) {
    if (test.may_pass(static_cast<unsigned char>(c))) {
      classes |= std::uint64_t{1} << kByteClasses[static_cast<unsigned char>(c)];
    }
  }
  const auto value = static_cast<unsigned char>(test.value);
  if (test.may_pass(0) || (kByteClasses[value] == 0 && test.may_pass(value))) classes |= 1;
  return classes;
}

}  // namespace rule_index_internal

// Whether every list of `lists` fits in a mask.
constexpr bool lists_fit_the_index(const std::array<const Rule*, kRuleListCount>& lists) {
  for (const Rule* list : lists) {
    if (rule_count(list) > kMaxRulesPerList) return false;
  }
  return true;
}

// Builds the index of a rule table whose lists hold at most
// kMaxRulesPerList rules each; meant for compile time.
constexpr RuleIndex build_rule_index(const std::array<const Rule*, kRuleListCount>& lists) {
  using namespace rule_index_internal;
  RuleIndex index{};
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    for (std::size_t i = 0; lists[list][i].match != nullptr; ++i) {
      const Rule& rule = lists[list][i];
      const RuleMask bit = RuleMask{1} << i;
      const std::size_t match = length(rule.match);
      const std::size_t per_byte = (length(rule.output) + match - 1) / match;
      if (per_byte > index.max_output_per_byte) index.max_output_per_byte = per_byte;
      // The key: the class of the rule's first byte. A byte of class 0 is
      // not told apart from others, so a rule that begins with one is left
      // to the full test. A rule whose first byte does not belong to its
      // list can never fit, and no pattern of it is ever tested.
      const std::size_t key = kByteClasses[static_cast<unsigned char>(rule.match[0])];
      if (list_of_class(key) != list) continue;
      for (std::size_t k = 0; k < kIndexedOffsets.size(); ++k) {
        const std::uint64_t classes = classes_that_may_pass(fixed_test(rule, kIndexedOffsets[k]));
        for (std::size_t cls = 0; cls < kByteClassCount; ++cls) {
          if ((classes >> cls) & 1) index.by_offset[key][k][cls] |= bit;
        }
      }
    }
  }
  return index;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_INTERNAL_RULE_INDEX_BUILDER_H_
