#ifndef ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_

#include <cstddef>

#include "common/output_buffer.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule.h"
#include "letter_to_sound/rule_matcher.h"

namespace romify {

// Converts the padded text from index 1 to its terminator with the English
// rules, one rule at each position, and hands every output to `sink`.
void convert_padded_text(const PaddedText& text, void* context, PhonemeSink sink);

// The same, appending the phonemes to `phonemes`, which must have room for
// phoneme_bound() bytes of the text's length.
void convert_padded_text(const PaddedText& text, OutputBuffer& phonemes);

// Applies the first rule of `list` that fits at `position`: its match text
// stands there and both its context patterns fit. Hands the rule's output to
// `sink` and returns the index after the match text. When no rule fits,
// reports the byte on standard error and returns position + 1.
std::size_t apply_first_rule(const PaddedText& text, std::size_t position, const Rule* list,
                             void* context, PhonemeSink sink);

// The sink that english_to_phonemes() converts with: appends the output to
// the OutputBuffer that `context` points to, which must have room for
// phoneme_bound() bytes of the text's length.
void append_to_buffer(void* context, const char* output);
std::size_t phoneme_bound(std::size_t text_length);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_
