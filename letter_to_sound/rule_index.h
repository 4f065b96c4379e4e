#ifndef ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "letter_to_sound/letter_classes.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule.h"

namespace romify {

// An index over a rule table that narrows, at each position, the rules worth
// trying to those that can fit there, judged by the two bytes on either side
// of the position. Each rule has a fixed test for some of those bytes: a byte
// of its match text, or the first character that the context symbol tested
// there looks at. A rule that the index leaves out would have failed that
// test, before any message could be written, so the first rule that fits and
// every message on the way to it are the same as with a scan over the whole
// list.
//
// Where those tests are all that a rule asks, and each byte class passes or
// fails them as a whole, the index decides the rule on its own: it fits
// wherever the index keeps it and its first match byte stands. The index
// also holds the lengths of every rule's texts.

// Bit i of a mask stands for rule i of a list.
using RuleMask = std::uint64_t;
inline constexpr std::size_t kMaxRulesPerList = 64;

// The bytes that the index tells apart: every other byte, the letters A to
// Z, the apostrophe and the space. Match texts and literal pattern symbols
// use only the last three kinds.
inline constexpr std::size_t kByteClassCount = 29;
inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = static_cast<std::uint8_t>(c - 'A' + 1);
  classes['\''] = 27;
  classes[' '] = 28;
  return classes;
}();

// The positions, relative to the current one, whose bytes the index looks at.
inline constexpr std::array<int, 4> kIndexedOffsets = {-2, -1, 1, 2};

// The lengths of a rule's texts, the first byte of its match text and, when
// it is short enough, its output as a word that can be copied at once.
struct RuleShape {
  static constexpr std::size_t kWordSize = 8;
  char output_word[kWordSize];  // NUL-padded; all NUL if the output is longer
  std::uint8_t left;
  std::uint8_t match;
  std::uint8_t right;
  std::uint8_t output;
  char first;

  constexpr bool has_output_word() const { return output <= kWordSize; }
};

// The room that the index has for rules, in all lists together.
inline constexpr std::size_t kMaxRules = 512;

struct RuleIndex {
  // by_offset[list][k][class]: the rules of the list that can fit when the
  // byte at kIndexedOffsets[k] from the position is of the class.
  RuleMask by_offset[kRuleListCount][kIndexedOffsets.size()][kByteClassCount];
  // The rules that fit wherever they are candidates and their first match
  // byte stands.
  RuleMask decided[kRuleListCount];
  // shapes[first_shape[list] + i]: the shape of rule i of the list.
  RuleShape shapes[kMaxRules];
  std::uint16_t first_shape[kRuleListCount];
  // The most bytes of output that a rule writes per byte that it consumes.
  std::size_t max_output_per_byte;

  const RuleShape& shape(std::size_t list, std::size_t i) const {
    return shapes[first_shape[list] + i];
  }

  // The rules of `list` worth trying at `position`, 1 <= position < the
  // terminator.
  RuleMask candidates(std::size_t list, const PaddedText& text, std::size_t position) const {
    const auto at = static_cast<std::ptrdiff_t>(position);
    const auto& masks = by_offset[list];
    static_assert(kIndexedOffsets.size() == 4);
    return masks[0][kByteClasses[text[at + kIndexedOffsets[0]]]] &
           masks[1][kByteClasses[text[at + kIndexedOffsets[1]]]] &
           masks[2][kByteClasses[text[at + kIndexedOffsets[2]]]] &
           masks[3][kByteClasses[text[at + kIndexedOffsets[3]]]];
  }
};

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

// Whether every byte of a class passes `test` alike, for every class. Each
// letter, the apostrophe and the space are classes of their own.
constexpr bool is_class_exact(const Test& test) {
  switch (test.kind) {
    case Test::kNone:
      return true;
    case Test::kByte:
      return kByteClasses[static_cast<unsigned char>(test.value)] != 0;
    case Test::kLeftSymbol:
    case Test::kRightSymbol:
      if (test.value == '#' || test.value == ':') return true;
      if (test.value >= 'a' && test.value <= 'z') return false;
      return is_single_symbol(test.value);
  }
  return false;
}

