#ifndef ROMIFY_TEST_SUPPORT_REFERENCE_LOANWORD_READING_H_
#define ROMIFY_TEST_SUPPORT_REFERENCE_LOANWORD_READING_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexicon/arpabet.h"
#include "loanword/word_reading.h"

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

// The reading of a word, and where it came from.
struct ReferenceWord {
  std::string katakana;
  loanword::Source source = loanword::Source::kRules;
};

// A word (ASCII letters with inner apostrophes and hyphens) read the plain
// way, step by step as loanword::lookup_order() lists the steps, without a
// user lexicon: the loanword table searched entry by entry, the dictionary
// through ReferenceDictionary, every alignment searched (no entry facts),
// every compound split worked out, and the katakana written by the rows of
// the conventions tried in turn (append_katakana_by_rows()). It shares no
// cache, index, hash or kept buffer with loanword::read_word(), whose
// reading and source it should give.
ReferenceWord reference_read_word(std::string_view word, bool vu = false);

// A number token (digits, with the marks that the number grammar reads) as
// the reading reads it: its English words (numbers::number_words()), each
// read by reference_read_word() and written together; the number as it
// stands where it has no words.
std::string reference_read_number(std::string_view number, bool vu = false);

// A line of text (up to 64 KiB, which the reading takes as one piece) as
// the loanword reading writes it with its default options but `vu`: the
// tokens of text::tokenize(), each read as loanword/loanword_reading.h
// says (an abbreviation with full stops from lexicon::find_abbreviation(),
// a URL, address or path kept by text::verbatim_end(), each word by
// reference_read_word(), each number by reference_read_number(), the marks
// in Japanese where they stand alone) and joined with a space where white
// space stood between them.
std::string reference_loanword_katakana(std::string_view line, bool vu = false);

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_REFERENCE_LOANWORD_READING_H_
