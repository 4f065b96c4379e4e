#ifndef ROMIFY_READING_PRONOUNCING_DICTIONARY_H_
#define ROMIFY_READING_PRONOUNCING_DICTIONARY_H_

// The CMU Pronouncing Dictionary, compiled into the library: 126,046 English
// words, each with the first pronunciation the dictionary gives it, as
// ARPAbet phonemes with the vowels' stress. Its words are lower-case ASCII
// letters with apostrophes, hyphens and periods ("don't", "mcdonald's",
// "'bout", "ad-hoc", "a.m."). The dictionary's further pronunciations of a
// word ("read" as R IY1 D beside the first, R EH1 D) are not kept: it
// tells no sense to choose one by. Its licence is in LICENSE.
//
// The data is constant, read where it lies: nothing is parsed at start-up,
// and a lookup allocates nothing beyond the pronunciation it gives. Most
// words that it lacks are told so after a few bits of a filter are read.

#include <cstddef>
#include <string_view>

#include "reading/arpabet.h"

namespace romify::reading {

// The dictionary's first pronunciation of `word`, looked up ignoring case
// ("Computer" finds "computer"): true and `out` set, or false. `out` keeps
// its capacity, so a caller that looks up many words reuses one.
//   find_pronunciation("computer", out)  -> true, out: K AH0 M P Y UW1 T ER0
//   find_pronunciation("Don't", out)     -> true, out: D OW1 N T
//   find_pronunciation("comput", out)    -> false
bool find_pronunciation(std::string_view word, Pronunciation& out);

// Whether the dictionary holds `word`, looked up ignoring case:
// find_pronunciation() without reading the pronunciation, for a caller that
// only asks.
//   holds_word("Computer")  -> true
//   holds_word("comput")    -> false
bool holds_word(std::string_view word);

// False when the dictionary surely does not hold `word` (ignoring case), as
// a few bits of a filter tell; true when it may, as it does for every word
// it holds and for about one word in forty that it lacks. Much cheaper than
// holds_word(), for a caller that asks about many words, most of them not
// there, and can ask holds_word() about the rest.
//   may_hold_word("Computer")  -> true
//   may_hold_word("comput")    -> false
bool may_hold_word(std::string_view word);

// How many words the dictionary holds: 126046.
std::size_t pronouncing_dictionary_size();

}  // namespace romify::reading

#endif  // ROMIFY_READING_PRONOUNCING_DICTIONARY_H_
