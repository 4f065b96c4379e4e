#ifndef ROMIFY_ROMAJI_SYLLABLE_TABLE_H_
#define ROMIFY_ROMAJI_SYLLABLE_TABLE_H_

#include <array>
#include <cstddef>

namespace romify {

// One row of the syllable table: a run of phoneme symbols and the Japanese
// syllable text that replaces it, each 1 to 4 characters, padded with NUL.
// Consonants stand bare; romaji assembly adds the vowels after them.
struct SyllableRow {
  char phonemes[5];
  char syllable[5];
};

inline constexpr std::size_t kSyllableRowCount = 68;

// The rows, tried in stored order; the first whose phonemes stand at a
// position gives its syllable there. Where one row's phonemes begin with
// another's, the longer row stands first.
// clang-format off
inline constexpr std::array<SyllableRow, kSyllableRowCount> syllable_table = {{
    // phonemes  syllable    row
    {"@U",      "o^"},      // 1
    {"@",       "a"},       // 2
    {"A",       "a^"},      // 3
    {"&",       "a"},       // 4
    {"V",       "a^"},      // 5
    {"Or",      "oo"},      // 6
    {"O",       "o^"},      // 7
    {"aU",      "au"},      // 8
    {"aI",      "ai"},      // 9
    {"e@",      "e^"},      // 10
    {"eI",      "e^"},      // 11
    {"e",       "e"},       // 12
    {"3",       "a^"},      // 13
    {"ir",      "ia^"},     // 14
    {"i@",      "ia"},      // 15
    {"I@",      "ya"},      // 16
    {"I",       "i"},       // 17
    {"i",       "i^"},      // 18
    {"0r",      "a^"},      // 19
    {"0",       "o"},       // 20
    {"oI",      "oi"},      // 21
    {"U@",      "ue^"},     // 22
    {"U",       "u"},       // 23
    {"u",       "u^"},      // 24
    {"Z@",      "jo"},      // 25
    {"b",       "b"},       // 26
    {"dZe",     "ze"},      // 27
    {"dZ",      "j"},       // 28
    {"d",       "d"},       // 29
    {"DI",      "ti"},      // 30
    {"D",       "z"},       // 31
    {"f",       "f"},       // 32
    {"g",       "g"},       // 33
    {"h",       "h"},       // 34
    {"k&n",     "kan"},     // 35
    {"k&",      "kya"},     // 36
    {"k",       "k"},       // 37
    {"l",       "r"},       // 38
    {"m",       "m"},       // 39
    {"n",       "n"},       // 40
    {"Ng",      "n"},       // 41
    {"N",       "n"},       // 42
    {"p",       "p"},       // 43
    {"r",       "r"},       // 44
    {"sw",      "su"},      // 45
    {"s",       "s"},       // 46
    {"S@",      "sho"},     // 47
    {"S",       "sh"},      // 48
    {"tS",      "ch"},      // 49
    {"ts",      "ts"},      // 50
    {"tti",     "tei"},     // 51
    {"t",       "t"},       // 52
    {"T",       "s"},       // 53
    {"vaI",     "bi"},      // 54
    {"vj",      "vy"},      // 55
    {"vi",      "bi"},      // 56
    {"v",       "v"},       // 57
    {"w3",      "wa^"},     // 58
    {"w",       "u"},       // 59
    {"j0",      "yo"},      // 60
    {"ju",      "yu^"},     // 61
    {"j@",      "yo"},      // 62
    {"j&",      "ya"},      // 63
    {"jV",      "ya"},      // 64
    {"j",       "u"},       // 65
    {"zI",      "ti"},      // 66
    {"z",       "z"},       // 67
    {"Z",       "j"},       // 68
}};
// clang-format on

}  // namespace romify

#endif  // ROMIFY_ROMAJI_SYLLABLE_TABLE_H_
