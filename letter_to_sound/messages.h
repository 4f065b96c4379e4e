#ifndef ROMIFY_LETTER_TO_SOUND_MESSAGES_H_
#define ROMIFY_LETTER_TO_SOUND_MESSAGES_H_

#include <string_view>

namespace romify {

// The letter-to-sound messages, written to standard error where the problem
// arises. None of them stops a conversion.

// No rule converts `byte` of `padded_text` (the whole padded text, both pads
// included, written byte for byte, NUL bytes too); the byte is skipped.
void report_no_rule(char byte, std::string_view padded_text);

// A context pattern holds a symbol that means nothing; the pattern fails.
void report_bad_left_symbol(char symbol);
void report_bad_right_symbol(char symbol);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_MESSAGES_H_
