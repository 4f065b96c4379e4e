#include "loanword/internal/entry_facts.h"

#include <bit>

namespace romify::loanword::internal {

#ifdef ROMIFY_LOADED_DICTIONARY

EntryFacts entry_facts(const lexicon::DictionaryEntry&) { return {}; }

#else

namespace {

constexpr bool bit(std::span<const std::uint64_t> bits, std::size_t i) {
  return (bits[i / 64] >> (i % 64) & 1) != 0;
}

}  // namespace

EntryFacts entry_facts(const lexicon::DictionaryEntry& dictionary_entry) {
  const EntryFactsData& data = kEntryFacts;
  if (data.entry_count != lexicon::pronouncing_dictionary_size()) return {};
  const std::size_t entry = dictionary_entry.number;
  EntryFacts facts{true, bit(data.in_order, entry), 0};
  if (bit(data.compound, entry)) {
    // The compounds before this one: those before its 64 entries, and those
    // among them before it.
    const std::uint64_t before =
        data.compound[entry / 64] & ((std::uint64_t{1} << (entry % 64)) - 1);
    facts.compound_at = data.split_at[data.compounds_before[entry / 64] +
                                      static_cast<std::size_t>(std::popcount(before))];
  }
  return facts;
}

#endif

}  // namespace romify::loanword::internal
