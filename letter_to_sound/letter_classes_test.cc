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

}  // namespace
}  // namespace romify
