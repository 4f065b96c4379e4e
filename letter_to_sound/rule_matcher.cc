#include "letter_to_sound/rule_matcher.h"

#include <cassert>

#include "common/output_buffer.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule_scan.h"

namespace romify {
namespace {

// Collects the phonemes in a buffer of known size rather than in the string
// itself, which would check its capacity at every rule.
std::string convert(std::string_view text, std::vector<SkippedByte>* skipped) {
  OutputBuffer phonemes(phoneme_bound(text.size()));
  const PaddedText padded(text);
  convert_padded_text(padded, phonemes, skipped);
  return phonemes.str();
}

}  // namespace

void append_to_string(void* context, const char* output) {
  assert(context != nullptr && output != nullptr);
  // Rule outputs are a few bytes long: cheaper to copy than to measure first.
  auto& phonemes = *static_cast<std::string*>(context);
  for (; *output != '\0'; ++output) phonemes.push_back(*output);
}

void text_to_phonemes(const char* text, std::size_t length, void* context, PhonemeSink sink) {
  assert(sink != nullptr && (text != nullptr || length == 0));
  const PaddedText padded(std::string_view(text, length));
  convert_padded_text(padded, context, sink);
}

std::string english_to_phonemes(std::string_view text) { return convert(text, nullptr); }

std::string english_to_phonemes(std::string_view text, std::vector<SkippedByte>& skipped) {
  return convert(text, &skipped);
}

}  // namespace romify
