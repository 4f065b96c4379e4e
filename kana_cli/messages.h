#ifndef ROMIFY_KANA_CLI_MESSAGES_H_
#define ROMIFY_KANA_CLI_MESSAGES_H_

#include <string>

#include "kana_cli/settings.h"
#include "letter_to_sound/scan_records.h"

namespace romify::kana {

// A byte as the messages and the trace show it: a printable ASCII character
// as itself, a single quote and a backslash escaped (\' and \\), any other
// byte in hex (\x80, \x00).
void append_escaped_byte(std::string& out, unsigned char byte);

// Writes to `err` (an Output, or the stream of a chunk converted ahead of
// its turn) the message for one skipped byte, with the place of its text
// and its own place in that text, counted from 1:
//   romify-kana: line 3, byte 5: no rule for '2'
// Each message is of bounded length, so that their total is linear in the
// text's length whatever the text holds, and takes no allocation.
template <typename Out>
void write_skipped(Out& err, Place place, SkippedByte byte);

// Writes to `err` the message that memory ran out while the text at `place`
// was read or converted:
//   romify-kana: line 7: memory exhausted
// It takes no allocation.
template <typename Out>
void write_out_of_memory(Out& err, Place place);

}  // namespace romify::kana

#endif  // ROMIFY_KANA_CLI_MESSAGES_H_
