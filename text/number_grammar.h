#ifndef ROMIFY_TEXT_NUMBER_GRAMMAR_H_
#define ROMIFY_TEXT_NUMBER_GRAMMAR_H_

// What a number token is, in one place for the tokenizer, which meets it in
// the folded characters of its input, and for number_words(), which meets
// it in a token's text:
//
//   number   = [sign] digits [groups] [fraction] [suffix]
//   groups   = ("," 3 digits)+     after 1 to 3 digits, the first no 0; a
//                                  group is taken only when no digit follows
//   fraction = "." digits          taken only when a digit follows the "."
//   suffix   = "%"                 with no sign
//            | "st" "nd" "rd" "th" with no sign and no fraction, the one
//                                  English writes for the number (1st 2nd
//                                  3rd 4th 11th 12th 13th 21st), any case,
//                                  with no leading 0 but in "0th", and no
//                                  letter or digit after it
//            | "s"                 a decade, with no sign, groups nor
//                                  fraction: 10s to 90s, and the years 1100s
//                                  to 2090s; no letter or digit after it
//
// The sign ($ £ € ¥) is for the caller to take before; it only rules
// suffixes out.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace romify::text {

enum class NumberSuffix : std::uint8_t { kNone, kPercent, kOrdinal, kDecade };

struct NumberShape {
  std::size_t digits = 0;     // of the whole part, separators left out
  bool grouped = false;       // with thousands separators
  bool leading_zero = false;  // two or more digits, the first 0
  std::size_t fraction = 0;   // digits after the point; 0 with no point
  NumberSuffix suffix = NumberSuffix::kNone;
};

inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The ordinal suffix of a number whose last two digits are `last_two`:
// 1 gives "st", 12 "th", 22 "nd".
inline std::string_view ordinal_suffix(int last_two) {
  if (last_two / 10 == 1) return "th";
  switch (last_two % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

// Takes the number that begins at a digit of `in` and says what it was.
// `in` gives, k characters ahead (k up to 4), at(k): the character if it is
// one ASCII character, else 0; letter_or_digit(k); and advance(n) moves
// past n characters. `after_sign` is true when a currency sign came before.
template <class Cursor>
NumberShape take_number(Cursor& in, bool after_sign) {
  NumberShape shape;
  const bool zero_first = in.at(0) == '0';
  int last_two = 0;
  int value = 0;  // of the whole part while it has up to four digits
  while (is_ascii_digit(in.at(0))) {
    const int digit = in.at(0) - '0';
    last_two = (last_two * 10 + digit) % 100;
    if (shape.digits < 4) value = value * 10 + digit;
    ++shape.digits;
    in.advance(1);
  }
  shape.leading_zero = zero_first && shape.digits > 1;
  if (shape.digits <= 3 && !zero_first) {
    while (in.at(0) == ',' && is_ascii_digit(in.at(1)) && is_ascii_digit(in.at(2)) &&
           is_ascii_digit(in.at(3)) && !is_ascii_digit(in.at(4))) {
      last_two = (in.at(2) - '0') * 10 + (in.at(3) - '0');
      shape.digits += 3;
      shape.grouped = true;
      in.advance(4);
    }
  }
  if (in.at(0) == '.' && is_ascii_digit(in.at(1))) {
    in.advance(1);
    while (is_ascii_digit(in.at(0))) {
      ++shape.fraction;
      in.advance(1);
    }
  }
  if (after_sign) return shape;
  if (in.at(0) == '%') {
    in.advance(1);
    shape.suffix = NumberSuffix::kPercent;
    return shape;
  }
  if (shape.fraction > 0) return shape;
  const std::string_view ordinal = ordinal_suffix(last_two);
  if (!shape.leading_zero && ascii_lower(in.at(0)) == ordinal[0] &&
      ascii_lower(in.at(1)) == ordinal[1] && !in.letter_or_digit(2)) {
    in.advance(2);
    shape.suffix = NumberSuffix::kOrdinal;
    return shape;
  }
  const bool decade =
      !shape.grouped && value % 10 == 0 &&
      ((shape.digits == 2 && value >= 10) || (shape.digits == 4 && value >= 1100 && value <= 2099));
  if (decade && ascii_lower(in.at(0)) == 's' && !in.letter_or_digit(1)) {
    in.advance(1);
    shape.suffix = NumberSuffix::kDecade;
  }
  return shape;
}

}  // namespace romify::text

#endif  // ROMIFY_TEXT_NUMBER_GRAMMAR_H_
