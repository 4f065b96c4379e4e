#include "reading/pronouncing_dictionary.h"

#include "reading/internal/dictionary_blocks.h"
#include "reading/internal/pronouncing_dictionary_data.h"

namespace romify::reading {

// The dictionary is a table of words in byte order with a pronunciation
// each: the lookup is a binary search of it, the word read as lower case.
bool find_pronunciation(std::string_view word, Pronunciation& out) {
  internal::EntryPlace place;
  if (!internal::find_entry(word, place)) return false;
  internal::read_pronunciation(place, out);
  return true;
}

bool holds_word(std::string_view word) {
  internal::EntryPlace place;
  return internal::find_entry(word, place);
}

bool may_hold_word(std::string_view word) { return internal::may_hold(word); }

std::size_t pronouncing_dictionary_size() { return internal::kDictionaryEntryCount; }

}  // namespace romify::reading
