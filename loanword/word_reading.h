#ifndef ROMIFY_LOANWORD_WORD_READING_H_
#define ROMIFY_LOANWORD_WORD_READING_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "../lexicon/user_lexicon.h"
#include "convention_set.h"

namespace romify::loanword {

// Where the reading of a token came from.
enum class Source : std::uint8_t {
  kLexicon,        // the user's lexicon
  kLoanwordTable,  // the table of established loanword spellings
  kPhrase,         // words that Japanese writes as one, from a table of phrases
  kUnidic,         // UniDic's English loanwords
  kDictionary,     // the pronouncing dictionary
  kBaseForm,       // the dictionary, through the word's base form
  kCompound,       // two words, each read from its own sources
  kAcronym,        // spelled out by its letter names
  kNumber,         // a number read as English number words
  kModel,          // the pronunciation model, trained on the dictionary
  kRules,          // the letter-to-sound rules
  kText,           // not read: punctuation, white space, other text; the last
};

// The name of a source as --json and --explain write it: "lexicon",
// "loanword", "phrase", "unidic", "dictionary", "base", "compound", "acronym", "number",
// "model", "rules", "text".
std::string_view source_name(Source source);

// One step of the order in which a word's sources are tried (lookup_order()).
struct LookupStep {
  std::string_view name;              // as doc/loanwords.md's table names it
  Source source;                      // what -e and --json name a word it reads by
  std::string_view example;           // a word that this step reads, or empty
  std::string_view example_katakana;  // and its reading
  std::string_view what;              // what the step reads
};

// The steps of read_word(), in order: a word is read by the first that
// reads it, and the last, the rules, reads every word.
std::span<const LookupStep> lookup_order();

struct WordOptions {
  bool vu = false;                                // v as ヴ, not the ba row
  const lexicon::UserLexicon* lexicon = nullptr;  // looked up first, when given
  bool phonemes = true;                           // give the phonemes; false leaves them empty
  // Whether the capitals that are also words and acronyms (US, IT, WHO)
  // are the acronyms, spelled: so in text of small letters, not in a line
  // written in capitals.
  bool capitals_as_acronyms = false;
  // When given, gets the conventions of the loanword katakana that the
  // reading followed (loanword/conventions.h), beside those it holds: none
  // for a reading that no phonemes made.
  ConventionSet* conventions = nullptr;
  // Look in UniDic's loanwords, and through the base forms of words in the
  // two tables; false leaves a word to the sources after them (the
  // conventions' examples, read from the dictionary).
  bool unidic = true;
};

// The reading of one word, where it came from, and the phonemes it was
// read from (ARPAbet, or empty for a reading that was not made from
// phonemes, or when WordOptions::phonemes is false).
struct WordReading {
  std::string katakana;
  std::string phonemes;
  Source source = Source::kRules;
};

// Reads one word (ASCII letters with inner apostrophes and hyphens) on its
// own, looking in turn, ignoring case (but for the loanword table's
// capitalised names: Turkey トルコ), in the user lexicon, the loanword
// table, UniDic's loanwords, those two through the word's base form, and the
// pronouncing dictionary; then in the dictionary through the word's base
// form (plurals, possessives, -ed, -ing, -er, -est, -ly); an
// acronym (2 to 5 capitals that the dictionary holds only as letters, or
// that have no vowel) is spelled by its letter names; every word of letters
// and apostrophes left is read by the pronunciation model, and any other by
// the letter-to-sound rules. A hyphenated word missing as a whole
// is read part by part.
//
//   read_word("computer").katakana  "コンピューター"  (kDictionary)
//   read_word("FBI").katakana       "エフビーアイ"    (kAcronym)
WordReading read_word(std::string_view word, const WordOptions& options = {});

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_WORD_READING_H_
