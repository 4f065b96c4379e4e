#include "romaji/syllable_mapping.h"

#include <cstddef>

#include "common/output_buffer.h"
#include "romaji/syllable_index.h"

namespace romify {
namespace {

// The class of the byte at `position`; past the end, class 0, which no row
// needs.
std::size_t class_at(std::string_view phonemes, std::size_t position) {
  return position < phonemes.size()
             ? syllable_index.byte_class[static_cast<unsigned char>(phonemes[position])]
             : 0;
}

// What the first row that matches at `position` does; its length is 0 when
// no row matches.
const SyllableIndex::Match& first_match(std::string_view phonemes, std::size_t position) {
  const SyllableIndex::Entry& entry =
      syllable_index.entries[class_at(phonemes, position)][class_at(phonemes, position + 1)];
  if (entry.longer.length != 0 && position + 2 < phonemes.size() &&
      phonemes[position + 2] == entry.longer_third) {
    return entry.longer;
  }
  return entry.shorter;
}

}  // namespace

std::string phonemes_to_syllables(std::string_view phonemes) {
  // No syllable text is longer than 4 bytes and every row consumes at least
  // one, with room for the last word copied whole.
  OutputBuffer syllables(4 * phonemes.size() + sizeof(SyllableIndex::Match::syllable));
  std::size_t position = 0;
  while (position < phonemes.size()) {
    const SyllableIndex::Match& match = first_match(phonemes, position);
    if (match.length == 0) {
      syllables.push_back(' ');
      ++position;
    } else {
      syllables.append_word(match.syllable, match.syllable_length);
      position += match.length;
    }
  }
  return syllables.str();
}

}  // namespace romify
