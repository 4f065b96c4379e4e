#ifndef ROMIFY_LETTER_TO_SOUND_RULE_MATCHER_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_MATCHER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scan_records.h"

namespace romify {

// Converts English text to its phoneme string, for example "cat, dog" to
// "k&t  d0g ". Letters are A to Z in either case; every other byte is a
// non-letter. Each byte that no rule converts is reported on standard error
// ("Error: Can't find rule for: ...", with the whole padded text, NUL bytes
// included) and skipped. The result is never empty and always ends in a
// space. Any bytes are accepted, NUL included.
std::string english_to_phonemes(std::string_view text);

// english_to_phonemes() that writes nothing: each skipped byte is appended to
// `skipped`, in text order, instead of being reported on standard error. The
// phoneme string is the same.
std::string english_to_phonemes(std::string_view text, std::vector<SkippedByte>& skipped);

// Runs the English rules over the first `length` bytes of `text` and hands
// every rule output to `sink`, in text order. Reports unconvertible bytes on
// standard error as english_to_phonemes() does.
//
// Preconditions: `sink` is not null, and `text` points to at least `length`
// readable bytes (it may be null only when `length` is 0). `context` is
// passed to `sink` as it is, null included.
void text_to_phonemes(const char* text, std::size_t length, void* context, PhonemeSink sink);

// A sink for text_to_phonemes() that appends `output` to the std::string
// that `context` points to. Preconditions: `context` points to a
// std::string, and `output` is a NUL-terminated text.
void append_to_string(void* context, const char* output);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_MATCHER_H_