// The number of symbols of `pattern` that have fixed places, counted from
// its start; a run symbol has a fixed place but ends the count.
constexpr std::size_t fixed_prefix(const char* pattern, std::size_t n, bool backward) {
  for (std::size_t k = 0; k < n; ++k) {
    const char symbol = pattern[backward ? n - 1 - k : k];
    if (symbol == '#' || symbol == ':') return k + 1;
    if (!is_single_symbol(symbol)) return k;
  }
  return n;
}

// Whether the fixed tests of `rule` at the indexed offsets are all that it
// asks, apart from its first match byte.
constexpr bool is_decided_by_index(const Rule& rule) {
  if (may_report_left(rule)) return false;
  const std::size_t left = length(rule.left);
  const std::size_t match = length(rule.match);
  const std::size_t right = length(rule.right);
  const std::size_t before = static_cast<std::size_t>(-kIndexedOffsets.front());
  const std::size_t after = static_cast<std::size_t>(kIndexedOffsets.back());
  if (fixed_prefix(rule.left, left, true) != left || left > before) return false;
  if (fixed_prefix(rule.right, right, false) != right || match + right > after + 1) return false;
  for (const char* symbol = rule.right; *symbol != '\0'; ++symbol) {
    if (*symbol == '%') return false;
  }
  for (const int offset : kIndexedOffsets) {
    if (!is_class_exact(fixed_test(rule, offset))) return false;
  }
  return true;
}

// Bit c of the result is set when some byte of class c may pass `test`.
// Every class but that of the other bytes holds one byte; of the other
// bytes, a test can only single out its own value, so NUL and that value
// stand for them all.
constexpr std::uint32_t classes_that_may_pass(const Test& test) {
  std::uint32_t classes = 0;
  const auto add_if_passes = [&](int c) {
    if (test.may_pass(c)) classes |= std::uint32_t{1} << kByteClasses[c];
  };
  for (int c = 'A'; c <= 'Z'; ++c) add_if_passes(c);
  add_if_passes('\'');
  add_if_passes(' ');
  const auto value = static_cast<unsigned char>(test.value);
  if (test.may_pass(0) || (kByteClasses[value] == 0 && test.may_pass(value))) classes |= 1;
  return classes;
}

}  // namespace rule_index_internal

constexpr RuleShape shape_of(const Rule& rule) {
  using rule_index_internal::length;
  RuleShape shape{};
  shape.left = static_cast<std::uint8_t>(length(rule.left));
  shape.match = static_cast<std::uint8_t>(length(rule.match));
  shape.right = static_cast<std::uint8_t>(length(rule.right));
  shape.output = static_cast<std::uint8_t>(length(rule.output));
  shape.first = rule.match[0];
  if (shape.has_output_word()) {
    for (std::size_t i = 0; i < shape.output; ++i) shape.output_word[i] = rule.output[i];
  }
  return shape;
}

// Builds the index of a rule table whose lists hold at most
// kMaxRulesPerList rules each, kMaxRules in all; meant for compile time.
constexpr RuleIndex build_rule_index(const std::array<const Rule*, kRuleListCount>& lists) {
  using namespace rule_index_internal;
  RuleIndex index{};
  std::size_t shapes = 0;
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    index.first_shape[list] = static_cast<std::uint16_t>(shapes);
    for (std::size_t i = 0; lists[list][i].match != nullptr; ++i) {
      const Rule& rule = lists[list][i];
      index.shapes[shapes++] = shape_of(rule);
      const std::size_t match = length(rule.match);
      const std::size_t per_byte = (length(rule.output) + match - 1) / match;
      if (per_byte > index.max_output_per_byte) index.max_output_per_byte = per_byte;
      if (is_decided_by_index(rule)) index.decided[list] |= RuleMask{1} << i;
      for (std::size_t k = 0; k < kIndexedOffsets.size(); ++k) {
        const std::uint32_t classes = classes_that_may_pass(fixed_test(rule, kIndexedOffsets[k]));
        for (std::size_t cls = 0; cls < kByteClassCount; ++cls) {
          if ((classes >> cls) & 1) index.by_offset[list][k][cls] |= RuleMask{1} << i;
        }
      }
    }
  }
  return index;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_
