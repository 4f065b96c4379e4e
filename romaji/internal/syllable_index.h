#ifndef ROMIFY_ROMAJI_INTERNAL_SYLLABLE_INDEX_H_
#define ROMIFY_ROMAJI_INTERNAL_SYLLABLE_INDEX_H_

// The syllable index finds the first row of the syllable table that matches
// at a position from the phonemes there, instead of trying the 68 rows in
// turn. No row has more than three phonemes, and every row of three stands
// before the shorter rows that begin like it. So the first two phonemes at a
// position name at most two candidates: the first row of one or two phonemes
// that fits them, and a row of three before it, which also needs its third
// phoneme. The index holds both for every pair of phonemes, found by trying
// the rows in stored order when it is built; the candidate it gives is the
// first row that matches, as trying the rows would find. Phonemes that begin
// no row, and the end of the string, fall in one class that no row needs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "romaji/syllable_table.h"

namespace romify {

struct SyllableIndex {
  // Every character of the phonemes column has a class of its own; class 0
  // holds all other bytes and the end of the string.
  static constexpr std::size_t kMaxClasses = 48;
  static constexpr std::uint8_t kNoRow = 0xFF;

  // The candidates for a pair of classes, as places in the table.
  struct Entry {
    std::uint8_t shorter = kNoRow;  // the first row of one or two phonemes
    std::uint8_t longer = kNoRow;   // a row of three before it
    std::uint8_t third_class = 0;   // the class of the third phoneme `longer` needs
  };

  std::array<std::uint8_t, 256> byte_class{};
  std::size_t class_count = 1;
  Entry entries[kMaxClasses][kMaxClasses];
};

extern const SyllableIndex syllable_index;

// The first row of the syllable table whose phonemes stand at `position` of
// `phonemes`, or nullptr where none does.
inline const SyllableRow* first_matching_row(std::string_view phonemes, std::size_t position) {
  const auto class_at = [&](std::size_t i) -> std::uint8_t {
    return i < phonemes.size() ? syllable_index.byte_class[static_cast<unsigned char>(phonemes[i])]
                               : 0;
  };
  const SyllableIndex::Entry& entry =
      syllable_index.entries[class_at(position)][class_at(position + 1)];
  const std::uint8_t row =
      entry.longer != SyllableIndex::kNoRow && class_at(position + 2) == entry.third_class
          ? entry.longer
          : entry.shorter;
  return row != SyllableIndex::kNoRow ? &syllable_table[row] : nullptr;
}

}  // namespace romify

#endif  // ROMIFY_ROMAJI_INTERNAL_SYLLABLE_INDEX_H_
