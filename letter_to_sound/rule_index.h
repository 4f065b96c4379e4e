#ifndef ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
// The masks are kept for each class of the byte at the position, the key,
// which picks the rule list and the rules of it that begin with that byte.
// Where those tests are all that a rule asks, and each byte class passes or
// fails them as a whole, the index decides the rule on its own: it fits
// wherever the index keeps it. The index also holds the lengths of every
// rule's texts.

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
// The bytes of a match text, from its first, that the index compares where
// its rule's first byte has a class other than 0.
inline constexpr std::size_t kMatchBytesIndexed = kIndexedOffsets.back() + 1;
// The one of them that also looks at the mark of has_vowel_before().
inline constexpr std::size_t kMarkedOffset = 1;

namespace rule_index_internal {
// For each class, bit 0: a vowel letter; bit 1: a consonant letter.
inline constexpr std::array<std::uint8_t, kByteClassCount> kLetterKinds = [] {
  std::array<std::uint8_t, kByteClassCount> kinds{};
  for (std::size_t c = 1; c <= 26; ++c) {
    const int letter = 'A' + static_cast<int>(c) - 1;
    kinds[c] = is_vowel_letter(letter) ? 1 : is_consonant_letter(letter) ? 2 : 0;
  }
  return kinds;
}();
}  // namespace rule_index_internal

// Whether, at or before a position, the nearest byte that is no consonant
// letter is a vowel letter: where a left pattern that begins with "#:" is
// tested from that position on, those two symbols fit. Positions carry it
// from left to right: a consonant letter keeps the mark of the position
// before it, a vowel letter sets it and every other byte clears it. Index -1
// holds no letter, so nothing before it is marked. Looked up rather than
// tested, for the scan that carries the mark along.
constexpr bool has_vowel_before(bool previous, std::size_t cls) {
  const unsigned kind = rule_index_internal::kLetterKinds[cls];
  return ((static_cast<unsigned>(previous) & (kind >> 1)) | (kind & 1)) != 0;
}

// The lengths of a rule's texts and, when it is short enough, its output as
// a word that can be copied at once.
struct RuleShape {
  static constexpr std::size_t kWordSize = 8;
  char output_word[kWordSize];  // NUL-padded; all NUL if the output is longer
  std::uint8_t left;
  std::uint8_t match;
  std::uint8_t right;
  std::uint8_t output;

  constexpr bool has_output_word() const { return output <= kWordSize; }
};

// The room that the index has for rules, in all lists together.
inline constexpr std::size_t kMaxRules = 512;

struct RuleIndex {
  // by_offset[key][k][class]: the rules of list_of_class(key) that can fit
  // at a byte of class key when the byte at kIndexedOffsets[k] from it is of
  // the class.
  RuleMask by_offset[kByteClassCount][kIndexedOffsets.size()][kByteClassCount];
  // The rules that fit wherever they are candidates, and whose output is
  // short enough to copy as one word.
  RuleMask decided[kByteClassCount];
  // The rules whose match text the masks have compared, up to the last
  // indexed offset, wherever they are candidates: those whose first byte is
  // the key itself and whose next bytes each have a class of their own.
  RuleMask match_compared[kByteClassCount];
  // The rules that can only fit where the byte before the position has the
  // mark of has_vowel_before().
  RuleMask needs_vowel_before[kByteClassCount];
  // The rules that fit wherever they are candidates once needs_vowel_before
  // has narrowed them, with outputs short enough for a word; a superset of
  // `decided`, for look-ups that know the marks.
  RuleMask decided_given_vowels[kByteClassCount];
  // shapes[first_shape[list] + i]: the shape of rule i of the list.
  RuleShape shapes[kMaxRules];
  std::uint16_t first_shape[kRuleListCount];
  // The most bytes of output that a rule writes per byte that it consumes.
  std::size_t max_output_per_byte;

  const RuleShape& shape(std::size_t list, std::size_t i) const {
    return shapes[first_shape[list] + i];
  }

