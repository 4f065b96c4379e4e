#include "render/json.h"

#include <charconv>
#include <cstddef>
#include <iterator>

#include "text/utf8.h"

namespace romify::render {
namespace {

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
  std::size_t end = begin + size < text.size() ? begin + size : text.size();
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}

void append_json_chars(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const std::size_t length = text::utf8_multibyte_length(text, i);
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

void append_number(std::string& out, std::size_t number) {
  char digits[24];
  out.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

void append_member(std::string& out, std::string_view name, std::string_view text) {
  out += ",\"";
  out += name;
  out += "\":";
  append_json_string(out, text);
}

void append_byte_json(std::string& out, std::size_t offset, unsigned char byte) {
  out += "{\"offset\":";
  append_number(out, offset);
  out += ",\"byte\":";
  append_number(out, byte);
  out += '}';
}

}  // namespace romify::render
