#include "reading/loanword_reading.h"

#include <string>
#include <string_view>

#include "reading/internal/lent_buffers.h"
#include "reading/numbers.h"

namespace romify {
namespace {

using reading::Source;
using reading::TokenKind;

// The Japanese marks of the ASCII punctuation that has them.
std::string_view japanese_mark(char c) {
  switch (c) {
    case ',':
      return "、";
    case '.':
      return "。";
    case '!':
      return "！";
    case '?':
      return "？";
    case ':':
      return "：";
    case ';':
      return "；";
    default:
      return {};
  }
}

// A number token as the words of its English reading, each read in turn and
// written together: "42" gives フォーティートゥー.
void read_number(std::string_view number, const reading::WordOptions& options, ReadToken& token) {
  const std::string words = reading::number_words(number);
  if (words.empty()) {
    token.katakana = number;
    return;
  }
  token.source = Source::kNumber;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string::npos) end = words.size();
    const reading::WordReading word = reading::read_word(words.substr(start, end - start), options);
    token.katakana += word.katakana;
    if (!token.phonemes.empty() && !word.phonemes.empty()) token.phonemes += " | ";
    token.phonemes += word.phonemes;
    start = end + 1;
  }
}

bool readable(TokenKind kind) { return kind == TokenKind::kWord || kind == TokenKind::kNumber; }

class TextReader {
 public:
  // With `keep_tokens`, the reading keeps every token and its phonemes;
  // without, only the katakana and the bytes that were not UTF-8.
  TextReader(const LoanwordOptions& options, bool keep_tokens)
      : options_(options),
        keep_tokens_(keep_tokens),
        word_options_{.vu = options.vu, .lexicon = options.lexicon, .phonemes = keep_tokens} {}

  // Reads every token and joins the readings.
  LoanwordReading read(std::string_view text) {
    const bool keep_tokens = keep_tokens_;
    reading::internal::Lent<reading::Tokens> lent;
    reading::Tokens& tokens = *lent;
    reading::tokenize(text, tokens);
    LoanwordReading result;
    result.invalid.assign(tokens.invalid.begin(), tokens.invalid.end());
    if (keep_tokens) result.tokens.reserve(tokens.tokens.size());
    const std::vector<reading::Token>& list = tokens.tokens;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const reading::Token& t = list[i];
      ReadToken token{t.begin, t.end, t.kind, Source::kText, {}, {}};
      read_token(tokens.text_of(t), i, list, token);
      join(token, result.katakana);
      if (keep_tokens) result.tokens.push_back(std::move(token));
    }
    return result;
  }

 private:
  void read_token(std::string_view text, std::size_t i, const std::vector<reading::Token>& list,
                  ReadToken& token) {
    switch (token.kind) {
      case TokenKind::kWord: {
        reading::WordReading word = reading::read_word(text, word_options_);
        token.katakana = std::move(word.katakana);
        token.phonemes = std::move(word.phonemes);
        token.source = word.source;
        break;
      }
      case TokenKind::kNumber:
        read_number(text, word_options_, token);
        break;
      case TokenKind::kPunctuation: {
        const std::string_view mark =
            text.size() == 1 && !options_.ascii_punctuation ? japanese_mark(text[0]) : "";
        if (!mark.empty()) {
          token.katakana = mark;
        } else if (text == "-" && i > 0 && i + 1 < list.size() && readable(list[i - 1].kind) &&
                   readable(list[i + 1].kind)) {
          // A hyphen between two words or numbers joins them: "R2-D2".
        } else {
          token.katakana = text;
        }
        break;
      }
      case TokenKind::kSpace:
        break;
      case TokenKind::kOther:
        token.katakana = text;
        break;
    }
  }

  // Appends a token's reading: white space between two tokens becomes one
  // separator, but none at the ends of the text, and none beside a
  // Japanese mark, which spaces itself.
  void join(const ReadToken& token, std::string& out) {
    if (token.kind == TokenKind::kSpace) {
      space_pending_ = !out.empty();
      return;
    }
    if (token.katakana.empty()) return;
    // The Japanese marks are the only punctuation written beyond ASCII.
    const bool mark = token.kind == TokenKind::kPunctuation &&
                      static_cast<unsigned char>(token.katakana[0]) >= 0x80;
    if (space_pending_ && !mark && !after_mark_) out += options_.separator;
    space_pending_ = false;
    out += token.katakana;
    after_mark_ = mark;
  }

  const LoanwordOptions& options_;
  bool keep_tokens_;
  reading::WordOptions word_options_;
  bool space_pending_ = false;
  bool after_mark_ = false;
};

}  // namespace

std::string loanword_katakana(std::string_view text, const LoanwordOptions& options) {
  return TextReader(options, false).read(text).katakana;
}

LoanwordReading loanword_reading(std::string_view text, const LoanwordOptions& options) {
  return TextReader(options, false).read(text);
}

LoanwordReading trace_loanword_reading(std::string_view text, const LoanwordOptions& options) {
  return TextReader(options, true).read(text);
}

}  // namespace romify
