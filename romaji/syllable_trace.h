#ifndef ROMIFY_ROMAJI_SYLLABLE_TRACE_H_
#define ROMIFY_ROMAJI_SYLLABLE_TRACE_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "syllable_table.h"

namespace romify {

// One step of the syllable mapping.
struct SyllableStep {
  std::size_t begin;  // phonemes[begin, end) consumed
  std::size_t end;
  const SyllableRow* row;  // the row of syllable_table that gave its
                           // syllable; nullptr where no row matches, one
                           // byte is consumed and a space is written
};

// The steps of phonemes_to_syllables(phonemes), in order: the same mapping,
// not a second one. Their syllables, with one space for each step without a
// row, concatenated, are its syllable string. Accepts any string; writes
// nothing.
std::vector<SyllableStep> trace_syllables(std::string_view phonemes);

}  // namespace romify

#endif  // ROMIFY_ROMAJI_SYLLABLE_TRACE_H_
