#ifndef ROMIFY_ROMAJI_INTERNAL_SYLLABLE_INDEX_H_
#define ROMIFY_ROMAJI_INTERNAL_SYLLABLE_INDEX_H_

// The syllable index finds the first row of the syllable table that matches
// at a position from the phonemes there, instead of trying the 68 rows in
// turn. No row has more than three phonemes, and every row of three stands
// before the shorter rows that begin like it. So the first two phonemes at a
// position name at most two candidates: the first row of one or two phonemes
// that fits them, and a row of three before it, which also needs its third
// phoneme. The index holds both for every pair of phonemes, found by trying
// the rows in stored order when it is built, so the candidate it gives is
// the row that trying the rows would find. Phonemes that begin no row, and
// the end of the string, fall in one class that no row needs. Since the
// first row at a position depends on nothing before it, FirstRows looks it
// up for every position in one pass, ahead of the mapping, which then only
// goes from one step to the next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/scratch_array.h"
#include "romaji/syllable_table.h"

namespace romify {

// What the first row at a position gives, or, where no row matches, one
// space for one byte.
struct alignas(8) FirstRow {
  static constexpr std::uint8_t kNoRow = 0xFF;

  std::uint8_t length = 1;  // the phonemes it consumes
  std::uint8_t syllable_length = 1;
  char syllable[4] = {' '};
  std::uint8_t place = kNoRow;  // the row's place in the table
  // For a row of three, the class of the third phoneme it needs; no byte,
  // nor the end of the string, is of class kNoClass.
  static constexpr std::uint8_t kNoClass = 0xFF;
  std::uint8_t third_class = kNoClass;

  const SyllableRow* row() const { return place != kNoRow ? &syllable_table[place] : nullptr; }
};

struct SyllableIndex {
  // Every character of the phonemes column has a class of its own; class 0
  // holds all other bytes and the end of the string.
  static constexpr std::size_t kMaxClasses = 48;

  // The candidates for a pair of classes: [0] the first row of one or two
  // phonemes that fits, or no row; [1] a row of three before it, if any.
  struct Entry {
    FirstRow rows[2];
  };

  std::array<std::uint8_t, 256> byte_class{};
  std::size_t class_count = 1;
  Entry entries[kMaxClasses][kMaxClasses];
};

extern const SyllableIndex syllable_index;

// The first row at every position of a phoneme string.
class FirstRows {
 public:
  explicit FirstRows(std::string_view phonemes) : rows_(phonemes.size()) {
    const std::size_t n = phonemes.size();
    const auto class_at = [&](std::size_t i) -> std::uint8_t {
      return i < n ? syllable_index.byte_class[static_cast<unsigned char>(phonemes[i])] : 0;
    };
    std::uint8_t first = class_at(0);
    std::uint8_t second = class_at(1);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t third = class_at(i + 2);
      const SyllableIndex::Entry& entry = syllable_index.entries[first][second];
      rows_[i] = entry.rows[entry.rows[1].third_class == third ? 1 : 0];
      first = second;
      second = third;
    }
  }

  const FirstRow& operator[](std::size_t position) const { return rows_[position]; }

 private:
  // A slice of a long text's phonemes (pipeline/line_conversion.h) fits.
  ScratchArray<FirstRow, 260> rows_;
};

}  // namespace romify

#endif  // ROMIFY_ROMAJI_INTERNAL_SYLLABLE_INDEX_H_
