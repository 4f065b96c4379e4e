#ifndef ROMIFY_ROMAJI_SYLLABLE_INDEX_H_
#define ROMIFY_ROMAJI_SYLLABLE_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "romaji/syllable_table.h"

namespace romify {

// The rows of the syllable table grouped by the first byte of their
// phonemes, each group in stored order: a row can only match where its first
// byte stands, so trying a group gives the same first match as trying all
// rows.
struct SyllableIndex {
  static constexpr std::size_t kMaxRowsPerByte = 8;
  std::uint8_t count[256];
  std::uint8_t rows[256][kMaxRowsPerByte];
};

constexpr SyllableIndex build_syllable_index(
    const std::array<SyllableRow, kSyllableRowCount>& table) {
  SyllableIndex index{};
  for (std::size_t row = 0; row < table.size(); ++row) {
    const auto first = static_cast<unsigned char>(table[row].phonemes[0]);
    // Fails to compile when a group outgrows its room.
    index.rows[first][index.count[first]++] = static_cast<std::uint8_t>(row);
  }
  return index;
}

// The index of syllable_table.
extern const SyllableIndex syllable_index;

}  // namespace romify

#endif  // ROMIFY_ROMAJI_SYLLABLE_INDEX_H_
