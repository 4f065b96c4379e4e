#include "letter_to_sound/context_patterns.h"

#include <cstring>

#include "letter_to_sound/letter_classes.h"
#include "letter_to_sound/messages.h"

namespace romify {
namespace {

// Stands for the character at a position outside the padded text.
constexpr int kNoCharacter = -1;

// The length of the suffix that starts at `cursor`, or 0 when none does.
std::size_t suffix_length(const PaddedText& text, std::size_t cursor) {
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

bool left_context_matches(const char* pattern, const PaddedText& text, std::ptrdiff_t cursor) {
  for (std::size_t k = std::strlen(pattern); k-- > 0;) {
    const char symbol = pattern[k];
    const int c = cursor >= 0 ? text[static_cast<std::size_t>(cursor)] : kNoCharacter;
    const auto run_start = [&] {
      return static_cast<std::ptrdiff_t>(text.run_begin(static_cast<std::size_t>(cursor)));
    };
    if (symbol == '#') {
      if (!is_vowel_letter(c)) return false;
      cursor = run_start() - 1;
    } else if (symbol == ':') {
      if (is_consonant_letter(c)) cursor = run_start() - 1;
    } else {
      switch (test_single_symbol(symbol, c)) {
        case SymbolTest::kFits:
          --cursor;
          break;
        case SymbolTest::kFails:
          return false;
        case SymbolTest::kUnknownSymbol:
          report_bad_left_symbol(symbol);
          return false;
      }
    }
  }
  return true;
}

// No symbol accepts NUL, so the cursor never passes the terminator.
bool right_context_matches(const char* pattern, const PaddedText& text, std::size_t cursor) {
  for (const char* symbol = pattern; *symbol != '\0'; ++symbol) {
    const int c = text[cursor];
    if (*symbol == '#') {
      if (!is_vowel_letter(c)) return false;
      cursor = text.run_end(cursor);
    } else if (*symbol == ':') {
      if (is_consonant_letter(c)) cursor = text.run_end(cursor);
    } else if (*symbol == '%') {
      const std::size_t length = suffix_length(text, cursor);
      if (length == 0) return false;
      cursor += length;
    } else {
      switch (test_single_symbol(*symbol, c)) {
        case SymbolTest::kFits:
          ++cursor;
          break;
        case SymbolTest::kFails:
          return false;
        case SymbolTest::kUnknownSymbol:
          report_bad_right_symbol(*symbol);
          return false;
      }
    }
  }
  return true;
}

}  // namespace romify
