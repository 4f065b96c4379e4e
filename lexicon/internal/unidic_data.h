#ifndef ROMIFY_LEXICON_INTERNAL_UNIDIC_DATA_H_
#define ROMIFY_LEXICON_INTERNAL_UNIDIC_DATA_H_

// UniDic's English loanwords, as scripts/generate-unidic-table writes them
// into unidic_data.cc: constant bytes, read in place.
//
// kUnidicRecords holds one record an entry, sorted by the bytes of its
// spelling: the spelling in lower case (its words apart by one space), a
// tab, the katakana, a tab, the accent type in decimal digits (none where
// UniDic gives none), a line feed. kUnidicOffsets holds where each record
// begins, and after them where the last ends.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace romify::lexicon::internal {

extern const std::size_t kUnidicEntryCount;
extern const std::string_view kUnidicRecords;
extern const std::span<const std::uint32_t> kUnidicOffsets;

}  // namespace romify::lexicon::internal

#endif  // ROMIFY_LEXICON_INTERNAL_UNIDIC_DATA_H_
