#ifndef ROMIFY_TEST_SUPPORT_REFERENCE_LOANWORD_READING_H_
#define ROMIFY_TEST_SUPPORT_REFERENCE_LOANWORD_READING_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexicon/arpabet.h"
#include "lexicon/unidic_table.h"
#include "loanword/word_reading.h"
#include "text/tokens.h"

namespace romify::test_support {

// The pronouncing dictionary as a plain list of its words (in small
// letters) and their pronunciations, sorted by word, read once from
// lexicon::for_each_dictionary_entry(); a word is found by a binary search
// of the list, through none of the dictionary's own lookups, filter or
// hashes.
class ReferenceDictionary {
 public:
  ReferenceDictionary();

  // The pronunciation of `word`, in any case, or nullptr.
  const lexicon::Pronunciation* find(std::string_view word) const;

  // The one copy, made at the first call.
  static const ReferenceDictionary& instance();

 private:
  std::vector<std::pair<std::string, lexicon::Pronunciation>> entries_;
};

// UniDic's English loanwords as a plain list, read once through
// lexicon::unidic_entry(), sorted by spelling in small letters (a stable
// sort, the table's order kept among spellings alike) and searched by a
// binary search of the list.
class ReferenceUnidic {
 public:
  ReferenceUnidic();

  // The entry of `word`, in any case: for a word that starts with a
  // capital a name's entry (spelled with a capital) first, else the word's;
  // for another, the word's only. Null where UniDic has none.
  const lexicon::UnidicEntry* find(std::string_view word) const;

  static const ReferenceUnidic& instance();

 private:
  std::vector<std::pair<std::string, lexicon::UnidicEntry>> entries_;
};

// The reading of a word, and where it came from.
struct ReferenceWord {
  std::string katakana;
  loanword::Source source = loanword::Source::kRules;
};

// A word (ASCII letters with inner apostrophes and hyphens) read the plain
// way, step by step as loanword::lookup_order() lists the steps, without a
// user lexicon: the loanword table searched entry by entry (a capitalised
// row for a word that starts with a capital first, then the rows in small
// letters), UniDic through ReferenceUnidic (but for a word with a v read as
// ヴ, and capitals of 2 to 5 letters), the loanword table and UniDic through
// the word's base form with the ending's kana (append_with_ending()), the
// dictionary through ReferenceDictionary, every alignment
// searched (no entry facts), every compound split worked out, a word of
// three hyphenated parts or more part by part ("the" before a vowel as ジ),
// and the katakana written by the rows of the conventions tried in turn
// (append_katakana_by_rows()). It shares no cache, index, hash or kept
// buffer with loanword::read_word(), whose reading and source it should
// give. With `capitals_as_acronyms`, as in a line with small letters, the
// capitals that are also words (US, IT) are spelled.
ReferenceWord reference_read_word(std::string_view word, bool vu = false,
                                  bool capitals_as_acronyms = false);

// A number token (digits, with the marks that the number grammar reads) as
// the reading reads it: its English words (numbers::number_words()), each
// read by reference_read_word() but without UniDic and written together;
// the number as it stands where it has no words.
std::string reference_read_number(std::string_view number, bool vu = false);

// A token of a line as the reference reads it: its bytes in the line, its
// kind (a phrase, a code name or a spelled code is a word, a version a
// number, a kept address other), its reading and where that came from.
struct ReferenceToken {
  std::size_t begin = 0;
  std::size_t end = 0;
  text::TokenKind kind = text::TokenKind::kSpace;
  std::string katakana;
  loanword::Source source = loanword::Source::kText;
};

// A line of text (up to 64 KiB, which the reading takes as one piece) read
// token by token as loanword/loanword_reading.h says, with its default
// options but `vu`: from each token of text::tokenize() in turn, the
// longest phrase of 2 to 4 words one space apart (the phrase table's, then
// the names'), an abbreviation with full stops, C++, C#, F# or .NET, a URL,
// address or path kept as it stands (text::verbatim_end()), a version
// ("v2.27", "1.2.3", an IP address) with its full stops as ドット, a code
// of letters and digits spelled ("3f2a9c1"); else the word by
// reference_read_word() (capitals that are words spelled unless the line
// has no small letter and two words or more), the number by
// reference_read_number(), the mark in Japanese where it stands alone
// (quotes as 「」 and 『』 within, code's brackets kept), Japanese text as
// it stands. White space tokens are kept, each as one token.
std::vector<ReferenceToken> reference_loanword_tokens(std::string_view line, bool vu = false);

// The reading of those tokens joined, with a space where white space stood
// between two, but none beside a Japanese mark.
std::string reference_loanword_katakana(std::string_view line, bool vu = false);

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_REFERENCE_LOANWORD_READING_H_
