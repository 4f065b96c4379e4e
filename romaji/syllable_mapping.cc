#include "romaji/syllable_mapping.h"

#include <cstddef>

#include "romaji/output_buffer.h"
#include "romaji/syllable_index.h"
#include "romaji/syllable_table.h"

namespace romify {
namespace {

// The length of `row`'s phonemes when they stand at `position`, else 0. A
// row never matches past the end of the string.
std::size_t matched_length(const SyllableRow& row, std::string_view phonemes,
                           std::size_t position) {
  std::size_t n = 0;
  for (; n < sizeof row.phonemes && row.phonemes[n] != '\0'; ++n) {
    if (position + n >= phonemes.size() || phonemes[position + n] != row.phonemes[n]) return 0;
  }
  return n;
}

}  // namespace

std::string phonemes_to_syllables(std::string_view phonemes) {
  // No syllable text is longer than 4 bytes; every row consumes at least one.
  OutputBuffer syllables(4 * phonemes.size());
  std::size_t position = 0;
  while (position < phonemes.size()) {
    const auto first = static_cast<unsigned char>(phonemes[position]);
    std::size_t length = 0;
    for (std::size_t k = 0; k < syllable_index.count[first] && length == 0; ++k) {
      const SyllableRow& row = syllable_table[syllable_index.rows[first][k]];
      length = matched_length(row, phonemes, position);
      if (length != 0) syllables.append(row.syllable, sizeof row.syllable);
    }
    if (length == 0) {
      syllables.push_back(' ');
      length = 1;
    }
    position += length;
  }
  return syllables.str();
}

}  // namespace romify
