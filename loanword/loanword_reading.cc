#include "loanword/loanword_reading.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/lent_buffers.h"
#include "kana/letter_names.h"
#include "lexicon/abbreviations.h"
#include "lexicon/phrase_table.h"
#include "loanword/internal/scratch.h"
#include "loanword/internal/word_cache.h"
#include "loanword/token_runs.h"
#include "numbers/numbers.h"
#include "text/verbatim.h"

namespace romify::loanword {
namespace {

using loanword::Source;
using text::TokenKind;

// The Japanese marks of the ASCII punctuation that has them (but quotes,
// which quote_mark() writes).
std::string_view japanese_mark(char c) {
  switch (c) {
    case '(':
      return "（";
    case ')':
      return "）";
    case '[':
      return "［";
    case ']':
      return "］";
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

// One word's reading into `out`, through this thread's cache of words
// unless `cache` is false: the same reading either way.
void read_one_word(std::string_view word, const loanword::WordOptions& options, bool cache,
                   internal::Scratch& scratch, loanword::WordReading& out) {
  if (cache) {
    internal::cached_read_word(word, options, scratch, out);
  } else {
    internal::read_word(word, options, scratch, out);
  }
}

// A number token as the words of its English reading, each read in turn and
// written together: "42" gives フォーティートゥー. The number words are read
// as the loanword table and the dictionary say them, not as UniDic (ツー for
// "two", as in ワンツー).
void read_number(std::string_view number, loanword::WordOptions options, bool cache,
                 internal::Scratch& scratch, ReadToken& token) {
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
    loanword::WordReading& word = scratch.word;
    read_one_word(std::string_view(words).substr(start, end - start), options, cache, scratch,
                  word);
    token.katakana += word.katakana;
    token.from_phonemes = token.from_phonemes || !word.phonemes.empty();
    if (options.phonemes) {
      // Each number word's phonemes, " | " apart, and after those of the
      // numbers before in the token; "-" for one that no phonemes read
      // ("four" comes from the loanword table).
      if (!token.phonemes.empty()) token.phonemes += " | ";
      token.phonemes += word.phonemes.empty() ? std::string_view("-") : word.phonemes;
    }
    start = end + 1;
  }
}

// Whether two numbers with a hyphen between them are a range, "10-20",
// "1990-1995": runs of digits, the second as long as the first and not
// smaller (of two runs as long, the one that sorts first is the smaller);
// "8859-1" and "555-1234" are the numbers of a code.
bool hyphen_range(std::string_view piece, const text::Token& from, const text::Token& to) {
  const std::string_view first = piece.substr(from.begin, from.end - from.begin);
  const std::string_view second = piece.substr(to.begin, to.end - to.begin);
  const auto digits_only = [](std::string_view run) {
    return std::all_of(run.begin(), run.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits_only(first) && digits_only(second) && first.size() == second.size() &&
         second >= first;
}

// Whether a mark opens a bracket or a quotation, after which a quote opens
// one too: ( [ { and Japanese text's （ 「 『.
bool is_opening_bracket(std::string_view mark) {
  return mark == "(" || mark == "[" || mark == "{" || mark == "\uFF08" || mark == "\u300C" ||
         mark == "\u300E";
}

bool readable(TokenKind kind) { return kind == TokenKind::kWord || kind == TokenKind::kNumber; }

// A number's digits, each as its English word: "07" ゼロセブン.
void read_digits(std::string_view digits, const loanword::WordOptions& options, bool cache,
                 internal::Scratch& scratch, ReadToken& token) {
  for (std::size_t d = 0; d < digits.size(); ++d) {
    read_number(digits.substr(d, 1), options, cache, scratch, token);
  }
}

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

class TextReader {
 public:
  TextReader(const LoanwordOptions& options, LoanwordSink& sink)
      : options_(options),
        sink_(sink),
        keep_tokens_(sink.tokens()),
        keep_conventions_(keep_tokens_ && sink.conventions()),
        word_options_{.vu = options.vu,
                      .lexicon = options.lexicon,
                      .phonemes = keep_tokens_,
                      .conventions = keep_conventions_ ? &scratch_->token.conventions : nullptr} {}

  // Reads every token, a piece of the text at a time, and joins the
  // readings.
  void read(std::string_view text) {
    text::Tokens& tokens = scratch_->tokens;
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t end = piece_end(text, from);
      // A piece that starts within a line goes on with the line's state.
      const bool line_start = from == 0 || text[from - 1] == '\n';
      read_piece(text.substr(from, end - from), from, line_start, tokens);
      from = end;
    }
  }

 private:
  void read_piece(std::string_view piece, std::size_t offset, bool line_start,
                  text::Tokens& tokens) {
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
      token.from_phonemes = false;
      if (keep_conventions_) token.conventions.reset();
      if (i == 0 ? line_start : starts_line(piece, list[i - 1])) start_line(piece, tokens, i);
      std::size_t end = read_phrase(piece, tokens, i, token);
      if (end == 0) end = read_abbreviation(piece, i, list, token);
      if (end == 0) end = read_code_name(piece, t, token);
      if (end == 0) end = read_verbatim(piece, tokens, i, token);
      if (end == 0) end = read_version(tokens, i, token);
      if (end == 0) end = read_spelled(tokens, i, token);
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

  // Whether white space token `t` ends a line.
  static bool starts_line(std::string_view piece, const text::Token& t) {
    return t.kind == TokenKind::kSpace &&
           piece.substr(t.begin, t.end - t.begin).find('\n') != std::string_view::npos;
  }

  // At the first token of a line: a line written in capitals (no small
  // letter, and two words or more) reads its words as words, "THE US AND
  // IT"; elsewhere the capitals that are also words are acronyms, "the US
  // and IT". The quotations and code's brackets that a line left open end
  // with it.
  void start_line(std::string_view piece, const text::Tokens& tokens, std::size_t i) {
    code_brackets_ = 0;
    bool small = false;
    int words = 0;
    const std::vector<text::Token>& list = tokens.tokens;
    for (std::size_t k = i; k < list.size() && !small; ++k) {
      const text::Token& t = list[k];
      if (k > i && starts_line(piece, t)) break;
      if (t.kind != TokenKind::kWord) continue;
      ++words;
      for (const char c : tokens.text_of(t)) small = small || (c >= 'a' && c <= 'z');
    }
    word_options_.capitals_as_acronyms = small || words < 2;
    quotes_ = 0;
    single_quote_open_ = false;
  }

  // A phrase that Japanese writes as one word, starting at word token `i`:
  // "New York" ニューヨーク, its words one space apart (lexicon::find_phrase());
  // where it ends in `piece`, or 0. Not where the user's lexicon holds one
  // of its words, which it reads first.
  std::size_t read_phrase(std::string_view piece, const text::Tokens& tokens, std::size_t i,
                          ReadToken& token) const {
    const std::vector<text::Token>& list = tokens.tokens;
    if (list[i].kind != TokenKind::kWord) return 0;
    std::array<std::string_view, lexicon::kLongestPhrase> words{};
    std::size_t n = 0;
    words[n++] = tokens.text_of(list[i]);
    for (std::size_t k = i; n < words.size() && k + 2 < list.size(); k += 2) {
      const text::Token& space = list[k + 1];
      if (space.kind != TokenKind::kSpace || space.end - space.begin != 1 ||
          piece[space.begin] != ' ' || list[k + 2].kind != TokenKind::kWord) {
        break;
      }
      words[n++] = tokens.text_of(list[k + 2]);
    }
    if (n < 2) return 0;
    const lexicon::PhraseMatch match = lexicon::find_phrase(std::span(words.data(), n));
    if (match.words < 2) return 0;
    if (options_.lexicon != nullptr) {
      for (std::size_t w = 0; w < match.words; ++w) {
        if (options_.lexicon->find(words[w]) != nullptr) return 0;
      }
    }
    token.kind = TokenKind::kWord;
    token.katakana = match.katakana;
    token.source = Source::kPhrase;
    return list[i + 2 * (match.words - 1)].end;
  }

  // A programming language's name with marks in it ("C++", "C#", ".NET"):
  // where it ends in `piece`, or 0.
  static std::size_t read_code_name(std::string_view piece, const text::Token& t,
                                    ReadToken& token) {
    // Each name starts with a letter or a full stop of its own.
    if ((t.kind != TokenKind::kWord && t.kind != TokenKind::kPunctuation) || t.end - t.begin != 1) {
      return 0;
    }
    const CodeName* name = find_code_name(piece, t.begin);
    if (name == nullptr) return 0;
    token.kind = TokenKind::kWord;
    token.katakana = name->katakana;
    token.source = Source::kLoanwordTable;
    return t.begin + name->spelling.size();
  }

  // A version number from token `i` on (version_run()), its numbers read
  // as numbers and its full stops as ドット: "v2.27" ブイトゥードットトゥエンティーセブン.
  std::size_t read_version(const text::Tokens& tokens, std::size_t i, ReadToken& token) {
    const text::Token& t = tokens.tokens[i];
    if (t.kind != TokenKind::kNumber &&
        (t.kind != TokenKind::kWord || t.text_end - t.text_begin != 1)) {
      return 0;  // neither a number nor a v
    }
    const std::size_t n = version_run(tokens, i);
    if (n == 0) return 0;
    const std::vector<text::Token>& list = tokens.tokens;
    for (std::size_t k = i; k < i + n; ++k) {
      const std::string_view text = tokens.text_of(list[k]);
      if (list[k].kind == TokenKind::kWord) {
        token.katakana += kana::letter_name(text[0]);
        continue;
      }
      std::size_t start = 0;
      for (std::size_t dot = text.find('.'); start <= text.size(); dot = text.find('.', start)) {
        if (dot == std::string_view::npos) dot = text.size();
        if (dot > start) {
          read_number(text.substr(start, dot - start), word_options_, options_.cache_words,
                      *scratch_, token);
        }
        if (dot < text.size()) token.katakana += "ドット";
        start = dot + 1;
      }
    }
    token.kind = TokenKind::kNumber;
    token.source = Source::kNumber;
    return list[i + n - 1].end;
  }

  // A code of letters and digits from token `i` on (spelled_run()), spelled
  // by letter names and digit words: "3f2a9c1" スリーエフトゥーエーナインシーワン.
  // Only where a run of words and numbers starts.
  std::size_t read_spelled(const text::Tokens& tokens, std::size_t i, ReadToken& token) {
    const std::vector<text::Token>& list = tokens.tokens;
    if (!readable(list[i].kind)) return 0;
    if (i > 0 && (readable(list[i - 1].kind) || tokens.text_of(list[i - 1]) == "-")) return 0;
    // A word with no number after it, or after a hyphen, changes to no digit.
    const auto number_at = [&list](std::size_t k) {
      return k < list.size() && list[k].kind == TokenKind::kNumber;
    };
    if (list[i].kind == TokenKind::kWord && !number_at(i + 1) &&
        !(i + 1 < list.size() && tokens.text_of(list[i + 1]) == "-" && number_at(i + 2))) {
      return 0;
    }
    const std::size_t n = spelled_run(tokens, i);
    if (n == 0) return 0;
    for (std::size_t k = i; k < i + n; ++k) {
      const std::string_view text = tokens.text_of(list[k]);
      if (list[k].kind == TokenKind::kPunctuation) continue;
      for (std::size_t c = 0; c < text.size(); ++c) {
        const std::string_view name = kana::letter_name(text[c]);
        if (name.empty()) {
          read_digits(text.substr(c, 1), word_options_, options_.cache_words, *scratch_, token);
        } else {
          token.katakana += name;
        }
      }
    }
    token.kind = TokenKind::kWord;
    token.source = Source::kAcronym;
    token.phonemes.clear();  // spelled, as an acronym is, from no phonemes
    return list[i + n - 1].end;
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
        read_one_word(text, word_options_, options_.cache_words, *scratch_, word);
        // Swapped, not copied: the word's strings take the token's storage
        // for the next word.
        token.katakana.swap(word.katakana);
        token.phonemes.swap(word.phonemes);
        token.source = word.source;
        token.from_phonemes = !token.phonemes.empty();
        break;
      }
      case TokenKind::kNumber:
        read_number(text, word_options_, options_.cache_words, *scratch_, token);
        break;
      case TokenKind::kPunctuation:
        read_punctuation(text, piece, i, list, token);
        break;
      case TokenKind::kSpace:
        break;
      case TokenKind::kOther:
        token.katakana = text;
        count_japanese_quotes(text);
        break;
    }
  }

  // A URL, an e-mail address, a file path or a dotted identifier that
  // starts at token `t`, kept as it stands (text::verbatim_end()): where it
  // ends in `piece`, or 0 where there is none.
  // With read_addresses, it is read piece by piece instead: words and
  // numbers as words and numbers, single letters by their names, and each
  // mark by its name (address_mark_name()), written together.
  std::size_t read_verbatim(std::string_view piece, const text::Tokens& tokens, std::size_t i,
                            ReadToken& token) {
    const text::Token& t = tokens.tokens[i];
    if (t.kind != TokenKind::kWord && t.kind != TokenKind::kPunctuation) return 0;
    const std::size_t end = text::verbatim_end(piece, t.begin);
    if (end <= t.end) return 0;
    if (!options_.read_addresses) {
      token.kind = TokenKind::kOther;
      token.katakana = piece.substr(t.begin, end - t.begin);
      return end;
    }
    const std::vector<text::Token>& list = tokens.tokens;
    for (std::size_t k = i; k < list.size() && list[k].begin < end; ++k) {
      read_address_piece(tokens.text_of(list[k]), list[k].kind, token);
    }
    token.kind = TokenKind::kWord;
    token.source = Source::kText;
    return end;
  }

  void read_address_piece(std::string_view text, TokenKind kind, ReadToken& token) {
    switch (kind) {
      case TokenKind::kWord: {
        if (text.size() == 1) {
          token.katakana += kana::letter_name(text[0]);
          return;
        }
        loanword::WordReading& word = scratch_->word;
        read_one_word(text, word_options_, options_.cache_words, *scratch_, word);
        token.katakana += word.katakana;
        return;
      }
      case TokenKind::kNumber:
        read_number(text, word_options_, options_.cache_words, *scratch_, token);
        return;
      case TokenKind::kPunctuation: {
        const std::string_view name = text.size() == 1 ? address_mark_name(text[0]) : "";
        token.katakana += name.empty() ? text : name;
        return;
      }
      case TokenKind::kSpace:
      case TokenKind::kOther:
        token.katakana += text;
        return;
    }
  }

  // A mark between two tokens, as Japanese writes it: , . ! ? : ; as
  // 、。！？：；, brackets and double quotes as （）「」, unless
  // ascii_punctuation; and what some marks are between their neighbours.
  void read_punctuation(std::string_view text, std::string_view piece, std::size_t i,
                        const std::vector<text::Token>& list, ReadToken& token) {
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
    if (between_numbers && text == "-") {
      // A hyphen between numbers: a range where it reads as one, "10-20"
      // テントゥートゥエンティー; else the numbers of a code, each on its own
      // and the hyphen by its name: "8859-1" …フィフティーナインハイフンワン.
      token.katakana = hyphen_range(piece, list[i - 1], list[i + 1]) ? "トゥー" : "ハイフン";
      return;
    }
    if (text == "'" && !options_.ascii_punctuation) {
      const std::string_view mark = quote_mark('\'', piece, i, list);
      if (!mark.empty()) {
        token.katakana = mark;
        return;
      }
    }
    if (text == "'" && i > 0 && kind_at(i - 1) == TokenKind::kWord &&
        (piece[t.begin - 1] | 0x20) == 's' && kind_at(i + 1) != TokenKind::kWord) {
      return;  // the apostrophe of a plural's possessive, which says nothing: "users'"
    }
    if ((text == "-" || text == "_") && i > 0 && readable(kind_at(i - 1)) &&
        readable(kind_at(i + 1))) {
      return;  // joins two words or numbers: "R2-D2", "foo_bar" フーバー
    }
    token.katakana = text;
    if (code_bracket(text, i > 0 && readable(kind_at(i - 1)))) return;
    if (options_.ascii_punctuation || text.size() != 1) return;
    if (text == "\"") {
      const std::string_view mark = quote_mark('"', piece, i, list);
      if (!mark.empty()) token.katakana = mark;
      return;
    }
    const std::string_view mark = japanese_mark(text[0]);
    if (!mark.empty()) token.katakana = mark;
  }

  // Japanese text's own 「 and 」 open and close quotations too, so that a
  // quote within one is 『』.
  void count_japanese_quotes(std::string_view text) {
    for (std::size_t at = text.find("「"); at != std::string_view::npos;
         at = text.find("「", at + 1)) {
      ++quotes_;
    }
    for (std::size_t at = text.find("」"); at != std::string_view::npos;
         at = text.find("」", at + 1)) {
      if (quotes_ > 0) --quotes_;
    }
  }

  // Whether a bracket is code's, kept as it is: one right after a word or
  // a number ("foo_bar()", "f(x)", "a[i]"), and the one that closes it.
  bool code_bracket(std::string_view text, bool after_word) {
    if ((text == "(" || text == "[") && after_word) {
      ++code_brackets_;
      return true;
    }
    if ((text == ")" || text == "]") && code_brackets_ > 0) {
      --code_brackets_;
      return true;
    }
    return false;
  }

  // A quote mark as Japanese writes it: a double quote as 「」, and one
  // within a quotation as 『』, as a single quote within one is too; empty
  // for a single quote that quotes nothing (an apostrophe).
  std::string_view quote_mark(char quote, std::string_view piece, std::size_t i,
                              const std::vector<text::Token>& list) {
    const bool opens = opens_quote(piece, i, list);
    if (quote == '"') {
      if (opens) {
        opened_at_ = i;
        return quotes_++ == 0 ? "「" : "『";
      }
      if (quotes_ == 0) return "」";
      return --quotes_ == 0 ? "」" : "』";
    }
    if (quotes_ == 0) return {};
    const bool before_word = i + 1 < list.size() && list[i + 1].kind == TokenKind::kWord;
    if (!single_quote_open_ && before_word && (opens || (i > 0 && opened_at_ == i - 1))) {
      single_quote_open_ = true;
      return "『";
    }
    if (single_quote_open_ && i > 0 && !before_word) {
      single_quote_open_ = false;
      return "』";
    }
    return {};
  }

  // Whether a double quote at token `i` opens a quotation: at the start, or
  // after white space or an opening bracket.
  static bool opens_quote(std::string_view piece, std::size_t i,
                          const std::vector<text::Token>& list) {
    if (i == 0 || list[i - 1].kind == TokenKind::kSpace) return true;
    const text::Token& before = list[i - 1];
    return is_opening_bracket(piece.substr(before.begin, before.end - before.begin));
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
  // The storage of the reading, lent by the readings before on this thread;
  // before word_options_, which points into it.
  common::Lent<internal::Scratch> scratch_;
  bool keep_tokens_;
  bool keep_conventions_;
  loanword::WordOptions word_options_;
  bool wrote_ = false;
  bool space_pending_ = false;
  bool after_mark_ = false;
  int code_brackets_ = 0;  // code's brackets open
  int quotes_ = 0;         // double quotations open
  bool single_quote_open_ = false;
  std::size_t opened_at_ = 0;  // the token that opened the last double quotation
};

// The reading gathered whole, with or without its tokens.
class Gather : public LoanwordSink {
 public:
  Gather(LoanwordReading& reading, bool tokens, bool conventions = false)
      : reading_(reading), tokens_(tokens), conventions_(conventions) {}
  void write(std::string_view katakana) override { reading_.katakana += katakana; }
  void token(const ReadToken& token) override { reading_.tokens.push_back(token); }
  void invalid(text::InvalidByte byte) override { reading_.invalid.push_back(byte); }
  bool tokens() const override { return tokens_; }
  bool conventions() const override { return conventions_; }

 private:
  LoanwordReading& reading_;
  bool tokens_;
  bool conventions_;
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

LoanwordReading trace_loanword_reading(std::string_view text, const LoanwordOptions& options,
                                       bool conventions) {
  LoanwordReading reading;
  Gather gather(reading, true, conventions);
  read_loanwords(text, options, gather);
  return reading;
}

}  // namespace romify::loanword
