#include "reading/internal/entry_facts.h"

#include <bit>

#include "reading/internal/dictionary_data.h"

namespace romify::reading::internal {
namespace {

constexpr bool bit(std::span<const std::uint64_t> bits, std::size_t i) {
  return (bits[i / 64] >> (i % 64) & 1) != 0;
}

}  // namespace

EntryFacts entry_facts(EntryPlace place) {
#ifdef ROMIFY_LOADED_DICTIONARY
  static_cast<void>(place);
  return {};
#else
  const EntryFactsData& data = kEntryFacts;
  if (data.entry_count != data_entry_count()) return {};
  const std::size_t entry = place.block * kBlockEntries + place.index;
  EntryFacts facts{true, bit(data.in_order, entry), 0};
  if (bit(data.compound, entry)) {
    const std::uint64_t before_in_word =
        data.compound[entry / 64] & ((std::uint64_t{1} << (entry % 64)) - 1);
    facts.compound_at = data.split_at[data.compounds_before[entry / 64] +
                                      static_cast<std::size_t>(std::popcount(before_in_word))];
  }
  return facts;
#endif
}

}  // namespace romify::reading::internal
