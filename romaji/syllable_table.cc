// What the syllable table promises, checked when it is compiled.
#include "romaji/syllable_table.h"

#include <cstddef>
#include <string_view>

namespace romify {
namespace {

constexpr std::string_view phonemes_of(const SyllableRow& row) { return row.phonemes; }
constexpr std::string_view syllable_of(const SyllableRow& row) { return row.syllable; }

// Each field holds 1 to 4 characters and ends in NUL, so no row of the 68
// was left out of the table (a missing row would be all NUL); no phonemes
// entry is longer than 3, and each syllable is made of lower-case letters
// and the length mark, which follows a vowel.
constexpr bool fields_are_well_formed(const SyllableRow& row) {
  const std::string_view phonemes = phonemes_of(row);
  const std::string_view syllable = syllable_of(row);
  if (phonemes.empty() || phonemes.size() > 3 || syllable.empty() || syllable.size() > 4) {
    return false;
  }
  for (std::size_t i = 0; i < syllable.size(); ++i) {
    const char c = syllable[i];
    const bool letter = c >= 'a' && c <= 'z';
    const bool length_mark =
        c == '^' && i > 0 &&
        std::string_view("aiueo").find(syllable[i - 1]) != std::string_view::npos;
    if (!letter && !length_mark) return false;
  }
  return true;
}
static_assert([] {
  for (const SyllableRow& row : syllable_table) {
    if (!fields_are_well_formed(row)) return false;
  }
  return true;
}());

// Wherever one row's phonemes begin with another's, the longer row stands
// first: so the first row that matches is also the longest, and no two rows
// have the same phonemes.
static_assert([] {
  for (std::size_t i = 0; i < syllable_table.size(); ++i) {
    for (std::size_t j = i + 1; j < syllable_table.size(); ++j) {
      if (phonemes_of(syllable_table[j]).starts_with(phonemes_of(syllable_table[i]))) return false;
    }
  }
  return true;
}());

}  // namespace
}  // namespace romify
