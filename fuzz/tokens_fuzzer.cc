// Any bytes into tokens. The tokens cover the input in order; the bytes
// that are no UTF-8 are those that a plain decoder, written here from the
// UTF-8 grammar, finds; a kOther token's text is its input with each of them
// as U+FFFD; the other kinds hold what their kind promises, and every number
// reads as words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "numbers/numbers.h"
#include "text/tokens.h"

using romify::fuzz::only_of;
using romify::fuzz::require;
using romify::text::Token;
using romify::text::TokenKind;

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at text[at], or 0: the code point
// it spells must need all its bytes, be no surrogate and be at most
// U+10FFFF.
std::size_t sequence_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if ((byte & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
  return length;
}

bool is_letter(char c) { return kLetters.find(c) != std::string_view::npos; }

// Letters, with an ' or '-' only between two letters.
bool is_word(std::string_view text) {
  if (text.empty() || !is_letter(text.front()) || !is_letter(text.back())) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_letter(text[i])) continue;
    if ((text[i] != '\'' && text[i] != '-') || !is_letter(text[i + 1])) return false;
  }
  return true;
}

bool is_punctuation(std::string_view text) {
  if (text == "...") return true;
  return text.size() == 1 && text[0] > ' ' && text[0] < 0x7F && !is_letter(text[0]) &&
         !(text[0] >= '0' && text[0] <= '9');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const romify::text::Tokens tokens = romify::text::tokenize(in);

  // The bytes that are no UTF-8, and the input with each as U+FFFD.
  std::vector<std::size_t> invalid;
  std::vector<std::size_t> replaced_at(size + 1);  // where in[i] stands in `replaced`
  std::string replaced;
  for (std::size_t i = 0; i < size;) {
    replaced_at[i] = replaced.size();
    const std::size_t length = sequence_length(in, i);
    if (length == 0) {
      invalid.push_back(i);
      replaced += kReplacement;
      ++i;
    } else {
      for (std::size_t k = 1; k < length; ++k) replaced_at[i + k] = replaced.size();
      replaced += in.substr(i, length);
      i += length;
    }
  }
  replaced_at[size] = replaced.size();

  require(tokens.invalid.size() == invalid.size(), "as many invalid bytes as the decoder finds");
  for (std::size_t i = 0; i < invalid.size(); ++i) {
    require(tokens.invalid[i].offset == invalid[i], "the invalid bytes the decoder finds");
    require(tokens.invalid[i].value == data[invalid[i]], "an invalid byte's value");
  }

  std::size_t at = 0;
  std::size_t text_at = 0;
  for (const Token& t : tokens.tokens) {
    require(t.begin == at && t.end > t.begin && t.end <= size, "tokens cover the input in order");
    require(
        t.text_begin == text_at && t.text_end >= t.text_begin && t.text_end <= tokens.text.size(),
        "texts follow each other");
    const std::string_view text = tokens.text_of(t);
    switch (t.kind) {
      case TokenKind::kWord:
        require(is_word(text), "a word is letters, ' and - between letters");
        break;
      case TokenKind::kNumber:
        require(!romify::numbers::number_words(text).empty(), "a number reads as words");
        break;
      case TokenKind::kPunctuation:
        require(is_punctuation(text), "punctuation is one character or ...");
        break;
      case TokenKind::kSpace:
        require(!text.empty() && only_of(text, " "), "white space is spaces");
        break;
      case TokenKind::kOther:
        require(text == std::string_view(replaced).substr(
                            replaced_at[t.begin], replaced_at[t.end] - replaced_at[t.begin]),
                "other text is the input, U+FFFD for each invalid byte");
        break;
    }
    at = t.end;
    text_at = t.text_end;
  }
  require(at == size && text_at == tokens.text.size(), "tokens cover the input and the text");
  return 0;
}
