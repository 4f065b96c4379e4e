#ifndef ROMIFY_LEXICON_INTERNAL_DICTIONARY_BLOCKS_H_
#define ROMIFY_LEXICON_INTERNAL_DICTIONARY_BLOCKS_H_

// The lookup in the compiled pronouncing dictionary: a binary search of its
// blocks, then a walk through one block. dictionary_blocks.cc tells the
// format and why the answer is a sorted table's.

#include <cstddef>
#include <functional>
#include <string_view>

#include "lexicon/arpabet.h"

namespace romify::lexicon::internal {

// Where an entry stands: its block, and its place in the block (0 for the
// block's first word).
struct EntryPlace {
  std::size_t block = 0;
  std::size_t index = 0;

  friend bool operator==(const EntryPlace&, const EntryPlace&) = default;
};

// Finds the entry of `word`, its ASCII capitals read as small letters:
// true and `place` set, or false. find_entry("Banana", place) finds the
// entry of "banana".
bool find_entry(std::string_view word, EntryPlace& place);

// False when the table surely lacks `word`, as the word filter tells
// without a search; true when find_entry() may find it.
bool may_hold(std::string_view word);

// The pronunciation of the entry at `place`, into `out` (cleared first, its
// capacity kept).
void read_pronunciation(EntryPlace place, Pronunciation& out);

// Calls `visit` with every word of the dictionary and its place, in the
// order of the table: for checks of the whole table.
void for_each_entry(const std::function<void(std::string_view word, EntryPlace place)>& visit);

}  // namespace romify::lexicon::internal

#endif  // ROMIFY_LEXICON_INTERNAL_DICTIONARY_BLOCKS_H_
