#include "romaji/syllable_mapping.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/output_buffer.h"
#include "common/scratch_array.h"
#include "romaji/syllable_index.h"

namespace romify {
namespace {

using Match = SyllableIndex::Match;
using Matches = ScratchArray<Match, 64>;

// Notes, for every position, what the first row that matches there does,
// whether or not the mapping will stop there. Positions do not depend on
// each other, so this pass runs at the speed of its look-ups; the walk that
// follows only has to chain the lengths.
void find_matches(std::string_view phonemes, Match* matches) {
  const std::size_t n = phonemes.size();
  // Past the end, class 0, which no row needs.
  const auto class_at = [&](std::size_t i) -> std::uint8_t {
    return i < n ? syllable_index.byte_class[static_cast<unsigned char>(phonemes[i])] : 0;
  };
  std::uint8_t first = class_at(0);
  std::uint8_t second = class_at(1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t third = class_at(i + 2);
    const SyllableIndex::Entry& entry = syllable_index.entries[first][second];
    const bool longer = entry.rows[SyllableIndex::kLonger].third_class == third;
    // Copied whole, in one store.
    std::memcpy(&matches[i], &entry.rows[longer], sizeof(Match));
    first = second;
    second = third;
  }
}

}  // namespace

std::string phonemes_to_syllables(std::string_view phonemes) {
  Matches matches(phonemes.size());
  find_matches(phonemes, &matches[0]);
  // No syllable text is longer than 4 bytes and every row consumes at least
  // one, with room for the last word copied whole.
  OutputBuffer syllables(4 * phonemes.size() + sizeof(Match::syllable));
  char* out = syllables.end();
  const Match* const first = &matches[0];
  for (std::size_t position = 0; position < phonemes.size();) {
    const Match match = first[position];
    std::memcpy(out, match.syllable, sizeof(match.syllable));
    out += match.syllable_length;
    position += match.length;
  }
  syllables.set_end(out);
  return syllables.str();
}

}  // namespace romify
