#include "loanword/loanword_reading.h"

#include <string>
#include <string_view>

#include "common/lent_buffers.h"
#include "lexicon/abbreviations.h"
#include "numbers/numbers.h"
#include "text/verbatim.h"

namespace romify::loanword {
namespace {

using loanword::Source;
using text::TokenKind;

// The Japanese marks of the ASCII punctuation that has them; a double
// quote opens a quotation or closes one.
std::string_view japanese_mark(char c, bool opens_quote) {
  switch (c) {
    case '(':
      return "（";
    case ')':
      return "）";
    case '"':
      return opens_quote ? "「" : "」";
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
// written together: "42" gives フォーティートゥー. The number words are read
// as the loanword table and the dictionary say them, not as UniDic (ツー for
// "two", as in ワンツー).
void read_number(std::string_view number, loanword::WordOptions options, ReadToken& token) {
  options.unidic = false;
  const std::string words = numbers::number_words(number);
  if (words.empty()) {
    token.katakana = number;
    return;
  }
  token.source = Source::kNumber;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string::npos) end = words.size();
    const loanword::WordReading word =
        loanword::read_word(words.substr(start, end - start), options);
    token.katakana += word.katakana;
    if (options.phonemes) {
      // Each number word's phonemes, " | " apart; "-" for one that no
      // phonemes read ("four" comes from the loanword table).
      if (start != 0) token.phonemes += " | ";
      token.phonemes += word.phonemes.empty() ? std::string_view("-") : word.phonemes;
    }
    start = end + 1;
  }
}

bool readable(TokenKind kind) { return kind == TokenKind::kWord || kind == TokenKind::kNumber; }

// Where the piece of `text` that starts at `from` ends: the text's end, or
// the first byte of white space kPiece bytes on or later (within kSearch),
// or else a byte that starts a character and splits no run of digits short.
constexpr std::size_t kPiece = std::size_t{64} * 1024;
constexpr std::size_t kSearch = std::size_t{4} * 1024;
constexpr std::size_t kDigitsEachSide = 16;

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool digits(std::string_view text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!is_digit(text[i])) return false;
  }
  return true;
}

std::size_t piece_end(std::string_view text, std::size_t from) {
  if (text.size() - from <= kPiece + kSearch) return text.size();
  const std::size_t start = from + kPiece;
  for (std::size_t at = start; at < start + kSearch; ++at) {
    if (is_white(text[at])) return at;
  }
  for (std::size_t at = start; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) == 0x80) continue;  // within a character
    if (!is_digit(text[at]) || !is_digit(text[at - 1])) return at;
    if (digits(text, at - kDigitsEachSide, kDigitsEachSide) && digits(text, at, kDigitsEachSide)) {
      return at;
    }
  }
  return text.size();
}

// The token and the word that a reader fills, one after another, in
// storage that the readings before on this thread grew.
struct Scratch {
  ReadToken token{};
  loanword::WordReading word;

  void clear() {
    token.phonemes.clear();
    token.katakana.clear();
    word.phonemes.clear();
    word.katakana.clear();
  }
};

class TextReader {
 public:
  TextReader(const LoanwordOptions& options, LoanwordSink& sink)
      : options_(options),
        sink_(sink),
        keep_tokens_(sink.tokens()),
        word_options_{.vu = options.vu, .lexicon = options.lexicon, .phonemes = keep_tokens_} {}

