#ifndef ROMIFY_LETTER_TO_SOUND_CONTEXT_PATTERNS_H_
#define ROMIFY_LETTER_TO_SOUND_CONTEXT_PATTERNS_H_

#include <cstddef>

#include "letter_to_sound/letter_classes.h"
#include "letter_to_sound/messages.h"
#include "letter_to_sound/padded_text.h"

namespace romify {

// Context patterns are strings of one-character symbols, each testing the
// character under a cursor and moving the cursor over what it accepted:
//
//   A-Z a-z ' space  exactly that byte
//   #                a whole run of one or more vowel letters
//   :                a whole run of zero or more consonant letters
//   ^                one consonant letter
//   .                one of B D V G J L M N R W Z
//   +                one of E I Y
//   %                (right patterns only) a suffix: ELY, ER, ES, ED, E, ING
//
// A pattern fits when every symbol succeeds; there is no backtracking, so a
// run is always taken whole. Any other symbol is reported on standard error
// and makes the pattern fail. A position outside the padded text holds no
// character: only ":" succeeds there, taking nothing.
//
// The tests are defined here, so that the rule scan can inline them.

namespace context_patterns_internal {

// The length of the suffix that starts at `cursor`, or 0 when none does.
// Looks no further than the first byte that differs, at the terminator at
// the latest.
inline std::size_t suffix_length(const PaddedText& text, std::ptrdiff_t cursor) {
  if (text[cursor] == 'E') {
    const unsigned char next = text[cursor + 1];
    if (next == 'L' && text[cursor + 2] == 'Y') return 3;
    if (next == 'R' || next == 'S' || next == 'D') return 2;
    return 1;
  }
  if (text[cursor] == 'I' && text[cursor + 1] == 'N' && text[cursor + 2] == 'G') return 3;
  return 0;
}

}  // namespace context_patterns_internal

// Patterns are NUL-terminated texts.

// Tests `pattern` backward from `cursor`, the index just before the match
// text, last symbol first: a left pattern reads in text order.
//
// Index -1 reads as NUL, which every symbol but ":" refuses and ":" takes
// nothing of, so the cursor never goes further back.
inline bool left_context_matches(const char* pattern, const PaddedText& text,
                                 std::ptrdiff_t cursor) {
  const char* last = pattern;
  while (*last != '\0') ++last;
  for (const char* symbol = last; symbol-- != pattern;) {
    const unsigned char c = text[cursor];
    const auto run_start = [&] {
      return static_cast<std::ptrdiff_t>(text.run_begin(static_cast<std::size_t>(cursor)));
    };
    if (*symbol == '#') {
      if (!is_vowel_letter(c)) return false;
      cursor = run_start() - 1;
    } else if (*symbol == ':') {
      if (is_consonant_letter(c)) cursor = run_start() - 1;
    } else {
      switch (test_single_symbol(*symbol, c)) {
        case SymbolTest::kFits:
          --cursor;
          break;
        case SymbolTest::kFails:
          return false;
        case SymbolTest::kUnknownSymbol:
          report_bad_left_symbol(*symbol);
          return false;
      }
    }
  }
  return true;
}

// Tests `pattern` forward from `cursor`, the index just after the match text.
//
// No symbol accepts NUL, so the cursor never passes the terminator.
inline bool right_context_matches(const char* pattern, const PaddedText& text, std::size_t cursor) {
  for (; *pattern != '\0'; ++pattern) {
    const char symbol = *pattern;
    const unsigned char c = text[static_cast<std::ptrdiff_t>(cursor)];
    if (symbol == '#') {
      if (!is_vowel_letter(c)) return false;
      cursor = text.run_end(cursor);
    } else if (symbol == ':') {
      if (is_consonant_letter(c)) cursor = text.run_end(cursor);
    } else if (symbol == '%') {
      const std::size_t length =
          context_patterns_internal::suffix_length(text, static_cast<std::ptrdiff_t>(cursor));
      if (length == 0) return false;
      cursor += length;
    } else {
      switch (test_single_symbol(symbol, c)) {
        case SymbolTest::kFits:
          ++cursor;
          break;
        case SymbolTest::kFails:
          return false;
        case SymbolTest::kUnknownSymbol:
          report_bad_right_symbol(symbol);
          return false;
      }
    }
  }
  return true;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_CONTEXT_PATTERNS_H_
