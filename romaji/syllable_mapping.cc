#include "romaji/syllable_mapping.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/output_buffer.h"
#include "romaji/internal/syllable_index.h"
#include "romaji/syllable_trace.h"

namespace romify {
namespace {

// Greedily from left to right: at each position the first row, in stored
// order, whose phonemes stand there gives its syllable, and the mapping goes
// on after those phonemes. Where no row matches, one byte gives one space.
// The syllable index (internal/syllable_index.h) has found that row for
// every position beforehand, the same row that trying the rows in turn
// finds. Hands each step to `visit`.
template <typename Visit>
void map_syllables(std::string_view phonemes, Visit visit) {
  const FirstRows first_rows(phonemes);
  for (std::size_t position = 0; position < phonemes.size();) {
    const FirstRow& first = first_rows[position];
    visit(position, first);
    position += first.length;
  }
}

}  // namespace

std::string phonemes_to_syllables(std::string_view phonemes) {
  // No syllable is longer than 4 bytes and every step consumes at least one
  // byte; each syllable is copied whole, with its padding.
  OutputBuffer syllables(4 * phonemes.size() + sizeof(FirstRow::syllable));
  char* out = syllables.end();
  map_syllables(phonemes, [&](std::size_t, const FirstRow& first) {
    std::memcpy(out, first.syllable, sizeof(first.syllable));
    out += first.syllable_length;
  });
  syllables.set_end(out);
  return syllables.str();
}

std::vector<SyllableStep> trace_syllables(std::string_view phonemes) {
  std::vector<SyllableStep> steps;
  map_syllables(phonemes, [&](std::size_t position, const FirstRow& first) {
    steps.push_back({position, position + first.length, first.row()});
  });
  return steps;
}

}  // namespace romify
