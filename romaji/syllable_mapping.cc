#include "romaji/syllable_mapping.h"

#include <cstddef>
#include <string>

#include "common/output_buffer.h"
#include "romaji/internal/syllable_index.h"
#include "romaji/syllable_scan.h"

namespace romify {

// Greedily from left to right: at each position the first row, in stored
// order, whose phonemes stand there gives its syllable, and the mapping goes
// on after those phonemes. Where no row matches, one byte gives one space.
// The syllable index finds that first row.
void scan_syllables(std::string_view phonemes, SyllableStepSink sink, void* context) {
  for (std::size_t position = 0; position < phonemes.size();) {
    const SyllableRow* row = first_matching_row(phonemes, position);
    const std::size_t length = row != nullptr ? std::string_view(row->phonemes).size() : 1;
    sink({position, position + length, row}, context);
    position += length;
  }
}

std::string phonemes_to_syllables(std::string_view phonemes) {
  // No syllable is longer than 4 bytes and every step consumes at least one
  // byte; each syllable is copied whole, with its padding.
  OutputBuffer syllables(4 * phonemes.size() + sizeof(SyllableRow::syllable));
  scan_syllables(
      phonemes,
      [](const SyllableStep& step, void* context) {
        auto& out = *static_cast<OutputBuffer*>(context);
        if (step.row == nullptr) {
          out.push_back(' ');
        } else {
          out.append_word(step.row->syllable, std::string_view(step.row->syllable).size());
        }
      },
      &syllables);
  return syllables.str();
}

}  // namespace romify
