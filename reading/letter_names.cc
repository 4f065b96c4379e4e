/*
 * Turns a letter into its name by direct indexing: the letter's distance from 'A' is its place in
 * a constant table, whose order and size are checked at compile time.
 */
#include "reading/letter_names.h"

#include <cstddef>

namespace romify::reading {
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

}  // namespace

std::string_view letter_name(char letter) {
  // Clearing bit 0x20 maps 'a' (0x61) to 'A' (0x41) and leaves capitals alone. No byte but a
  // letter lands in the range: '{' (0x7B) becomes '[' (0x5B), and bytes from 0x80 up keep their
  // top bit.
  const auto upper = static_cast<unsigned char>(static_cast<unsigned char>(letter) & ~0x20U);
  if (upper < 'A' || upper > 'Z') return {};
  return kNames[upper - 'A'].name;
}

}  // namespace romify::reading
