#include "numbers/numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "text/number_grammar.h"

namespace romify::numbers {

namespace {

using text::NumberShape;
using text::NumberSuffix;

// clang-format off
constexpr std::array<std::string_view, 20> kOnes = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen",
};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety",
};
// The scale of each group of three digits, from the lowest.
constexpr std::array<std::string_view, 5> kScales = {
    "", "thousand", "million", "billion", "trillion",
};

// The ordinals that are not the cardinal and "th".
struct Irregular {
  std::string_view cardinal;
  std::string_view ordinal;
};
constexpr Irregular kIrregularOrdinals[] = {
    {"one", "first"}, {"two", "second"}, {"three", "third"}, {"five", "fifth"},
    {"eight", "eighth"}, {"nine", "ninth"}, {"twelve", "twelfth"},
};

// What each currency sign names: the unit, its plural, and the hundredth
// part that two decimals count (empty for none).
struct Currency {
  std::string_view sign;
  std::string_view one;
  std::string_view many;
  std::string_view one_hundredth;
  std::string_view hundredths;
};
constexpr Currency kCurrencies[] = {
    {"$",            "dollar", "dollars", "cent",  "cents"},
    {"\xC2\xA3",     "pound",  "pounds",  "penny", "pence"},   // £
    {"\xE2\x82\xAC", "euro",   "euros",   "cent",  "cents"},   // €
    {"\xC2\xA5",     "yen",    "yen",     "",      ""},        // ¥
};
// clang-format on

// Up to 15 digits read as a cardinal; more, digit by digit.
constexpr std::size_t kCardinalDigits = 15;

// number_words' view of a token's text for the number grammar.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}
  char at(std::size_t k) const { return pos_ + k < text_.size() ? text_[pos_ + k] : '\0'; }
  bool letter_or_digit(std::size_t k) const {
    const char c = at(k);
    return text::is_ascii_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  void advance(std::size_t n) { pos_ += n; }
  std::size_t position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

void add_word(std::string& out, std::string_view word) {
  if (!out.empty()) out += ' ';
  out += word;
}

void add_below_100(std::string& out, int n) {
  if (n < 20) {
    add_word(out, kOnes[n]);
    return;
  }
  add_word(out, kTens[n / 10]);
  if (n % 10 != 0) add_word(out, kOnes[n % 10]);
}

// 1 to 999.
void add_below_1000(std::string& out, int n) {
  if (n >= 100) {
    add_word(out, kOnes[n / 100]);
    add_word(out, "hundred");
  }
  if (n % 100 != 0) add_below_100(out, n % 100);
}

void add_cardinal(std::string& out, std::uint64_t n) {
  if (n == 0) {
    add_word(out, "zero");
    return;
  }
  std::uint64_t scale = 1'000'000'000'000;
  for (std::size_t group = kScales.size() - 1;; --group, scale /= 1000) {
    const auto part = static_cast<int>(n / scale % 1000);
    if (part != 0) {
      add_below_1000(out, part);
      if (group > 0) add_word(out, kScales[group]);
    }
    if (group == 0) return;
  }
}

void add_digit_by_digit(std::string& out, std::string_view digits) {
  for (const char c : digits) add_word(out, kOnes[c - '0']);
}

// The value of up to kCardinalDigits digits.
std::uint64_t value_of(std::string_view digits) {
  std::uint64_t n = 0;
  for (const char c : digits) n = n * 10 + static_cast<std::uint64_t>(c - '0');
  return n;
}

// A whole number as written, separators left out.
void add_whole(std::string& out, std::string_view digits) {
  if (digits.size() > kCardinalDigits || (digits.size() > 1 && digits[0] == '0')) {
    add_digit_by_digit(out, digits);
    return;
  }
  add_cardinal(out, value_of(digits));
}

// 1100 to 2099: the hundreds, then the rest as a number, "oh" before one
// digit; 2000 to 2009 as cardinals.
void add_year(std::string& out, int year) {
  if (year >= 2000 && year <= 2009) {
    add_cardinal(out, static_cast<std::uint64_t>(year));
    return;
  }
  add_below_100(out, year / 100);
  const int rest = year % 100;
  if (rest == 0) {
    add_word(out, "hundred");
  } else {
    if (rest < 10) add_word(out, "oh");
    add_below_100(out, rest);
  }
}

// The last word of `out`, from after its last space.
std::size_t last_word(const std::string& out) {
  const std::size_t space = out.rfind(' ');
  return space == std::string::npos ? 0 : space + 1;
}

void make_last_ordinal(std::string& out) {
  const std::size_t begin = last_word(out);
  const std::string_view word = std::string_view(out).substr(begin);
  for (const Irregular& irregular : kIrregularOrdinals) {
    if (word == irregular.cardinal) {
      out.replace(begin, std::string::npos, irregular.ordinal);
      return;
    }
  }
  if (out.back() == 'y') {
    out.replace(out.size() - 1, 1, "ieth");
  } else {
    out += "th";
  }
}

void make_last_plural(std::string& out) {
  if (out.back() == 'y') {
    out.replace(out.size() - 1, 1, "ies");
  } else {
    out += 's';
  }
}

const Currency* take_sign(std::string_view& text) {
  for (const Currency& currency : kCurrencies) {
    if (text.starts_with(currency.sign)) {
      text.remove_prefix(currency.sign.size());
      return &currency;
    }
  }
  return nullptr;
}

// The whole part's digits of a text the grammar took, without separators.
std::string whole_digits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c == ',') continue;
    if (!text::is_ascii_digit(c)) break;
    digits += c;
  }
  return digits;
}

