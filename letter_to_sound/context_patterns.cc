#include "letter_to_sound/context_patterns.h"

#include "letter_to_sound/letter_classes.h"
#include "letter_to_sound/messages.h"

namespace romify {
namespace {

// The length of the suffix that starts at `cursor`, or 0 when none does.
// Looks no further than the first byte that differs, at the terminator at
// the latest.
std::size_t suffix_length(const PaddedText& text, std::ptrdiff_t cursor) {
  if (text[cursor] == 'E') {
    const unsigned char next = text[cursor + 1];
    if (next == 'L' && text[cursor + 2] == 'Y') return 3;
    if (next == 'R' || next == 'S' || next == 'D') return 2;
    return 1;
  }
  if (text[cursor] == 'I' && text[cursor + 1] == 'N' && text[cursor + 2] == 'G') return 3;
  return 0;
}

}  // namespace

// Index -1 reads as NUL, which every symbol but ":" refuses and ":" takes
// nothing of, so the cursor never goes further back.
bool left_context_matches(std::string_view pattern, const PaddedText& text, std::ptrdiff_t cursor) {
  for (auto symbol = pattern.rbegin(); symbol != pattern.rend(); ++symbol) {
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

// No symbol accepts NUL, so the cursor never passes the terminator.
bool right_context_matches(std::string_view pattern, const PaddedText& text, std::size_t cursor) {
  for (const char symbol : pattern) {
    const unsigned char c = text[static_cast<std::ptrdiff_t>(cursor)];
    if (symbol == '#') {
      if (!is_vowel_letter(c)) return false;
      cursor = text.run_end(cursor);
    } else if (symbol == ':') {
      if (is_consonant_letter(c)) cursor = text.run_end(cursor);
    } else if (symbol == '%') {
      const std::size_t length = suffix_length(text, static_cast<std::ptrdiff_t>(cursor));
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
