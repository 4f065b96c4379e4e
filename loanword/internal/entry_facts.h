#ifndef ROMIFY_LOANWORD_INTERNAL_ENTRY_FACTS_H_
#define ROMIFY_LOANWORD_INTERNAL_ENTRY_FACTS_H_

// What the reading of a dictionary word works out from the word and its
// pronunciation alone, worked out once for every entry when the data is
// made, so that reading the word need not search for it again:
//   - whether align_spelling_in_order() gives the alignment that
//     align_spelling() would (loanword/spelling_alignment.h), as it does for
//     four entries in five: then the search for the cheapest alignment is
//     left out;
//   - where compound_split() splits the word with its pronunciation
//     (loanword/compound_words.h), or that it does not, as it does not for
//     nine entries in ten: then no part is looked up but the two found.
// Both are answers of those functions for the entry's word (in small
// letters, as the dictionary holds it) and its pronunciation, as the
// generator (entry_facts_generator.cc) computes them with the same
// functions, and a reading that uses them gives what one that calls the
// functions gives; the test that regenerates the data fails when a change
// to either function, or to the dictionary, has left it behind. On the
// words of the word list that the dictionary holds, the alignments take
// about half the time with them (0.41 and 0.56 in two runs) and the
// compound splits a quarter (0.24, 0.25): the benchmark suite's facts/
// beside searched/. The whole loanword reading of the word list takes
// about a fifth less.
//
// The WebAssembly build, whose dictionary is loaded at run time, has no
// facts compiled in and works each one out; so does a native build whose
// dictionary is not the one the facts were made for.

#include <cstddef>
#include <cstdint>
#include <span>

#include "lexicon/pronouncing_dictionary.h"

namespace romify::loanword::internal {

struct EntryFacts {
  bool known = false;            // false: work both out
  bool aligns_in_order = false;  // align_spelling_in_order() will do
  std::uint8_t compound_at = 0;  // compound_split() of the word in small letters
};

// The facts of the dictionary's entry `entry`: none known where there are
// none.
EntryFacts entry_facts(const lexicon::DictionaryEntry& entry);

// The data that the generator writes (entry_facts_data.cc).
struct EntryFactsData {
  std::size_t entry_count;                  // the entries of the dictionary they were made for
  std::span<const std::uint64_t> in_order;  // a bit an entry, in the table's order
  std::span<const std::uint64_t> compound;  // a bit an entry: it splits
  // The compounds before each 64 entries, so that an entry's compound
  // number is that and the compound bits before it in its own 64.
  std::span<const std::uint32_t> compounds_before;
  std::span<const std::uint8_t> split_at;  // each compound's split, in order
};

#ifndef ROMIFY_LOADED_DICTIONARY
extern const EntryFactsData kEntryFacts;
#endif

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_ENTRY_FACTS_H_
