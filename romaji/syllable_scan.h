#ifndef ROMIFY_ROMAJI_SYLLABLE_SCAN_H_
#define ROMIFY_ROMAJI_SYLLABLE_SCAN_H_

#include <string_view>

#include "romaji/syllable_trace.h"

namespace romify {

// Receives the steps of the syllable mapping one by one, in order.
using SyllableStepSink = void (*)(const SyllableStep& step, void* context);

// The syllable mapping of `phonemes`, which phonemes_to_syllables and
// trace_syllables both run: hands each step to `sink`, with `context`.
void scan_syllables(std::string_view phonemes, SyllableStepSink sink, void* context);

}  // namespace romify

#endif  // ROMIFY_ROMAJI_SYLLABLE_SCAN_H_
