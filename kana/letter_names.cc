#include "kana/letter_names.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace romify::kana {
namespace {

struct LetterName {
  char letter;
  std::string_view name;
};

// clang-format off
constexpr LetterName kNames[] = {
    {'A', "エー"},
    {'B', "ビー"},
    {'C', "シー"},
    {'D', "ディー"},
    {'E', "イー"},
    {'F', "エフ"},
    {'G', "ジー"},
    {'H', "エイチ"},
    {'I', "アイ"},
    {'J', "ジェー"},
    {'K', "ケー"},
    {'L', "エル"},
    {'M', "エム"},
    {'N', "エヌ"},
    {'O', "オー"},
    {'P', "ピー"},
    {'Q', "キュー"},
    {'R', "アール"},
    {'S', "エス"},
    {'T', "ティー"},
    {'U', "ユー"},
    {'V', "ブイ"},
    {'W', "ダブリュー"},
    {'X', "エックス"},
    {'Y', "ワイ"},
    {'Z', "ゼット"},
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
  return kNames[upper - 'A'].name;
}

}  // namespace romify::kana
