#include "kana_cli/messages.h"

#include <charconv>

namespace romify::kana {

void append_escaped_byte(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  if (byte == '\'' || byte == '\\') {
    out += '\\';
    out += static_cast<char>(byte);
  } else if (byte >= 0x20 && byte < 0x7F) {
    out += static_cast<char>(byte);
  } else {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

template <typename Out>
void write_skipped(Out& err, Place place, const std::vector<SkippedByte>& skipped) {
  std::string message;
  for (const SkippedByte& byte : skipped) {
    char number[24];
    message = "romify-kana: ";
    message += place.kind;
    message += ' ';
    message.append(number, std::to_chars(number, std::end(number), place.number).ptr);
    message += ", byte ";
    message.append(number, std::to_chars(number, std::end(number), byte.offset + 1).ptr);
    message += ": no rule for '";
    append_escaped_byte(message, byte.value);
    message += "'\n";
    err.write(message);
  }
}

template void write_skipped(Output&, Place, const std::vector<SkippedByte>&);
template void write_skipped(TextBuffer&, Place, const std::vector<SkippedByte>&);

}  // namespace romify::kana
