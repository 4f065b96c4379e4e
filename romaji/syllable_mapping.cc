#include "romaji/syllable_mapping.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/output_buffer.h"
#include "romaji/internal/syllable_index.h"
#include "romaji/stage_pieces.h"
#include "romaji/syllable_trace.h"

namespace romify {
namespace {

// Greedily from left to right: at each position the first row, in stored
// order, whose phonemes stand there gives its syllable, and the mapping goes
// on after those phonemes. Where no row matches, one byte gives one space.
// The syllable index (internal/syllable_index.h) has found that row for
// every position beforehand, the same row that trying the rows in turn
// finds. Hands each step that begins before `stop` to `visit`, and returns
// the position after the last.
template <typename Visit>
std::size_t map_syllables(std::string_view phonemes, std::size_t stop, Visit visit) {
  const FirstRows first_rows(phonemes);
  std::size_t position = 0;
  while (position < stop) {
    const FirstRow& first = first_rows[position];
    visit(position, first);
    position += first.length;
  }
  return position;
}

// The first row at a position depends on the phonemes there and on the two
// after it.
constexpr std::size_t kLookahead = 2;

}  // namespace

std::size_t syllable_piece(std::string_view phonemes, bool at_end, char*& out) {
  // No syllable is longer than 4 bytes and every step consumes at least one
  // byte; each syllable is copied whole, with its padding.
  static_assert(sizeof(FirstRow::syllable) == 4 && syllable_bound(0) >= 4);
  const std::size_t size = phonemes.size();
  const std::size_t stop = at_end ? size : size - std::min(size, kLookahead);
  char* end = out;
  const std::size_t consumed =
      map_syllables(phonemes, stop, [&](std::size_t, const FirstRow& first) {
        std::memcpy(end, first.syllable, sizeof(first.syllable));
        end += first.syllable_length;
      });
  out = end;
  return consumed;
}

std::string phonemes_to_syllables(std::string_view phonemes) {
  OutputBuffer syllables(syllable_bound(phonemes.size()));
  char* out = syllables.end();
  syllable_piece(phonemes, true, out);
  syllables.set_end(out);
  return syllables.str();
}

std::vector<SyllableStep> trace_syllables(std::string_view phonemes) {
  std::vector<SyllableStep> steps;
  map_syllables(phonemes, phonemes.size(), [&](std::size_t position, const FirstRow& first) {
    steps.push_back({position, position + first.length, first.row()});
  });
  return steps;
}

}  // namespace romify
