#ifndef ROMIFY_LOANWORD_LOANWORD_READING_H_
#define ROMIFY_LOANWORD_LOANWORD_READING_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "../lexicon/user_lexicon.h"
#include "../text/tokens.h"
#include "word_reading.h"

namespace romify::loanword {

// How the loanword reading writes a text.
struct LoanwordOptions {
  std::string_view separator = " ";  // between words: "" and "・" are the usual others
  bool ascii_punctuation = false;    // keep , . ! ? : ; as they are, not 、。！？：；
  bool vu = false;                   // v as ヴ and its row, not the ba row
  bool read_addresses = false;       // read URLs, e-mail addresses and paths out, not keep them
  const lexicon::UserLexicon* lexicon = nullptr;  // the user's words, over all the rest
  // Keep the readings of the words that this thread read last and copy
  // them when a word comes again (loanword/internal/word_cache.h): the same
  // reading, in less time; false reads every word anew.
  bool cache_words = true;
};

// One token of the text and how it was read.
struct ReadToken {
  std::size_t begin;  // its bytes of the text, [begin, end), counted from 0
  std::size_t end;
  text::TokenKind kind;
  loanword::Source source;  // kText for punctuation, white space and other text
  std::string phonemes;     // ARPAbet that the reading was made from, or empty
  std::string katakana;     // its part of the reading
  // Whether its katakana was made from phonemes, through the chart and the
  // conventions of the loanword katakana (a word or number, when the
  // tokens are given).
  bool from_phonemes = false;
  // The conventions that its reading followed (loanword/conventions.h),
  // when they were asked for; none otherwise.
  ConventionSet conventions;
};

// The reading of a text, its tokens, and the bytes that were not UTF-8 (each
// written as U+FFFD).
struct LoanwordReading {
  std::string katakana;
  std::vector<ReadToken> tokens;
  std::vector<text::InvalidByte> invalid;
};

// The loanword reading of a text: English in the katakana that Japanese
// writes for it. UTF-8 in; each word is read on its own (read_word() in
// loanword/word_reading.h tells from where), numbers as English number
// words, acronyms by their letter names; but some runs of tokens are read
// as one: a phrase that Japanese writes as one word (lexicon/phrase_table.h),
// an abbreviation with full stops, a version or a code of letters and
// digits, a name such as C++ (loanword/token_runs.h), and an address, kept
// as it stands unless read_addresses. Words are written `separator` apart,
// , . ! ? : ; as 、。！？：；, brackets and quotes as （）［］「」『』, and text
// that is already Japanese (or any other text) as it stands, in order.
//
//   loanword_katakana("I love New York")    "アイ ラブ ニューヨーク"
//   loanword_katakana("FBI, 2024")          "エフビーアイ、トゥエンティートゥエンティーフォー"
//
// Thread-safe: what it keeps from one call to the next, the readings of the
// words that a thread read last (LoanwordOptions::cache_words), is each
// thread's own and changes no reading; the lexicon is only read.
std::string loanword_katakana(std::string_view text, const LoanwordOptions& options = {});

// The same reading and the bytes that were not UTF-8, without the tokens
// (`tokens` empty): for a caller that writes the katakana and tells of the
// bytes, faster than trace_loanword_reading().
//   loanword_reading("caf\xE9 ok")   katakana "カフ� オケイ", invalid {3, 0xE9}
LoanwordReading loanword_reading(std::string_view text, const LoanwordOptions& options = {});

// The same reading with every token: its span, kind, source and phonemes,
// and the conventions that it followed where `conventions` is true.
LoanwordReading trace_loanword_reading(std::string_view text, const LoanwordOptions& options = {},
                                       bool conventions = false);

// What read_loanwords() hands the reading of a text to, as it is made.
class LoanwordSink {
 public:
  virtual ~LoanwordSink() = default;
  // The next piece of the katakana, in order; the pieces, joined, are
  // loanword_katakana() of the text.
  virtual void write(std::string_view katakana) = 0;
  // Each token in order, when tokens() is true.
  virtual void token(const ReadToken& /*token*/) {}
  // Each byte that is not UTF-8, in order.
  virtual void invalid(text::InvalidByte /*byte*/) {}
  // Whether token() is wanted, with the words' phonemes.
  virtual bool tokens() const { return false; }
  // Whether the tokens are wanted with the conventions that their readings
  // followed too, when tokens() is true.
  virtual bool conventions() const { return false; }
};

// The same reading, handed to `sink` as it is made, so that a text of any
// length is read in memory of a bounded size beside the text itself: the
// text is read in pieces of about 64 KiB, cut before white space, which
// ends every word anyway; a run of 64 KiB with no white space in it (one
// word or number of that length, or text with no spaces, such as Japanese)
// is cut between two characters, and a word or number cut so is read as
// its two parts, written together (a run of digits only where at least 16
// digits stand on either side, which are read digit by digit either way),
// and a phrase cut so is read as its words.
// Token spans and byte offsets count from the start of the whole text.
void read_loanwords(std::string_view text, const LoanwordOptions& options, LoanwordSink& sink);

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_LOANWORD_READING_H_
