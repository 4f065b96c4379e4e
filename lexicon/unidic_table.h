#ifndef ROMIFY_LEXICON_UNIDIC_TABLE_H_
#define ROMIFY_LEXICON_UNIDIC_TABLE_H_

#include <cstddef>
#include <string_view>

namespace romify::lexicon {

// One of UniDic's English loanwords: its spelling in lower case, or
// capitalised for a name ("Obama"), the words of a phrase apart by one
// space; the katakana UniDic writes for it, and
// its accent type (the mora after which the pitch falls, 0 for none), or
// -1 where UniDic gives none.
struct UnidicEntry {
  std::string_view spelling;
  std::string_view katakana;
  int accent = -1;
};

// The entry of a spelling ("computer" コンピューター, "eyes" アイズ, or a
// phrase of words apart by one space), looked up ignoring ASCII case, but a
// name only for a spelling that begins with a capital; false where the
// table has none. lexicon/internal/unidic_data.cc holds the
// table, which scripts/generate-unidic-table writes (doc/loanwords.md tells
// what it keeps).
bool find_unidic(std::string_view spelling, UnidicEntry& out);

// Whether an entry of more words than one starts with this word and a
// space: for a reading of phrases, which looks up "hot dog" only after
// "hot".
bool unidic_phrase_starts_with(std::string_view word);

// How many entries the table holds, and one of them by its place in the
// order of their spellings' bytes.
std::size_t unidic_entry_count();
UnidicEntry unidic_entry(std::size_t index);

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_UNIDIC_TABLE_H_
