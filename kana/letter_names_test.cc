#include "kana/letter_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace romify::kana {
namespace {

struct Case {
  char letter;
  std::string_view name;
};

TEST(LetterName, EveryLetterEitherCase) {
  const Case cases[] = {
      {'A', "エー"},   {'B', "ビー"},   {'C', "シー"},       {'D', "ディー"},   {'E', "イー"},
      {'F', "エフ"},   {'G', "ジー"},   {'H', "エイチ"},     {'I', "アイ"},     {'J', "ジェー"},
      {'K', "ケー"},   {'L', "エル"},   {'M', "エム"},       {'N', "エヌ"},     {'O', "オー"},
      {'P', "ピー"},   {'Q', "キュー"}, {'R', "アール"},     {'S', "エス"},     {'T', "ティー"},
      {'U', "ユー"},   {'V', "ブイ"},   {'W', "ダブリュー"}, {'X', "エックス"}, {'Y', "ワイ"},
      {'Z', "ゼット"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(letter_name(c.letter), c.name) << c.letter;
    const char lower = static_cast<char>(c.letter - 'A' + 'a');
    EXPECT_EQ(letter_name(lower), c.name) << lower;
  }
}

// The letters' names as the CMU Pronouncing Dictionary says them (its
// entries for the letters, stress left out), either case; none for other
// bytes.
TEST(LetterName, Phones) {
  const struct {
    char letter;
    std::string_view phones;
  } cases[] = {
      {'A', "EY"},     {'f', "EH F"}, {'H', "EY CH"},
      {'q', "K Y UW"}, {'R', "AA R"}, {'W', "D AH B AH L Y UW"},
      {'x', "EH K S"}, {'Z', "Z IY"}, {'1', ""},
      {'@', ""},       {'[', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(letter_phones(c.letter), c.phones) << c.letter;
}

TEST(LetterName, Acronyms) {
  const struct {
    std::string_view acronym;
    std::string_view reading;
  } cases[] = {
      {"FBI", "エフビーアイ"}, {"IBM", "アイビーエム"},     {"BBC", "ビービーシー"},
      {"USA", "ユーエスエー"}, {"dvd", "ディーブイディー"},
  };
  for (const auto& c : cases) {
    std::string reading;
    for (const char letter : c.acronym) reading += letter_name(letter);
    EXPECT_EQ(reading, c.reading) << c.acronym;
  }
}

TEST(LetterName, SpelledInCapitalsOnly) {
  for (const std::string_view word : {"AI", "ID", "LED", "OS"}) {
    EXPECT_TRUE(spelled_in_capitals(word)) << word;
  }
  for (const std::string_view word : {"led", "Led", "Os", "id", "IT", "US", "FBI", ""}) {
    EXPECT_FALSE(spelled_in_capitals(word)) << word;
  }
}

// The acronyms that are also words, spelled in text of small letters: in
// capitals only, and not the words that capitals stress.
TEST(LetterName, SpelledInMixedCase) {
  for (const std::string_view word : {"US", "IT", "WHO", "UN"}) {
    EXPECT_TRUE(spelled_in_mixed_case(word)) << word;
  }
  for (const std::string_view word : {"us", "It", "Who", "NOT", "ALL", "YOU", "OK", "I", "A", ""}) {
    EXPECT_FALSE(spelled_in_mixed_case(word)) << word;
  }
}

TEST(LetterName, EmptyForAnyOtherByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    if (!letter) {
      EXPECT_TRUE(letter_name(static_cast<char>(byte)).empty()) << byte;
    }
  }
}

}  // namespace
}  // namespace romify::kana
