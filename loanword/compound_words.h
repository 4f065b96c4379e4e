#ifndef ROMIFY_LOANWORD_COMPOUND_WORDS_H_
#define ROMIFY_LOANWORD_COMPOUND_WORDS_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "lexicon/arpabet.h"

namespace romify::loanword {

// Where a word of small letters splits into two words of the pronouncing
// dictionary, each then read on its own ("network" into "net" and "work",
// so ネットワーク and not the ッ-less reading of one word): the first part
// of three letters or more, the second of four (or one of a few short words
// that end compounds: "up", "out", "box", ...), neither a prefix or suffix
// that the dictionary happens to hold as a word ("pro", "ing", "ness").
// Returns the length of the first part, the shortest that fits, or 0 when
// the word does not split; a word of 5 to 32 small letters may, any other
// (names and other capitalised words: "Patrick" is no "pat" and "rick")
// does not.
//
// With `whole`, the dictionary's pronunciation of the word, it splits only
// where the two parts say it, vowel for vowel (so "keyboard" splits, as "key"
// and "board" say it, but "office" does not), and a last part needs four
// letters; `left` and `right` are then the parts' pronunciations. Without
// it (a word the dictionary lacks), both parts need only be in the
// dictionary, and a last part of three letters will do ("chatbot").
//
//   compound_split("network", &<N EH1 T W ER2 K>, left, right)  -> 3
//   compound_split("office", &<AO1 F IH0 S>, left, right)         -> 0
//   compound_split("chatbot", nullptr, left, right)                -> 4
std::size_t compound_split(std::string_view word, const lexicon::Pronunciation* whole,
                           lexicon::Pronunciation& left, lexicon::Pronunciation& right);

// A lookup of the pronouncing dictionary: whether it holds `word` (any
// case) and, where `out` is given, its pronunciation.
using PronunciationLookup = std::function<bool(std::string_view word, lexicon::Pronunciation* out)>;

// The same split with the dictionary's words looked up by `lookup`: for a
// reading that holds the dictionary in a form of its own, as the tests'
// reference does.
std::size_t compound_split(std::string_view word, const lexicon::Pronunciation* whole,
                           lexicon::Pronunciation& left, lexicon::Pronunciation& right,
                           const PronunciationLookup& lookup);

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_COMPOUND_WORDS_H_
