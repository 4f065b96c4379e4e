#ifndef ROMIFY_LETTER_TO_SOUND_RULE_MATCHER_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_MATCHER_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace romify {

// Receives the output of each rule that fires, in text order, also when that
// output is empty. `context` is the caller's, passed through untouched.
using PhonemeSink = void (*)(void* context, const char* output);

// Converts English text to its phoneme string, for example "cat, dog" to
// "k&t  d0g ". Letters are A to Z in either case; every other byte is a
// non-letter. Bytes that no rule converts are reported on standard error
// ("Error: Can't find rule for: ...") and skipped. The result is never empty
// and always ends in a space.
std::string english_to_phonemes(std::string_view text);

// Runs the English rules over the first `length` bytes of `text` and hands
// every rule output to `sink`, in text order. Reports unconvertible bytes on
// standard error as english_to_phonemes() does.
void text_to_phonemes(const char* text, std::size_t length, void* context, PhonemeSink sink);

// A sink for text_to_phonemes() that appends `output` to the std::string
// that `context` points to.
void append_to_string(void* context, const char* output);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_MATCHER_H_
