#include "letter_to_sound/rule_matcher.h"

#include "common/output_buffer.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule_scan.h"

namespace romify {

void append_to_string(void* context, const char* output) {
  // Rule outputs are a few bytes long: cheaper to copy than to measure first.
  auto& phonemes = *static_cast<std::string*>(context);
  for (; *output != '\0'; ++output) phonemes.push_back(*output);
}

void text_to_phonemes(const char* text, std::size_t length, void* context, PhonemeSink sink) {
  const PaddedText padded(std::string_view(text, length));
  convert_padded_text(padded, context, sink);
}

// Collects the phonemes in a buffer of known size rather than in the string
// itself, which would check its capacity at every rule.
std::string english_to_phonemes(std::string_view text) {
  OutputBuffer phonemes(phoneme_bound(text.size()));
  const PaddedText padded(text);
  convert_padded_text(padded, phonemes);
  return phonemes.str();
}

}  // namespace romify
