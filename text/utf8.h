#ifndef ROMIFY_TEXT_UTF8_H_
#define ROMIFY_TEXT_UTF8_H_

// UTF-8 as every part of romify reads it: a byte that starts no
// well-formed sequence (a stray continuation byte, a lead byte cut short,
// an overlong form, a surrogate, a code point past U+10FFFF) is not UTF-8,
// and each such byte counts as one (the tokens read it as U+FFFD, the
// messages name it, JSON writes "\ufffd").

#include <cstddef>
#include <string_view>

namespace romify::text {

// The length of the well-formed UTF-8 sequence of two or more bytes that
// begins at text[at], or 0 when there is none (for an ASCII byte too). The
// second byte's range depends on the lead byte, which rules out overlong
// forms, surrogates and code points above U+10FFFF.
//   utf8_multibyte_length("é", 0) gives 2; ("\xE3\x81", 0) gives 0.
constexpr std::size_t utf8_multibyte_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  const auto in = [](unsigned char b, unsigned char low, unsigned char high) {
    return b >= low && b <= high;
  };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (in(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (in(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (in(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!in(byte(at + 1), low, high)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!in(byte(at + k), 0x80, 0xBF)) return 0;
  }
  return length;
}

// The code point of the well-formed sequence of `length` bytes (as
// utf8_multibyte_length() gives it) at text[at].
constexpr char32_t utf8_code_point(std::string_view text, std::size_t at, std::size_t length) {
  constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(text[at]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) {
    c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  }
  return c;
}

}  // namespace romify::text

#endif  // ROMIFY_TEXT_UTF8_H_
