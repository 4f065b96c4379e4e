#ifndef ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_

#include <cstddef>
#include <string>
#include <vector>

#include "common/output_buffer.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule.h"
#include "letter_to_sound/rule_trace.h"
#include "letter_to_sound/scan_records.h"

namespace romify {

// The conversions of a padded text with the English rules. All of them are
// the same scan; they differ only in where its steps go.

// The phoneme string. Each skipped byte is appended to `skipped`, or
// reported on standard error where `skipped` is null.
std::string convert_padded_text(const PaddedText& text, std::vector<SkippedByte>* skipped);

// Hands every rule output to `sink`, which is not null, and reports each
// skipped byte on standard error.
void convert_padded_text(const PaddedText& text, void* context, PhonemeSink sink);

// Every step, with offsets in the text that was padded. Writes nothing.
std::vector<RuleStep> trace_padded_text(const PaddedText& text);

// Receives a byte that no rule converts; `context` is the caller's.
using SkippedSink = void (*)(void* context, SkippedByte byte);
// Receives a step of the conversion; `context` is the caller's.
using StepSink = void (*)(void* context, const RuleStep& step);

// The room that the phoneme string of `text` may take: the bound of the
// OutputBuffer that convert_padded_text() writes into.
std::size_t phoneme_bound(const PaddedText& text);

// The phoneme string, appended to `phonemes`, which has room for
// phoneme_bound(text) more bytes; each skipped byte goes to `skipped` as it
// is found, in text order, unless `skipped` is null. Writes nothing else:
// for a long text, the phonemes take no copy and the skipped bytes no list.
void convert_padded_text(const PaddedText& text, OutputBuffer& phonemes, void* context,
                         SkippedSink skipped);

// Each step, as trace_padded_text() gives them, to `sink` as it is taken,
// so that a long text's trace is never held whole. Writes nothing else.
void trace_padded_text(const PaddedText& text, void* context, StepSink sink);

// Where `rule` fits at `position` of the text, the index after its match
// text; elsewhere 0. Its left pattern is tested only once its match text is
// found, and its right pattern only once the left one fits.
std::size_t fitting_end(const Rule& rule, const PaddedText& text, std::size_t position);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_SCAN_H_
