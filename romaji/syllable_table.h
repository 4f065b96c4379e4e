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

// The 68 rows, tried in stored order; the first that matches wins. Where one
// row's phonemes begin with another's, the longer row stands first.
extern const std::array<SyllableRow, kSyllableRowCount> syllable_table;

}  // namespace romify

#endif  // ROMIFY_ROMAJI_SYLLABLE_TABLE_H_