// The amount after a currency sign, and its unit.
void add_money(std::string& out, const Currency& currency, std::string_view whole,
               std::string_view fraction) {
  if (fraction.size() == 2 && !currency.hundredths.empty()) {
    const int hundredths = (fraction[0] - '0') * 10 + (fraction[1] - '0');
    if (whole != "0" || hundredths == 0) {
      add_whole(out, whole);
      add_word(out, whole == "1" ? currency.one : currency.many);
    }
    if (hundredths != 0) {
      add_below_100(out, hundredths);
      add_word(out, hundredths == 1 ? currency.one_hundredth : currency.hundredths);
    }
    return;
  }
  add_whole(out, whole);
  if (!fraction.empty()) {
    add_word(out, "point");
    add_digit_by_digit(out, fraction);
  }
  add_word(out, whole == "1" && fraction.empty() ? currency.one : currency.many);
}

}  // namespace

std::string number_words(std::string_view number) {
  std::string_view text = number;
  const Currency* currency = take_sign(text);
  if (text.empty() || !text::is_ascii_digit(text[0])) return "";
  TextCursor cursor(text);
  const NumberShape shape = text::take_number(cursor, currency != nullptr);
  if (cursor.position() != text.size()) return "";

  const std::string whole = whole_digits(text);
  const std::string_view fraction =
      shape.fraction > 0 ? text.substr(text.find('.') + 1, shape.fraction) : std::string_view();
  std::string out;
  if (currency != nullptr) {
    add_money(out, *currency, whole, fraction);
    return out;
  }
  const std::uint64_t value = shape.digits == 4 ? value_of(whole) : 0;
  const bool year = value >= 1100 && value <= 2099 && !shape.grouped && fraction.empty() &&
                    (shape.suffix == NumberSuffix::kNone || shape.suffix == NumberSuffix::kDecade);
  if (year) {
    add_year(out, static_cast<int>(value));
  } else {
    add_whole(out, whole);
  }
  if (!fraction.empty()) {
    add_word(out, "point");
    add_digit_by_digit(out, fraction);
  }
  switch (shape.suffix) {
    case NumberSuffix::kOrdinal:
      make_last_ordinal(out);
      break;
    case NumberSuffix::kDecade:
      make_last_plural(out);
      break;
    case NumberSuffix::kPercent:
      add_word(out, "percent");
      break;
    case NumberSuffix::kNone:
      break;
  }
  return out;
}

}  // namespace romify::numbers
