// Any bytes through romify-kana's JSON strings: the result must be one JSON
// string that a reader accepts, and read back it must give the text, each
// byte that is not part of well-formed UTF-8 replaced by U+FFFD. The reader
// here is written from the JSON and UTF-8 grammars and shares nothing with
// the writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "render/json.h"

using romify::fuzz::require;

namespace {

// The code point of the well-formed UTF-8 sequence at text[at], and its
// length; length 0 when there is none.
struct Decoded {
  char32_t code_point;
  std::size_t length;
};

Decoded decode_utf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return {0, 0};
  }
  if (at + length > text.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < kLeast[length] || surrogate || value > 0x10FFFF) return {0, 0};
  return {value, length};
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one JSON string that fills `json` whole; fails the run on anything
// a JSON reader would refuse.
std::string read_json_string(std::string_view json) {
  require(json.size() >= 2 && json.front() == '"' && json.back() == '"', "a quoted string");
  const std::string_view body = json.substr(1, json.size() - 2);
  std::string text;
  for (std::size_t i = 0; i < body.size();) {
    const auto c = static_cast<unsigned char>(body[i]);
    require(c >= 0x20 && c != '"', "no bare control character or quote");
    if (c == '\\') {
      require(i + 1 < body.size(), "an escape is complete");
      const char kind = body[i + 1];
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meaning = "\"\\/\b\f\n\r\t";
      if (simple.find(kind) != std::string_view::npos) {
        text += meaning[simple.find(kind)];
        i += 2;
        continue;
      }
      require(kind == 'u' && i + 6 <= body.size(), "a \\u escape with four digits");
      char32_t value = 0;
      for (std::size_t k = i + 2; k < i + 6; ++k) {
        require(hex_value(body[k]) >= 0, "hex digits");
        value = value << 4 | static_cast<char32_t>(hex_value(body[k]));
      }
      require(value < 0xD800 || value > 0xDFFF, "no lone surrogate");
      append_utf8(text, value);
      i += 6;
    } else {
      const Decoded decoded = decode_utf8(body, i);
      require(decoded.length > 0, "well-formed UTF-8");
      text.append(body, i, decoded.length);
      i += decoded.length;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string expected;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded decoded = decode_utf8(text, i);
    if (decoded.length == 0) {
      expected += "\xEF\xBF\xBD";
      ++i;
    } else {
      expected.append(text, i, decoded.length);
      i += decoded.length;
    }
  }
  std::string json = "{";
  romify::render::append_json_string(json, text);
  require(json.front() == '{', "appends");
  require(read_json_string(std::string_view(json).substr(1)) == expected,
          "reads back as the text, ill-formed bytes as U+FFFD");
  return 0;
}
