#include "test_support/reference_syllable_mapping.h"

#include <cstddef>
#include <cstring>

#include "romaji/syllable_table.h"

namespace romify::test_support {
namespace {

// Whether every phoneme of `row` stands at `position`. Past the end of the
// string there is no character, so a row that would reach beyond it does not
// match.
bool row_matches(const SyllableRow& row, std::string_view phonemes, std::size_t position) {
  const std::size_t length = strnlen(row.phonemes, sizeof row.phonemes);
  for (std::size_t k = 0; k < length; ++k) {
    if (position + k >= phonemes.size() || phonemes[position + k] != row.phonemes[k]) return false;
  }
  return true;
}

}  // namespace

std::string reference_phonemes_to_syllables(std::string_view phonemes) {
  std::string syllables;
  std::size_t position = 0;
  while (position < phonemes.size()) {
    const SyllableRow* found = nullptr;
    for (const SyllableRow& row : syllable_table) {
      if (row_matches(row, phonemes, position)) {
        found = &row;
        break;
      }
    }
    if (found != nullptr) {
      syllables.append(found->syllable, strnlen(found->syllable, sizeof found->syllable));
      position += strnlen(found->phonemes, sizeof found->phonemes);
    } else {
      syllables += ' ';
      position += 1;
    }
  }
  return syllables;
}

}  // namespace romify::test_support
