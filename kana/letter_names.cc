#include "kana/letter_names.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace romify::kana {
namespace {

struct LetterName {
  char letter;
  std::string_view katakana;  // as Japanese spells out acronyms
  std::string_view phones;    // as the pronouncing dictionary says it, in ARPAbet without stress
};

// clang-format off
constexpr LetterName kNames[] = {
    {'A', "エー",          "EY"},
    {'B', "ビー",          "B IY"},
    {'C', "シー",          "S IY"},
    {'D', "ディー",        "D IY"},
    {'E', "イー",          "IY"},
    {'F', "エフ",          "EH F"},
    {'G', "ジー",          "JH IY"},
    {'H', "エイチ",        "EY CH"},
    {'I', "アイ",          "AY"},
    {'J', "ジェー",        "JH EY"},
    {'K', "ケー",          "K EY"},
    {'L', "エル",          "EH L"},
    {'M', "エム",          "EH M"},
    {'N', "エヌ",          "EH N"},
    {'O', "オー",          "OW"},
    {'P', "ピー",          "P IY"},
    {'Q', "キュー",        "K Y UW"},
    {'R', "アール",        "AA R"},
    {'S', "エス",          "EH S"},
    {'T', "ティー",        "T IY"},
    {'U', "ユー",          "Y UW"},
    {'V', "ブイ",          "V IY"},
    {'W', "ダブリュー",    "D AH B AH L Y UW"},
    {'X', "エックス",      "EH K S"},
    {'Y', "ワイ",          "W AY"},
    {'Z', "ゼット",        "Z IY"},
};
// clang-format on

constexpr bool in_order() {
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i].letter != static_cast<char>('A' + i)) return false;
  }
  return std::size(kNames) == 26;
}
static_assert(in_order(), "one name for each letter, A to Z");

// Acronyms whose letters the dictionary also holds as a word, or as a
// word's reading (SEO as a name), but which are read letter by letter in
// capitals; sorted. Not IT, US and the like, which a line written in
// capitals writes as words too (kSpelledInMixedCase below).
constexpr std::string_view kSpelledInCapitals[] = {
    "AI", "ID", "LED", "OS", "SEO",
};

constexpr bool sorted() {
  return std::is_sorted(std::begin(kSpelledInCapitals), std::end(kSpelledInCapitals));
}
static_assert(sorted(), "kSpelledInCapitals in order, for the binary search");

// Acronyms that are words in capitals too, spelled in text of small letters;
// sorted. Not the words that capitals stress often (NOT, ALL, YOU).
constexpr std::string_view kSpelledInMixedCase[] = {
    "AD", "AM", "IT", "UN", "US", "WHO",
};
static_assert(std::is_sorted(std::begin(kSpelledInMixedCase), std::end(kSpelledInMixedCase)),
              "kSpelledInMixedCase in order, for the binary search");

}  // namespace

bool spelled_in_capitals(std::string_view word) {
  return std::binary_search(std::begin(kSpelledInCapitals), std::end(kSpelledInCapitals), word);
}

bool spelled_in_mixed_case(std::string_view word) {
  return std::binary_search(std::begin(kSpelledInMixedCase), std::end(kSpelledInMixedCase), word);
}

std::string_view letter_name(char letter) {
  const auto upper = static_cast<unsigned char>(static_cast<unsigned char>(letter) & ~0x20U);
  if (upper < 'A' || upper > 'Z') return {};
  return kNames[upper - 'A'].katakana;
}

std::string_view letter_phones(char letter) {
  const auto upper = static_cast<unsigned char>(static_cast<unsigned char>(letter) & ~0x20U);
  if (upper < 'A' || upper > 'Z') return {};
  return kNames[upper - 'A'].phones;
}

}  // namespace romify::kana
