#ifndef ROMIFY_LEXICON_PRONOUNCING_DICTIONARY_H_
#define ROMIFY_LEXICON_PRONOUNCING_DICTIONARY_H_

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
// The WebAssembly build alone has the same data as a file that JavaScript
// loads at run time (lexicon/internal/dictionary_data.h); until then these
// calls find no word and the size is 0.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "lexicon/arpabet.h"

namespace romify::lexicon {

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

// An entry of the dictionary, as find_dictionary_entry() finds it: its
// number, from 0 in the table's order to pronouncing_dictionary_size(), by
// which what is worked out ahead for every entry is found, and where it
// stands in the data, for read_entry_pronunciation().
struct DictionaryEntry {
  std::size_t number = 0;
  std::size_t block = 0;
  std::size_t index = 0;
};

// find_pronunciation() in two steps, for a caller that needs the entry's
// number too: true and `entry` set, or false.
bool find_dictionary_entry(std::string_view word, DictionaryEntry& entry);

// The pronunciation of an entry that find_dictionary_entry() or
// for_each_dictionary_entry() gave, into `out`.
void read_entry_pronunciation(const DictionaryEntry& entry, Pronunciation& out);

// Calls `visit` with every word of the dictionary, in small letters, and
// its entry, in the order of their numbers: for facts worked out for every
// entry, and for checks of the whole table.
void for_each_dictionary_entry(
    const std::function<void(std::string_view word, const DictionaryEntry& entry)>& visit);

// The WebAssembly build reads the dictionary from a file that JavaScript
// loads at run time: these make the `file`'s bytes, which must stay where
// they are, the dictionary (true), or leave it with none where they are no
// dictionary file of this version (false); and drop the dictionary loaded.
// Every other build has its dictionary compiled in, and has neither.
#ifdef ROMIFY_LOADED_DICTIONARY
bool load_pronouncing_dictionary(std::span<const char> file);
void unload_pronouncing_dictionary();
#endif

// A number that changes whenever the dictionary that lookups read does
// (a load or an unload above), so that what was read from it may be kept
// while the number stands: 0 in a build whose dictionary is compiled in.
#ifdef ROMIFY_LOADED_DICTIONARY
std::uint64_t pronouncing_dictionary_generation();
#else
constexpr std::uint64_t pronouncing_dictionary_generation() { return 0; }
#endif

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_PRONOUNCING_DICTIONARY_H_
