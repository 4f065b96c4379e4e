#ifndef ROMIFY_ROMAJI_SYLLABLE_INDEX_H_
#define ROMIFY_ROMAJI_SYLLABLE_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "romaji/syllable_table.h"

namespace romify {

// The first row of the syllable table that matches at a position, looked up
// by the first two bytes there instead of tried row by row. Rows of one or
// two phonemes are decided by those two bytes alone; a row of three, which
// stands before the shorter rows that begin like it, is noted beside them
// with the class of the third byte it needs. Where no row matches, the entry
// says what the mapping does then: one space for one byte.
struct SyllableIndex {
  // The bytes that occur in the phonemes column, each a class of its own;
  // class 0 holds every other byte and the end of the string.
  static constexpr std::size_t kMaxClasses = 48;

  // No byte is of this class.
  static constexpr std::uint8_t kNoClass = 0xFF;

  // What a row does: the phonemes it consumes, the syllable text it writes.
  // Eight bytes, so that it is copied in one store, and the parts read back
  // soon after are each found whole in that store.
  struct alignas(8) Match {
    std::uint8_t length = 0;  // 0: no row of this kind
    std::uint8_t syllable_length = 0;
    char syllable[4] = {};
    // For a row of three, the class of the third byte it needs; the entry
    // that holds it tells the first two.
    std::uint8_t third_class = kNoClass;
  };
  // rows[kShorter]: the first row of one or two phonemes, else one space;
  // rows[kLonger]: a row of three before it, if any. The one that matches
  // is picked by its index, without a branch.
  enum RowKind { kShorter = 0, kLonger = 1 };
  struct Entry {
    Match rows[2];
  };

  std::array<std::uint8_t, 256> byte_class{};
  std::size_t class_count = 1;
  Entry entries[kMaxClasses][kMaxClasses];
};

namespace syllable_index_internal {

constexpr std::size_t length(const char* text) {
  std::size_t n = 0;
  while (n < 5 && text[n] != '\0') ++n;
  return n;
}

constexpr SyllableIndex::Match match_of(const SyllableRow& row) {
  SyllableIndex::Match match;
  match.length = static_cast<std::uint8_t>(length(row.phonemes));
  match.syllable_length = static_cast<std::uint8_t>(length(row.syllable));
  for (std::size_t i = 0; i < match.syllable_length; ++i) match.syllable[i] = row.syllable[i];
  return match;
}

}  // namespace syllable_index_internal

constexpr SyllableIndex build_syllable_index(
    const std::array<SyllableRow, kSyllableRowCount>& table) {
  using syllable_index_internal::match_of;
  SyllableIndex index;
  for (auto& entries : index.entries) {
    // Set one by one: g++ 12 does not apply the members' defaults to an
    // array of them in constant evaluation.
    for (auto& entry : entries) entry = SyllableIndex::Entry{};
  }
  for (const SyllableRow& row : table) {
    for (const char c : row.phonemes) {
      auto& cls = index.byte_class[static_cast<unsigned char>(c)];
      if (c != '\0' && cls == 0) cls = static_cast<std::uint8_t>(index.class_count++);
    }
  }
  // Rows in stored order: the first that fits a pair of classes wins.
  for (const SyllableRow& row : table) {
    const SyllableIndex::Match match = match_of(row);
    const auto class_of = [&](std::size_t i) {
      return index.byte_class[static_cast<unsigned char>(row.phonemes[i])];
    };
    for (std::size_t second = 0; second < index.class_count; ++second) {
      SyllableIndex::Entry& entry = index.entries[class_of(0)][second];
      SyllableIndex::Match& shorter = entry.rows[SyllableIndex::kShorter];
      SyllableIndex::Match& longer = entry.rows[SyllableIndex::kLonger];
      if (shorter.length != 0) continue;
      if (match.length == 1 || (match.length == 2 && class_of(1) == second)) {
        shorter = match;
      } else if (match.length == 3 && class_of(1) == second && longer.length == 0) {
        longer = match;
        longer.third_class = class_of(2);
      }
    }
  }
  const SyllableIndex::Match no_row{1, 1, {' '}};
  for (auto& entries : index.entries) {
    for (auto& entry : entries) {
      SyllableIndex::Match& shorter = entry.rows[SyllableIndex::kShorter];
      if (shorter.length == 0) shorter = no_row;
    }
  }
  return index;
}

// The index of syllable_table.
extern const SyllableIndex syllable_index;

}  // namespace romify

#endif  // ROMIFY_ROMAJI_SYLLABLE_INDEX_H_
