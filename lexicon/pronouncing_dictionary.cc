#include "lexicon/pronouncing_dictionary.h"

#include "lexicon/internal/dictionary_blocks.h"
#include "lexicon/internal/dictionary_data.h"

namespace romify::lexicon {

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

std::size_t pronouncing_dictionary_size() { return internal::data_entry_count(); }

namespace {

DictionaryEntry entry_at(internal::EntryPlace place) {
  return {place.block * internal::kBlockEntries + place.index, place.block, place.index};
}

}  // namespace

bool find_dictionary_entry(std::string_view word, DictionaryEntry& entry) {
  internal::EntryPlace place;
  if (!internal::find_entry(word, place)) return false;
  entry = entry_at(place);
  return true;
}

void read_entry_pronunciation(const DictionaryEntry& entry, Pronunciation& out) {
  internal::read_pronunciation({entry.block, entry.index}, out);
}

void for_each_dictionary_entry(
    const std::function<void(std::string_view word, const DictionaryEntry& entry)>& visit) {
  internal::for_each_entry(
      [&](std::string_view word, internal::EntryPlace place) { visit(word, entry_at(place)); });
}

#ifdef ROMIFY_LOADED_DICTIONARY
namespace {
std::uint64_t generation = 0;
}

bool load_pronouncing_dictionary(std::span<const char> file) {
  ++generation;
  return internal::load_dictionary({file.data(), file.size()});
}

void unload_pronouncing_dictionary() {
  ++generation;
  internal::loaded_dictionary = {};
}

std::uint64_t pronouncing_dictionary_generation() { return generation; }
#endif

}  // namespace romify::lexicon
