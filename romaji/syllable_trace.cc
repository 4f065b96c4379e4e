/*
 * Gathers the steps of scan_syllables in a local vector, passed as context because a capturing
 * lambda cannot become a function pointer.
 */
#include "romaji/syllable_trace.h"

#include "romaji/syllable_scan.h"

namespace romify {

std::vector<SyllableStep> trace_syllables(std::string_view phonemes) {
  std::vector<SyllableStep> steps;
  scan_syllables(
      phonemes,
      [](const SyllableStep& step, void* context) {
        static_cast<std::vector<SyllableStep>*>(context)->push_back(step);
      },
      &steps);
  return steps;
}

}  // namespace romify