  // Reads every token, a piece of the text at a time, and joins the
  // readings.
  void read(std::string_view text) {
    common::Lent<text::Tokens> lent;
    text::Tokens& tokens = *lent;
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t end = piece_end(text, from);
      read_piece(text.substr(from, end - from), from, tokens);
      from = end;
    }
  }

 private:
  void read_piece(std::string_view piece, std::size_t offset, text::Tokens& tokens) {
    text::tokenize(piece, tokens);
    for (text::InvalidByte byte : tokens.invalid) {
      byte.offset += offset;
      sink_.invalid(byte);
    }
    const std::vector<text::Token>& list = tokens.tokens;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const text::Token& t = list[i];
      ReadToken& token = scratch_->token;
      token.begin = t.begin + offset;
      token.end = t.end + offset;
      token.kind = t.kind;
      token.source = Source::kText;
      token.phonemes.clear();
      token.katakana.clear();
      std::size_t end = read_abbreviation(piece, i, list, token);
      if (end == 0) end = read_verbatim(piece, t, token);
      if (end != 0) {
        // The tokens it covers, its full stops among them, are its own.
        token.end = end + offset;
        while (i + 1 < list.size() && list[i + 1].begin < end) ++i;
      } else {
        read_token(tokens.text_of(t), piece, i, list, token);
      }
      join(token);
      if (keep_tokens_) sink_.token(token);
    }
  }

  // An abbreviation with full stops that starts at word token `i` ("Mr.",
  // "U.S.A.", "e.g."), read from its table as one word: where it ends in
  // `piece`, or 0 where there is none.
  static std::size_t read_abbreviation(std::string_view piece, std::size_t i,
                                       const std::vector<text::Token>& list, ReadToken& token) {
    const text::Token& t = list[i];
    // Each one's first word is followed by a full stop.
    if (t.kind != TokenKind::kWord || i + 1 == list.size() || t.end >= piece.size() ||
        piece[t.end] != '.') {
      return 0;
    }
    const lexicon::Abbreviation* found = lexicon::find_abbreviation(piece.substr(t.begin));
    if (found == nullptr) return 0;
    token.katakana = found->katakana;
    token.source = Source::kLoanwordTable;
    return t.begin + found->spelling.size();
  }

  void read_token(std::string_view text, std::string_view piece, std::size_t i,
                  const std::vector<text::Token>& list, ReadToken& token) {
    switch (token.kind) {
      case TokenKind::kWord: {
        loanword::WordReading& word = scratch_->word;
        loanword::read_word(text, word_options_, word);
        // Swapped, not copied: the word's strings take the token's storage
        // for the next word.
        token.katakana.swap(word.katakana);
        token.phonemes.swap(word.phonemes);
        token.source = word.source;
        break;
      }
      case TokenKind::kNumber:
        read_number(text, word_options_, token);
        break;
      case TokenKind::kPunctuation:
        read_punctuation(text, piece, i, list, token);
        break;
      case TokenKind::kSpace:
        break;
      case TokenKind::kOther:
        token.katakana = text;
        break;
    }
  }

  // A URL, an e-mail address, a file path or a dotted identifier that
  // starts at token `t`, kept as it stands (text::verbatim_end()): where it
  // ends in `piece`, or 0 where there is none.
  static std::size_t read_verbatim(std::string_view piece, const text::Token& t, ReadToken& token) {
    if (t.kind != TokenKind::kWord && t.kind != TokenKind::kPunctuation) return 0;
    const std::size_t end = text::verbatim_end(piece, t.begin);
    if (end <= t.end) return 0;
    token.kind = TokenKind::kOther;
    token.katakana = piece.substr(t.begin, end - t.begin);
    return end;
  }

  // A mark between two tokens, as Japanese writes it: , . ! ? : ; as
  // 、。！？：；, brackets and double quotes as （）「」, unless
  // ascii_punctuation; and what some marks are between their neighbours.
  void read_punctuation(std::string_view text, std::string_view piece, std::size_t i,
                        const std::vector<text::Token>& list, ReadToken& token) const {
    const auto kind_at = [&](std::size_t k) {
      return k < list.size() ? list[k].kind : TokenKind::kSpace;
    };
    const bool between_numbers =
        i > 0 && kind_at(i - 1) == TokenKind::kNumber && kind_at(i + 1) == TokenKind::kNumber;
    const text::Token& t = list[i];
    if (between_numbers && text == ":" && list[i + 1].end - list[i + 1].begin == 2 &&
        list[i - 1].end - list[i - 1].begin <= 2) {
      return;  // a time, its minutes after its hours: "10:30" テンサーティー
    }
    if (between_numbers && piece.substr(t.begin, t.end - t.begin) == "\u2013") {
      token.katakana = "トゥー";  // a range with an en dash: "160–255"
      return;
    }
    if (text == "'" && i > 0 && kind_at(i - 1) == TokenKind::kWord &&
        (piece[t.begin - 1] | 0x20) == 's' && kind_at(i + 1) != TokenKind::kWord) {
      return;  // the apostrophe of a plural's possessive, which says nothing: "users'"
    }
    if (text == "-" && i > 0 && readable(kind_at(i - 1)) && readable(kind_at(i + 1))) {
      return;  // a hyphen between two words or numbers joins them: "R2-D2"
    }
    const std::string_view mark = options_.ascii_punctuation || text.size() != 1
                                      ? std::string_view()
                                      : japanese_mark(text[0], opens_quote(i, list));
    token.katakana = mark.empty() ? text : mark;
  }

  // Whether a double quote at token `i` opens a quotation: at the start, or
  // after white space or an opening bracket.
  static bool opens_quote(std::size_t i, const std::vector<text::Token>& list) {
    return i == 0 || list[i - 1].kind == TokenKind::kSpace;
  }

  // Appends a token's reading: white space between two tokens becomes one
  // separator, but none at the ends of the text, and none beside a
  // Japanese mark, which spaces itself.
  void join(const ReadToken& token) {
    if (token.kind == TokenKind::kSpace) {
      space_pending_ = wrote_;
      return;
    }
    if (token.katakana.empty()) return;
    // The Japanese marks are the only punctuation written beyond ASCII.
    const bool mark = token.kind == TokenKind::kPunctuation &&
                      static_cast<unsigned char>(token.katakana[0]) >= 0x80;
    if (space_pending_ && !mark && !after_mark_) sink_.write(options_.separator);
    space_pending_ = false;
    sink_.write(token.katakana);
    wrote_ = true;
    after_mark_ = mark;
  }

  const LoanwordOptions& options_;
  LoanwordSink& sink_;
  bool keep_tokens_;
  loanword::WordOptions word_options_;
  common::Lent<Scratch> scratch_;
  bool wrote_ = false;
  bool space_pending_ = false;
  bool after_mark_ = false;
};

// The reading gathered whole, with or without its tokens.
class Gather : public LoanwordSink {
 public:
  Gather(LoanwordReading& reading, bool tokens) : reading_(reading), tokens_(tokens) {}
  void write(std::string_view katakana) override { reading_.katakana += katakana; }
  void token(const ReadToken& token) override { reading_.tokens.push_back(token); }
  void invalid(text::InvalidByte byte) override { reading_.invalid.push_back(byte); }
  bool tokens() const override { return tokens_; }

 private:
  LoanwordReading& reading_;
  bool tokens_;
};

}  // namespace

void read_loanwords(std::string_view text, const LoanwordOptions& options, LoanwordSink& sink) {
  TextReader(options, sink).read(text);
}

std::string loanword_katakana(std::string_view text, const LoanwordOptions& options) {
  return loanword_reading(text, options).katakana;
}

LoanwordReading loanword_reading(std::string_view text, const LoanwordOptions& options) {
  LoanwordReading reading;
  Gather gather(reading, false);
  read_loanwords(text, options, gather);
  return reading;
}

LoanwordReading trace_loanword_reading(std::string_view text, const LoanwordOptions& options) {
  LoanwordReading reading;
  Gather gather(reading, true);
  read_loanwords(text, options, gather);
  return reading;
}

}  // namespace romify::loanword
