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

// The program that the messages name, unless they are given another.
inline constexpr std::string_view kProgram = "romify-kana";

// A message put together in a buffer of its own, on the stack, so that it
// takes no allocation: the longest, with a place kind of a file's name (at
// most PATH_MAX) and numbers of twenty digits, fits.
class Message {
 public:
  void add(std::string_view text);
  void add_number(std::size_t number);
  // "romify-kana: line 3", the program and the place of a text.
  void add_place(Place place, std::string_view program = kProgram);
  // As append_escaped_byte() writes it.
  void add_escaped_byte(unsigned char byte);
  std::string_view text() const { return {text_, size_}; }

 private:
  char text_[4352];
  std::size_t size_ = 0;
};

// The messages, each of bounded length, so that their total is linear in
// the text's length whatever the text holds, with the place of the text
// and the byte's place in it, counted from 1. One skipped byte:
//   romify-kana: line 3, byte 5: no rule for '2'
Message skipped_message(Place place, SkippedByte byte, std::string_view program = kProgram);
// A character of the text beyond ASCII, well-formed UTF-8, whose bytes no
// rule reads, with the place of its first byte and its code point:
//   romify-kana: line 1, byte 4: no rule for 'é' (U+00E9)
Message skipped_character_message(Place place, std::size_t offset, std::string_view character,
                                  char32_t code_point, std::string_view program = kProgram);
// A byte of the loanword reading's text that is not UTF-8, which is read as
// U+FFFD:
//   romify-kana: line 1, byte 7: not UTF-8 (\xff), read as U+FFFD
Message invalid_byte_message(Place place, text::InvalidByte byte,
                             std::string_view program = kProgram);
// Memory ran out while the text at `place` was read or converted:
//   romify-kana: line 7: memory exhausted
Message out_of_memory_message(Place place);

// The messages of a text's skipped bytes, told as they are found, in order:
// one for a character of well-formed UTF-8, all of whose bytes are skipped,
// as the character (skipped_character_message()); one for any other byte
// (skipped_message()).
class SkippedMessages {
 public:
  SkippedMessages(std::string_view text, Place place, std::string_view program = kProgram)
      : text_(text), place_(place), program_(program) {}
  // The message for the next skipped byte into `message`; false for a byte
  // of a character told of already.
  bool next(SkippedByte byte, Message& message);

 private:
  std::string_view text_;
  Place place_;
  std::string_view program_;
  std::size_t told_until_ = 0;  // the bytes before this were told of
};

// A byte as the messages and the trace show it: a printable ASCII character
// as itself, a single quote and a backslash escaped (\' and \\), any other
// byte in hex (\x80, \x00).
void append_escaped_byte(std::string& out, unsigned char byte);

// Writes invalid_byte_message() to `err` (an Output, or the stream of a
// chunk converted ahead of its turn).
template <typename Out>
void write_invalid_byte(Out& err, Place place, text::InvalidByte byte) {
  err.write(invalid_byte_message(place, byte).text());
}

// The length of the well-formed UTF-8 sequence of more than one byte that
// starts at `at`, and its code point; 0 for any other byte (ASCII, a byte
// that starts no well-formed sequence).
std::size_t utf8_character(std::string_view text, std::size_t at, char32_t& code_point);

// Writes out_of_memory_message() to `err`, taking no allocation.
template <typename Out>
void write_out_of_memory(Out& err, Place place) {
  err.write(out_of_memory_message(place).text());
}

}  // namespace romify::render

#endif  // ROMIFY_RENDER_MESSAGES_H_
