#include "text/tokens.h"

#include <array>

#include "text/internal/latin_folding.h"
#include "text/number_grammar.h"
#include "text/utf8.h"

namespace romify::text {
namespace {

using internal::FoldEntry;
using internal::FoldKind;

// What one code point (or one byte that is no UTF-8) is to the tokens.
enum class Unit : std::uint8_t {
  kLetter,
  kDigit,
  kSpace,
  kPunctuation,
  kDash,  // punctuation '-' that joins no word
  kSign,  // £ € ¥, which only a digit after makes part of a number
  kMark,  // nothing in a word, kOther elsewhere
  kOther,
  kInvalid,
  kEnd,
};

constexpr std::array<Unit, 128> kAsciiUnits = [] {
  std::array<Unit, 128> units{};
  for (int c = 0; c < 128; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      units[c] = Unit::kLetter;
    } else if (c >= '0' && c <= '9') {
      units[c] = Unit::kDigit;
    } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
      units[c] = Unit::kSpace;
    } else if (c > ' ' && c < 0x7F) {
      units[c] = Unit::kPunctuation;
    } else {
      units[c] = Unit::kOther;
    }
  }
  return units;
}();

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The currency signs other than $, with the text a number keeps of them.
struct Sign {
  char32_t code_point;
  std::string_view text;
};
// clang-format off
constexpr Sign kSigns[] = {
    {0x00A3, "\xC2\xA3"},      // £
    {0x00A5, "\xC2\xA5"},      // ¥
    {0x20AC, "\xE2\x82\xAC"},  // €
    {0xFFE1, "\xC2\xA3"},      // ￡ full-width
    {0xFFE5, "\xC2\xA5"},      // ￥ full-width
};
// clang-format on

// One code point as the tokens see it: where its bytes end, what it is,
// and its folded text, with `ch` the text when that is one ASCII
// character. Small, as one is written for each code point.
struct Decoded {
  std::size_t end = 0;
  const char* text = nullptr;
  std::uint8_t size = 0;  // of text
  Unit unit = Unit::kEnd;
  char ch = 0;
  const Sign* sign = nullptr;  // for kSign

  std::string_view folded() const { return {text, size}; }
  void set_text(std::string_view folded) {
    text = folded.data();
    size = static_cast<std::uint8_t>(folded.size());
  }
};

void decode_multibyte(std::string_view in, std::size_t at, Decoded& d) {
  const std::size_t length = utf8_multibyte_length(in, at);
  if (length == 0) {
    d.end = at + 1;
    d.unit = Unit::kInvalid;
    d.set_text(kReplacement);
    d.ch = 0;
    return;
  }
  d.end = at + length;
  d.ch = 0;
  const char32_t c = utf8_code_point(in, at, length);
  for (const Sign& sign : kSigns) {
    if (sign.code_point == c) {
      // Its bytes, for a kOther token; a number writes `sign.text`.
      d.unit = Unit::kSign;
      d.set_text(in.substr(at, length));
      d.sign = &sign;
      return;
    }
  }
  const FoldEntry& entry = internal::fold_code_point(c);
  switch (entry.kind) {
    case FoldKind::kNone:
      d.unit = Unit::kOther;
      d.set_text(in.substr(at, length));
      return;
    case FoldKind::kMark:
      // Its bytes, for a kOther token; a word leaves it out.
      d.unit = Unit::kMark;
      d.set_text(in.substr(at, length));
      return;
    case FoldKind::kDash:
      d.unit = Unit::kDash;
      break;
    case FoldKind::kText:
      d.unit = kAsciiUnits[static_cast<unsigned char>(entry.text[0])];
      break;
  }
  d.set_text(internal::fold_text(entry));
  if (entry.length == 1) d.ch = entry.text[0];
}

// The code point at in[at], into `d`.
void decode(std::string_view in, std::size_t at, Decoded& d) {
  const auto byte = static_cast<unsigned char>(in[at]);
  if (byte >= 0x80) {
    decode_multibyte(in, at, d);
    return;
  }
  d.end = at + 1;
  d.unit = kAsciiUnits[byte];
  d.text = d.unit == Unit::kSpace ? " " : in.data() + at;
  d.size = 1;
  d.ch = d.unit == Unit::kOther ? '\0' : *d.text;
}

// The code points of the input, decoded as they are looked at, with a few
// kept ahead for the tokens that look ahead.
class Units {
 public:
  explicit Units(std::string_view in) : in_(in) {}

  // The unit k ahead, k below kAhead; past the end, kEnd.
  const Decoded& peek(std::size_t k) {
    while (count_ <= k) fill();
    return ring_[(head_ + k) % kAhead];
  }
  void pop() {
    head_ = (head_ + 1) % kAhead;
    --count_;
  }

  // What the next unit is, decoding nothing when it is ASCII and nothing
  // is decoded ahead.
  Unit first() {
    if (count_ == 0 && next_ < in_.size()) {
      const auto byte = static_cast<unsigned char>(in_[next_]);
      if (byte < 0x80) return kAsciiUnits[byte];
    }
    return peek(0).unit;
  }

  // When nothing is decoded ahead: moves past the ASCII characters of
  // `unit` (letters or spaces) that come next, as many as there are, and
  // returns how many. Most of a text goes this way, a byte at a time and
  // nothing more.
  std::size_t skip_ascii(Unit unit) {
    if (count_ != 0) return 0;
    const std::size_t begin = next_;
    while (next_ < in_.size() && static_cast<unsigned char>(in_[next_]) < 0x80 &&
           kAsciiUnits[static_cast<unsigned char>(in_[next_])] == unit) {
      ++next_;
    }
    return next_ - begin;
  }

 private:
  // The most the number grammar looks ahead, and one.
  static constexpr std::size_t kAhead = 8;

