#ifndef ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_

#include <cstddef>
#include <vector>

#include "common/output_buffer.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule.h"
#include "letter_to_sound/rule_matcher.h"
#include "letter_to_sound/rule_trace.h"

namespace romify {

// The conversions of the padded text from index 1 to its terminator with the
// English rules, one rule at each position. All three are the same scan;
// they differ only in where its steps go.

// Hands every output to `sink` and reports each skipped byte on standard
// error. `sink` is not null.
void convert_padded_text(const PaddedText& text, void* context, PhonemeSink sink);

// Appends the phonemes to `phonemes`, which must have room for
// phoneme_bound() bytes of the text's length. Appends each skipped byte to
// `skipped`, or reports it on standard error where `skipped` is null.
void convert_padded_text(const PaddedText& text, OutputBuffer& phonemes,
                         std::vector<SkippedByte>* skipped);

// Appends every step to `steps`, with offsets in the text that was padded.
void trace_padded_text(const PaddedText& text, std::vector<RuleStep>& steps);

// Applies the first rule of `list` that fits at `position`: its match text
// stands there and both its context patterns fit. Hands the rule's output to
// `sink` and returns the index after the match text. When no rule fits,
// reports the byte on standard error and returns position + 1.
std::size_t apply_first_rule(const PaddedText& text, std::size_t position, const Rule* list,
                             void* context, PhonemeSink sink);

// The most bytes of phonemes that a text of `text_length` bytes can give,
// with room for a whole word copied at the end.
std::size_t phoneme_bound(std::size_t text_length);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_
