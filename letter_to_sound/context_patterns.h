#ifndef ROMIFY_LETTER_TO_SOUND_CONTEXT_PATTERNS_H_
#define ROMIFY_LETTER_TO_SOUND_CONTEXT_PATTERNS_H_

#include <cstddef>
#include <string_view>

#include "letter_to_sound/padded_text.h"

namespace romify {

// Context patterns are strings of one-character symbols, each testing the
// character under a cursor and moving the cursor over what it accepted:
//
//   A-Z a-z ' space  exactly that byte
//   #                a whole run of one or more vowel letters
//   :                a whole run of zero or more consonant letters
//   ^                one consonant letter
//   .                one of B D V G J L M N R W Z
//   +                one of E I Y
//   %                (right patterns only) a suffix: ELY, ER, ES, ED, E, ING
//
// A pattern fits when every symbol succeeds; there is no backtracking, so a
// run is always taken whole. Any other symbol is reported on standard error
// and makes the pattern fail. A position outside the padded text holds no
// character: only ":" succeeds there, taking nothing.

// Tests `pattern` backward from `cursor`, the index just before the match
// text, last symbol first: a left pattern reads in text order.
bool left_context_matches(std::string_view pattern, const PaddedText& text, std::ptrdiff_t cursor);

// Tests `pattern` forward from `cursor`, the index just after the match text.
bool right_context_matches(std::string_view pattern, const PaddedText& text, std::size_t cursor);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_CONTEXT_PATTERNS_H_
