#ifndef ROMIFY_RENDER_MESSAGES_H_
#define ROMIFY_RENDER_MESSAGES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "batch/place.h"
#include "letter_to_sound/scan_records.h"
#include "text/tokens.h"

namespace romify::render {

using batch::Place;

// A message put together in a buffer of its own, on the stack, so that it
// takes no allocation: the longest, with a place kind of a file's name (at
// most PATH_MAX) and numbers of twenty digits, fits.
class Message {
 public:
  void add(std::string_view text);
  void add_number(std::size_t number);
  // "romify-kana: line 3", the place of a text.
  void add_place(Place place);
  // As append_escaped_byte() writes it.
  void add_escaped_byte(unsigned char byte);
  std::string_view text() const { return {text_, size_}; }

 private:
  char text_[4352];
  std::size_t size_ = 0;
};

// The messages that the write_ functions below write, each of bounded
// length.
Message skipped_message(Place place, SkippedByte byte);
Message skipped_character_message(Place place, std::size_t offset, std::string_view character,
                                  char32_t code_point);
Message invalid_byte_message(Place place, text::InvalidByte byte);
Message out_of_memory_message(Place place);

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
void write_skipped(Out& err, Place place, SkippedByte byte) {
  err.write(skipped_message(place, byte).text());
}

// The message for a character of the text beyond ASCII, well-formed UTF-8,
// whose bytes no rule reads: one message for the character, with the place
// of its first byte, the character itself and its code point:
//   romify-kana: line 1, byte 4: no rule for 'é' (U+00E9)
template <typename Out>
void write_skipped_character(Out& err, Place place, std::size_t offset, std::string_view character,
                             char32_t code_point) {
  err.write(skipped_character_message(place, offset, character, code_point).text());
}

// The message for a byte of the loanword reading's text that is not UTF-8,
// which is read as U+FFFD:
//   romify-kana: line 1, byte 7: not UTF-8 (\xff), read as U+FFFD
template <typename Out>
void write_invalid_byte(Out& err, Place place, text::InvalidByte byte) {
  err.write(invalid_byte_message(place, byte).text());
}

// The length of the well-formed UTF-8 sequence of more than one byte that
// starts at `at`, and its code point; 0 for any other byte (ASCII, a byte
// that starts no well-formed sequence).
std::size_t utf8_character(std::string_view text, std::size_t at, char32_t& code_point);

// Writes to `err` the message that memory ran out while the text at `place`
// was read or converted:
//   romify-kana: line 7: memory exhausted
// It takes no allocation.
template <typename Out>
void write_out_of_memory(Out& err, Place place) {
  err.write(out_of_memory_message(place).text());
}

}  // namespace romify::render

#endif  // ROMIFY_RENDER_MESSAGES_H_
