/*
 * Pads and upper-cases the caller's text into a local copy, then runs the rule scan over it; the
 * entry points differ in where phonemes and skipped bytes go.
 */
#include "letter_to_sound/rule_matcher.h"

#include <cassert>

#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule_scan.h"

namespace romify {

void append_to_string(void* context, const char* output) {
  assert(context != nullptr && output != nullptr);
  // Rule outputs are a few bytes long: cheaper to copy than to measure first.
  auto& phonemes = *static_cast<std::string*>(context);
  for (; *output != '\0'; ++output) phonemes.push_back(*output);
}

void text_to_phonemes(const char* text, std::size_t length, void* context, PhonemeSink sink) {
  assert(sink != nullptr && (text != nullptr || length == 0));
  // A null `text` with length 0 gives a valid empty view, padded to two spaces.
  const PaddedText padded(std::string_view(text, length));
  convert_padded_text(padded, context, sink);
}

std::string english_to_phonemes(std::string_view text) {
  const PaddedText padded(text);
  // Without a list to fill, skipped bytes are reported on standard error.
  return convert_padded_text(padded, nullptr);
}

std::string english_to_phonemes(std::string_view text, std::vector<SkippedByte>& skipped) {
  const PaddedText padded(text);
  return convert_padded_text(padded, &skipped);
}

}  // namespace romify