  void fill() {
    Decoded& d = ring_[(head_ + count_) % kAhead];
    if (next_ < in_.size()) {
      decode(in_, next_, d);
      next_ = d.end;
    } else {
      d = Decoded{in_.size(), nullptr, 0, Unit::kEnd, 0};
    }
    ++count_;
  }

  std::string_view in_;
  std::size_t next_ = 0;
  std::array<Decoded, kAhead> ring_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

class Tokenizer {
 public:
  // Writes the tokens into `out`, emptied first.
  Tokenizer(std::string_view in, Tokens& out) : in_(in), units_(in), out_(out) {
    out_.clear();
    out_.text.reserve(in.size());
    out_.tokens.reserve(in.size() / 4 + 1);
  }

  void run() {
    while (units_.first() != Unit::kEnd) {
      begin_ = end_;
      text_begin_ = out_.text.size();
      finish(take_token());
    }
  }

  // For the number grammar: the characters ahead.
  char at(std::size_t k) { return units_.peek(k).ch; }
  bool letter_or_digit(std::size_t k) {
    const Unit unit = units_.peek(k).unit;
    return unit == Unit::kLetter || unit == Unit::kDigit;
  }
  void advance(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) take();
  }

 private:
  Unit unit(std::size_t k) { return units_.peek(k).unit; }

  void take() {
    const Decoded& d = units_.peek(0);
    if (d.unit == Unit::kInvalid) {
      out_.invalid.push_back({end_, static_cast<unsigned char>(in_[end_])});
    }
    if (d.size == 1) {
      out_.text.push_back(*d.text);
    } else {
      out_.text.append(d.text, d.size);
    }
    skip();
  }

  // Moves past the next unit and leaves its text out.
  void skip() {
    end_ = units_.peek(0).end;
    units_.pop();
  }

  // A letter that folds to two capitals or more (Æ, Þ, ẞ) takes the case
  // of a small letter after it: "Þór" gives "Thor", "ÞÓR" "THOR".
  void take_letter() {
    const std::string_view text = units_.peek(0).folded();
    if (text.size() < 2 || !is_capital(text[1]) || unit(1) != Unit::kLetter ||
        is_capital(units_.peek(1).text[0])) {
      take();
      return;
    }
    out_.text.push_back(text[0]);
    for (const char c : text.substr(1)) out_.text.push_back(ascii_lower(c));
    skip();
  }

  static bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

  void finish(TokenKind kind) {
    out_.tokens.push_back({kind, begin_, end_, text_begin_, out_.text.size()});
  }

  TokenKind take_token() {
    switch (units_.first()) {
      case Unit::kLetter:
        take_word();
        return TokenKind::kWord;
      case Unit::kDigit:
        take_number(false);
        return TokenKind::kNumber;
      case Unit::kSpace:
        take_spaces();
        return TokenKind::kSpace;
      case Unit::kSign:
        if (unit(1) == Unit::kDigit) {
          out_.text.append(units_.peek(0).sign->text);
          skip();
          take_number(true);
          return TokenKind::kNumber;
        }
        take_other();
        return TokenKind::kOther;
      case Unit::kPunctuation:
      case Unit::kDash:
        return take_punctuation();
      default:
        take_other();
        return TokenKind::kOther;
    }
  }

  // Letters, the marks after them, and an ' or hyphen between two letters.
  void take_word() {
    for (;;) {
      const std::size_t letters = units_.skip_ascii(Unit::kLetter);
      out_.text.append(in_.substr(end_, letters));
      end_ += letters;
      const Unit next = unit(0);
      if (next == Unit::kLetter) {
        take_letter();
      } else if (next == Unit::kMark) {
        skip();
      } else if (next == Unit::kPunctuation && (at(0) == '\'' || at(0) == '-') &&
                 unit(1) == Unit::kLetter) {
        take();
        take_letter();
      } else {
        return;
      }
    }
  }

  void take_spaces() {
    for (;;) {
      const std::size_t spaces = units_.skip_ascii(Unit::kSpace);
      out_.text.append(spaces, ' ');
      end_ += spaces;
      if (unit(0) != Unit::kSpace) return;
      take();
    }
  }

  void take_number(bool after_sign) { text::take_number(*this, after_sign); }

  TokenKind take_punctuation() {
    if (at(0) == '$' && unit(1) == Unit::kDigit) {
      take();
      take_number(true);
      return TokenKind::kNumber;
    }
    if (at(0) == '.' && at(1) == '.' && at(2) == '.') {
      advance(3);
    } else {
      take();
    }
    return TokenKind::kPunctuation;
  }

  // A run of code points that are none of the other tokens, up to a sign
  // that begins a number.
  void take_other() {
    take();
    for (;;) {
      const Unit next = unit(0);
      if (next == Unit::kOther || next == Unit::kInvalid || next == Unit::kMark ||
          (next == Unit::kSign && unit(1) != Unit::kDigit)) {
        take();
      } else {
        return;
      }
    }
  }

  std::string_view in_;
  Units units_;
  Tokens& out_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t text_begin_ = 0;
};

}  // namespace

Tokens tokenize(std::string_view utf8) {
  Tokens tokens;
  tokenize(utf8, tokens);
  return tokens;
}

void tokenize(std::string_view utf8, Tokens& out) { Tokenizer(utf8, out).run(); }

std::string_view token_kind_name(TokenKind kind) {
  switch (kind) {
    case TokenKind::kWord:
      return "word";
    case TokenKind::kNumber:
      return "number";
    case TokenKind::kPunctuation:
      return "punctuation";
    case TokenKind::kSpace:
      return "space";
    case TokenKind::kOther:
      break;
  }
  return "other";
}

}  // namespace romify::text
