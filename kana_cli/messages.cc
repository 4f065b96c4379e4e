#include "kana_cli/messages.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "kana_cli/chunk_output.h"
#include "kana_cli/output.h"

namespace romify::kana_cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// A message put together in a buffer of its own, on the stack.
class Message {
 public:
  void add(std::string_view text) {
    // Text past the room left is cut off, so the copy stays inside text_ and size_ never exceeds
    // its size.
    const std::size_t size = std::min(text.size(), sizeof(text_) - size_);
    std::memcpy(text_ + size_, text.data(), size);
    size_ += size;
  }
  void add_number(std::size_t number) {
    char digits[24];
    add({digits,
         static_cast<std::size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits)});
  }
  void add_place(Place place) {
    add("romify-kana: ");
    add(place.kind);
    add(" ");
    add_number(place.number);
  }
  void add_escaped_byte(unsigned char byte) {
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
  std::string_view text() const { return {text_, size_}; }

 private:
  // The longest message, with a place kind of a file's name (at most
  // PATH_MAX) and numbers of twenty digits, is under this.
  char text_[4352];
  std::size_t size_ = 0;
};

}  // namespace

void append_escaped_byte(std::string& out, unsigned char byte) {
  Message escaped;
  escaped.add_escaped_byte(byte);
  out += escaped.text();
}

template <typename Out>
void write_skipped(Out& err, Place place, SkippedByte byte) {
  Message message;
  message.add_place(place);
  message.add(", byte ");
  message.add_number(byte.offset + 1);
  message.add(": no rule for '");
  message.add_escaped_byte(byte.value);
  message.add("'\n");
  err.write(message.text());
}

template <typename Out>
void write_skipped_character(Out& err, Place place, std::size_t offset, std::string_view character,
                             char32_t code_point) {
  Message message;
  message.add_place(place);
  message.add(", byte ");
  message.add_number(offset + 1);
  message.add(": no rule for '");
  message.add(character);
  message.add("' (U+");
  char digits[8];
  int count = 0;
  // Digits come lowest first, at least four, and the next loop reverses them: 0xE9 is stored as 9,
  // E, 0, 0 and printed as 00E9. A 32-bit value has at most eight, so the array suffices.
  for (char32_t rest = code_point; rest != 0 || count < 4; rest >>= 4) {
    digits[count++] = "0123456789ABCDEF"[rest & 0xF];
  }
  while (count > 0) message.add({&digits[--count], 1});
  message.add(")\n");
  err.write(message.text());
}

// `at` must be inside `text`, as the lead byte is read unchecked. `code_point` is set only on
// success.
std::size_t utf8_character(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t value = 0;
  // The lead byte fixes the length and gives the top bits. 0xC0 and 0xC1 are left out, as they
  // could start only overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast is indexed by length: E0 80 80 decodes to 0, under the 0x800 that three bytes need, and
  // is refused.
  if (value < kLeast[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    return 0;
  }
  code_point = value;
  return length;
}

template <typename Out>
void write_out_of_memory(Out& err, Place place) {
  Message message;
  message.add_place(place);
  message.add(": memory exhausted\n");
  err.write(message.text());
}

// The header only declares these templates, so each `Out` type a caller uses must be instantiated
// here, or linking fails.
template void write_skipped(Output&, Place, SkippedByte);
template void write_skipped(ChunkStream&, Place, SkippedByte);
template void write_out_of_memory(Output&, Place);
template void write_skipped_character(Output&, Place, std::size_t, std::string_view, char32_t);
template void write_skipped_character(ChunkStream&, Place, std::size_t, std::string_view, char32_t);

}  // namespace romify::kana_cli
