#ifndef ROMIFY_LETTER_TO_SOUND_LETTER_CLASSES_H_
#define ROMIFY_LETTER_TO_SOUND_LETTER_CLASSES_H_

namespace romify {

// The character classes of the padded text and of the context symbols, fixed
// by byte value and never by locale. Only upper-case letters count: the
// padded text holds no others. Each takes a byte value, or -1 for no
// character, which belongs to no class.

// A, E, I, O or U. Y is a consonant letter.
constexpr bool is_vowel_letter(int c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// An upper-case letter that is no vowel letter: B C D F G H J K L M N P Q R S
// T V W X Y Z.
constexpr bool is_consonant_letter(int c) { return c >= 'A' && c <= 'Z' && !is_vowel_letter(c); }

// The set of the "." symbol: B D V G J L M N R W Z.
constexpr bool is_voiced_consonant(int c) {
  switch (c) {
    // clang-format off
    case 'B': case 'D': case 'V': case 'G': case 'J': case 'L':
    case 'M': case 'N': case 'R': case 'W': case 'Z':
      // clang-format on
      return true;
    default:
      return false;
  }
}

// The set of the "+" symbol: E, I or Y.
constexpr bool is_front_vowel(int c) { return c == 'E' || c == 'I' || c == 'Y'; }

// The outcome of one context symbol on one character.
enum class SymbolTest { kFits, kFails, kUnknownSymbol };

// Tests a symbol that accepts exactly one character: a letter, the
// apostrophe or the space literally, "^", "." or "+". Every other symbol is
// kUnknownSymbol here.
constexpr SymbolTest test_single_symbol(char symbol, int c) {
  bool fits = false;
  if ((symbol >= 'A' && symbol <= 'Z') || (symbol >= 'a' && symbol <= 'z') || symbol == '\'' ||
      symbol == ' ') {
    fits = c == static_cast<unsigned char>(symbol);
  } else if (symbol == '^') {
    fits = is_consonant_letter(c);
  } else if (symbol == '.') {
    fits = is_voiced_consonant(c);
  } else if (symbol == '+') {
    fits = is_front_vowel(c);
  } else {
    return SymbolTest::kUnknownSymbol;
  }
  return fits ? SymbolTest::kFits : SymbolTest::kFails;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_LETTER_CLASSES_H_
