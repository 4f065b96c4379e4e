// The syllable table, one row a line, in stored order.
#include "romaji/syllable_table.h"

#include "romaji/syllable_index.h"

namespace romify {
namespace {

// clang-format off
constexpr std::array<SyllableRow, kSyllableRowCount> kSyllableTable = {{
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

// What the table promises, checked when it is compiled.

using syllable_index_internal::length;

constexpr bool begins_with(const char* text, const char* prefix) {
  for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}

// No phonemes entry is empty or longer than 3, and wherever one entry begins
// with another, the longer stands first: so the first row that matches is
// also the longest, and no two entries are equal. No two entries of 3 begin
// alike, as the index needs.
constexpr bool rows_are_well_formed() {
  for (std::size_t i = 0; i < kSyllableRowCount; ++i) {
    const SyllableRow& row = kSyllableTable[i];
    if (length(row.phonemes) == 0 || length(row.phonemes) > 3) return false;
    if (length(row.syllable) == 0 || length(row.syllable) > 4) return false;
    for (std::size_t j = i + 1; j < kSyllableRowCount; ++j) {
      const SyllableRow& later = kSyllableTable[j];
      if (begins_with(later.phonemes, row.phonemes)) return false;
      if (length(row.phonemes) == 3 && length(later.phonemes) == 3 &&
          row.phonemes[0] == later.phonemes[0] && row.phonemes[1] == later.phonemes[1]) {
        return false;
      }
    }
  }
  return true;
}
static_assert(rows_are_well_formed());

constexpr SyllableIndex kSyllableIndex = build_syllable_index(kSyllableTable);
static_assert(kSyllableIndex.class_count <= SyllableIndex::kMaxClasses);

}  // namespace

constinit const std::array<SyllableRow, kSyllableRowCount> syllable_table = kSyllableTable;
constinit const SyllableIndex syllable_index = kSyllableIndex;

}  // namespace romify
