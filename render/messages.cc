#include "render/messages.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#include "text/utf8.h"

namespace romify::render {

namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

void Message::add(std::string_view text) {
  const std::size_t size = std::min(text.size(), sizeof(text_) - size_);
  std::memcpy(text_ + size_, text.data(), size);
  size_ += size;
}

void Message::add_number(std::size_t number) {
  char digits[24];
  add({digits,
       static_cast<std::size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits)});
}

void Message::add_place(Place place, std::string_view program) {
  add(program);
  add(": ");
  add(place.kind);
  add(" ");
  add_number(place.number);
}

void Message::add_escaped_byte(unsigned char byte) {
  if (byte == '\'' || byte == '\\') {
    const char escaped[2] = {'\\', static_cast<char>(byte)};
    add({escaped, 2});
  } else if (byte >= 0x20 && byte < 0x7F) {
    const char plain = static_cast<char>(byte);
    add({&plain, 1});
  } else {
    const char escaped[4] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    add({escaped, 4});
  }
}

void append_escaped_byte(std::string& out, unsigned char byte) {
  Message escaped;
  escaped.add_escaped_byte(byte);
  out += escaped.text();
}

Message skipped_message(Place place, SkippedByte byte, std::string_view program) {
  Message message;
  message.add_place(place, program);
  message.add(", byte ");
  message.add_number(byte.offset + 1);
  message.add(": no rule for '");
  message.add_escaped_byte(byte.value);
  message.add("'\n");
  return message;
}

Message skipped_character_message(Place place, std::size_t offset, std::string_view character,
                                  char32_t code_point, std::string_view program) {
  Message message;
  message.add_place(place, program);
  message.add(", byte ");
  message.add_number(offset + 1);
  message.add(": no rule for '");
  message.add(character);
  message.add("' (U+");
  char digits[8];
  int count = 0;
  for (char32_t rest = code_point; rest != 0 || count < 4; rest >>= 4) {
    digits[count++] = "0123456789ABCDEF"[rest & 0xF];
  }
  while (count > 0) message.add({&digits[--count], 1});
  message.add(")\n");
  return message;
}

Message invalid_byte_message(Place place, text::InvalidByte byte, std::string_view program) {
  Message message;
  message.add_place(place, program);
  message.add(", byte ");
  message.add_number(byte.offset + 1);
  message.add(": not UTF-8 (\\x");
  const char hex[2] = {kHex[byte.value >> 4], kHex[byte.value & 0xF]};
  message.add({hex, 2});
  message.add("), read as U+FFFD\n");
  return message;
}

Message out_of_memory_message(Place place) {
  Message message;
  message.add_place(place);
  message.add(": memory exhausted\n");
  return message;
}

bool SkippedMessages::next(SkippedByte byte, Message& message) {
  if (byte.offset < told_until_) return false;
  char32_t code_point = 0;
  const std::size_t length = utf8_character(text_, byte.offset, code_point);
  if (length == 0) {
    message = skipped_message(place_, byte, program_);
    return true;
  }
  message = skipped_character_message(place_, byte.offset, text_.substr(byte.offset, length),
                                      code_point, program_);
  told_until_ = byte.offset + length;
  return true;
}

std::size_t utf8_character(std::string_view text, std::size_t at, char32_t& code_point) {
  const std::size_t length = text::utf8_multibyte_length(text, at);
  if (length != 0) code_point = text::utf8_code_point(text, at, length);
  return length;
}

}  // namespace romify::render
