#include "test_support/reference_rule_matcher.h"

#include <cstddef>
#include <cstring>

#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/rule.h"

namespace romify::test_support {
namespace {

constexpr int kNoCharacter = -1;

bool is_vowel(int c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }
bool is_consonant(int c) { return c >= 'A' && c <= 'Z' && !is_vowel(c); }
bool is_voiced(int c) { return c > 0 && std::strchr("BDVGJLMNRWZ", c) != nullptr; }
bool is_front_vowel(int c) { return c == 'E' || c == 'I' || c == 'Y'; }
bool is_literal_symbol(char s) {
  return (s >= 'A' && s <= 'Z') || (s >= 'a' && s <= 'z') || s == '\'' || s == ' ';
}

// A space, the text with a to z upper-cased, a space and NUL. An index
// outside holds no character.
class Padded {
 public:
  explicit Padded(std::string_view text) : bytes_(" ") {
    for (const char c : text) bytes_ += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    bytes_ += ' ';
  }
  int at(std::ptrdiff_t i) const {
    if (i < 0 || i > static_cast<std::ptrdiff_t>(bytes_.size())) return kNoCharacter;
    return static_cast<unsigned char>(bytes_.c_str()[i]);  // the NUL at the end included
  }
  std::size_t terminator() const { return bytes_.size(); }
  // From the leading pad to the trailing one, NUL bytes of the text included.
  std::string_view text() const { return bytes_; }

 private:
  std::string bytes_;
};

// The length of the suffix that "%" takes at `i`, or 0 where none begins.
std::size_t suffix_at(const Padded& text, std::ptrdiff_t i) {
  if (text.at(i) == 'E') {
    if (text.at(i + 1) == 'L' && text.at(i + 2) == 'Y') return 3;
    if (text.at(i + 1) == 'R' || text.at(i + 1) == 'S' || text.at(i + 1) == 'D') return 2;
    return 1;
  }
  if (text.at(i) == 'I' && text.at(i + 1) == 'N' && text.at(i + 2) == 'G') return 3;
  return 0;
}

// One symbol at the cursor, which moves by `step` (-1 backward, +1 forward)
// over what the symbol takes. False when the symbol fails; `known` is
// cleared for a symbol outside the pattern language.
bool symbol_fits(char symbol, const Padded& text, std::ptrdiff_t& cursor, int step, bool& known) {
  const int c = text.at(cursor);
  switch (symbol) {
    case '#':
      if (!is_vowel(c)) return false;
      while (is_vowel(text.at(cursor))) cursor += step;
      return true;
    case ':':
      while (is_consonant(text.at(cursor))) cursor += step;
      return true;
    case '^':
      if (!is_consonant(c)) return false;
      break;
    case '.':
      if (!is_voiced(c)) return false;
      break;
    case '+':
      if (!is_front_vowel(c)) return false;
      break;
    case '%':
      if (step < 0) {
        known = false;
        return false;
      } else {
        const std::size_t length = suffix_at(text, cursor);
        cursor += static_cast<std::ptrdiff_t>(length);
        return length != 0;
      }
    default:
      if (!is_literal_symbol(symbol)) {
        known = false;
        return false;
      }
      if (c != static_cast<unsigned char>(symbol)) return false;
      break;
  }
  cursor += step;
  return true;
}

// The left pattern, last symbol first, backward from the byte before the
// match text.
bool left_fits(std::string_view pattern, const Padded& text, std::ptrdiff_t cursor,
               std::string& messages) {
  for (std::size_t k = pattern.size(); k-- > 0;) {
    bool known = true;
    if (!symbol_fits(pattern[k], text, cursor, -1, known)) {
      if (!known) messages += std::string("Bad char in left rule: '") + pattern[k] + "'\n";
      return false;
    }
  }
  return true;
}

// The right pattern, first symbol first, forward from the byte after the
// match text.
bool right_fits(std::string_view pattern, const Padded& text, std::ptrdiff_t cursor,
                std::string& messages) {
  for (const char symbol : pattern) {
    bool known = true;
    if (!symbol_fits(symbol, text, cursor, +1, known)) {
      if (!known) messages += std::string("Bad char in right rule:'") + symbol + "'\n";
      return false;
    }
  }
  return true;
}

// The first rule of `list` that fits at `p`: its output is written and the
// position after its match text returned. Where none fits, the byte is
// reported and skipped.
std::size_t apply_first_fitting_rule(const Padded& text, std::size_t p, const Rule* list,
                                     PhonemeConversion& result) {
  for (const Rule* rule = list; rule->match != nullptr; ++rule) {
    const std::string_view match = rule->match;
    bool stands = true;
    for (std::size_t k = 0; k < match.size() && stands; ++k) {
      stands = text.at(static_cast<std::ptrdiff_t>(p + k)) == static_cast<unsigned char>(match[k]);
    }
    if (!stands) continue;
    const std::size_t e = p + match.size();
    if (!left_fits(rule->left, text, static_cast<std::ptrdiff_t>(p) - 1, result.messages)) continue;
    if (!right_fits(rule->right, text, static_cast<std::ptrdiff_t>(e), result.messages)) continue;
    result.phonemes += rule->output;
    return e;
  }
  result.messages +=
      no_rule(static_cast<char>(text.at(static_cast<std::ptrdiff_t>(p))), text.text());
  result.skipped.push_back(p - 1);
  return p + 1;
}

}  // namespace

std::string no_rule(char byte, std::string_view padded_text) {
  return std::string("Error: Can't find rule for: '") + byte + "' in \"" +
         std::string(padded_text) + "\"\n";
}

PhonemeConversion reference_english_to_phonemes(std::string_view text) {
  const Padded padded(text);
  PhonemeConversion result;
  std::size_t p = 1;
  do {
    const int c = padded.at(static_cast<std::ptrdiff_t>(p));
    const Rule* list = c >= 'A' && c <= 'Z' ? rule_lists[c - 'A' + 1] : rule_lists[0];
    p = apply_first_fitting_rule(padded, p, list, result);
  } while (p < padded.terminator());
  return result;
}

}  // namespace romify::test_support
