#include "letter_to_sound/letter_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace romify {
namespace {

TEST(LetterClasses, AllBytes) {
  const std::string vowels = "AEIOU";
  for (int c = -1; c < 256; ++c) {
    const bool upper = c >= 'A' && c <= 'Z';
    const bool vowel = upper && vowels.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(is_vowel_letter(c), vowel) << c;
    EXPECT_EQ(is_consonant_letter(c), upper && !vowel) << c;
  }
}

// The symbols that take one character, on every byte: each set exactly as
// listed, a literal only itself, and every other symbol unknown.
TEST(TestSingleSymbol, AllBytes) {
  struct Case {
    char symbol;
    std::string fits;
  };
  const Case cases[] = {
      {'^', "BCDFGHJKLMNPQRSTVWXYZ"},
      {'.', "BDVGJLMNRWZ"},
      {'+', "EIY"},
      {'A', "A"},
      {'Y', "Y"},
      {' ', " "},
      {'\'', "'"},
      {'x', "x"},  // a literal too, which no padded text holds
  };
  for (const Case& c : cases) {
    for (int byte = -1; byte < 256; ++byte) {
      const bool fits = byte > 0 && c.fits.find(static_cast<char>(byte)) != std::string::npos;
      EXPECT_EQ(test_single_symbol(c.symbol, byte), fits ? SymbolTest::kFits : SymbolTest::kFails)
          << "symbol '" << c.symbol << "', byte " << byte;
    }
  }
  for (const char symbol : {'#', ':', '%', '1', '&', '\0'}) {
    EXPECT_EQ(test_single_symbol(symbol, 'A'), SymbolTest::kUnknownSymbol) << symbol;
  }
}

}  // namespace
}  // namespace romify