  // The rules of the list for the byte at `position` that are worth trying
  // there, 1 <= position < the terminator.
  RuleMask candidates(const PaddedText& text, std::size_t position) const {
    const unsigned char* at = text.bytes() + position;
    std::uint8_t classes[5];
    for (int k = -2; k <= 2; ++k) classes[k + 2] = kByteClasses[at[k]];
    return candidates(classes + 2);
  }
  // The same from the classes of the bytes: classes[0] is that of the byte
  // at the position, and two classes on either side are readable.
  RuleMask candidates(const std::uint8_t* classes) const {
    const auto& masks = by_offset[classes[0]];
    static_assert(kIndexedOffsets.size() == 4);
    return masks[0][classes[kIndexedOffsets[0]]] & masks[1][classes[kIndexedOffsets[1]]] &
           masks[2][classes[kIndexedOffsets[2]]] & masks[3][classes[kIndexedOffsets[3]]];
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

// Whether each byte of the match text of `rule` at the indexed offsets after
// its first has a class of its own, so that the index compares it exactly.
constexpr bool match_is_indexed(const Rule& rule) {
  const std::size_t n = length(rule.match);
  for (std::size_t i = 1; i < n && i < kMatchBytesIndexed; ++i) {
    if (kByteClasses[static_cast<unsigned char>(rule.match[i])] == 0) return false;
  }
  return true;
}

// Whether every character that `symbol` accepts is a consonant letter.
constexpr bool accepts_only_consonants(char symbol) {
  return symbol == '^' || symbol == '.' ||
         (symbol >= 'A' && symbol <= 'Z' && is_consonant_letter(symbol));
}

// Whether the mark of the byte before the position (see has_vowel_before())
// decides the leading "#:" of the left pattern of `rule`: the pattern is
// "#:" followed only by symbols that accept consonant letters alone, one
// each, as a consonant letter keeps the mark of the byte before it.
constexpr bool has_marked_vowel_run(const Rule& rule) {
  const std::size_t n = length(rule.left);
  if (n < 2 || rule.left[0] != '#' || rule.left[1] != ':') return false;
  for (std::size_t i = 2; i < n; ++i) {
    if (!accepts_only_consonants(rule.left[i])) return false;
  }
  return true;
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
// asks, apart from its first match byte, with or without the test of a mark
// before the position that stands for a leading "#:".
constexpr bool is_decided_by_index(const Rule& rule, bool given_vowels = false) {
  if (may_report_left(rule)) return false;
  const bool vowel_marked = given_vowels && has_marked_vowel_run(rule);
  const char* const fixed_left = vowel_marked ? rule.left + 2 : rule.left;
  const std::size_t left = length(fixed_left);
  const std::size_t match = length(rule.match);
  const std::size_t right = length(rule.right);
  const std::size_t before = static_cast<std::size_t>(-kIndexedOffsets.front());
  const std::size_t after = static_cast<std::size_t>(kIndexedOffsets.back());
  if (fixed_prefix(fixed_left, left, true) != left || left > before) return false;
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

constexpr RuleShape shape_of(const Rule& rule) {
  using rule_index_internal::length;
  RuleShape shape{};
  shape.left = static_cast<std::uint8_t>(length(rule.left));
  shape.match = static_cast<std::uint8_t>(length(rule.match));
  shape.right = static_cast<std::uint8_t>(length(rule.right));
  shape.output = static_cast<std::uint8_t>(length(rule.output));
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
      const RuleMask bit = RuleMask{1} << i;
      index.shapes[shapes++] = shape_of(rule);
      const std::size_t match = length(rule.match);
      const std::size_t per_byte = (length(rule.output) + match - 1) / match;
      if (per_byte > index.max_output_per_byte) index.max_output_per_byte = per_byte;
      // The key: the class of the rule's first byte. A byte of class 0 is
      // not told apart from others, so a rule that begins with one is left
      // to the full test. A rule whose first byte does not belong to its
      // list can never fit, and no pattern of it is ever tested.
      const std::size_t key = kByteClasses[static_cast<unsigned char>(rule.match[0])];
      if (list_of_class(key) != list) continue;
      if (key != 0 && shape_of(rule).has_output_word()) {
        if (is_decided_by_index(rule)) index.decided[key] |= bit;
        if (is_decided_by_index(rule, true)) index.decided_given_vowels[key] |= bit;
      }
      if (key != 0 && match_is_indexed(rule)) index.match_compared[key] |= bit;
      if (has_marked_vowel_run(rule)) index.needs_vowel_before[key] |= bit;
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

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_INDEX_H_
