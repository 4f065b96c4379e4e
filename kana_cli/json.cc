#include "kana_cli/json.h"

#include <cstddef>

namespace romify::kana_cli {
namespace {

bool in(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence of two or more bytes that
// begins text[i], or 0 when there is none. The second byte's range depends
// on the lead byte, which rules out overlong forms, surrogates and code
// points above U+10FFFF.
std::size_t multibyte_length(std::string_view text, std::size_t i) {
  // Past the end this gives 0, which lies in none of the ranges below, so a truncated sequence
  // fails without a read out of bounds.
  const auto byte = [&](std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
  };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (in(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (in(lead, 0xE0, 0xEF)) {
    length = 3;
    // After E0, a second byte below A0 would encode less than U+0800, which fits in two bytes;
    // after ED, one above 9F would be a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (in(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!in(byte(i + 1), low, high)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!in(byte(i + k), 0x80, 0xBF)) return 0;
  }
  return length;
}

void append_escape(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  append_json_chars(out, text);
  out += '"';
}

std::size_t json_piece_end(std::string_view text, std::size_t begin, std::size_t size) {
  // `size` is a minimum, not a cap: with E3 82 AD and size 1, the end moves from 1 to 3.
  std::size_t end = begin + size < text.size() ? begin + size : text.size();
  while (end < text.size() && in(static_cast<unsigned char>(text[end]), 0x80, 0xBF)) ++end;
  return end;
}

void append_json_chars(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const std::size_t length = multibyte_length(text, i);
      if (length == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
    } else if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\') {
      append_escape(out, byte);
      ++i;
    } else {
      out += static_cast<char>(byte);
      ++i;
    }
  }
}

}  // namespace romify::kana_cli
