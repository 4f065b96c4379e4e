#ifndef ROMIFY_LEXICON_UNIDIC_TABLE_H_
#define ROMIFY_LEXICON_UNIDIC_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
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

// The WebAssembly build reads the table from a file that JavaScript loads
// at run time (lexicon/internal/unidic_file.h tells its bytes): these make
// the `file`'s bytes, copied, the table (true), or leave the build with none
// where they are no whole UniDic file of this version with its spellings in
// order (false); and drop the table loaded. Until a table is loaded, the
// lookups find nothing. Every other build has its table compiled in (or
// none, with ROMIFY_UNIDIC off), and has neither.
#ifdef ROMIFY_LOADED_UNIDIC
bool load_unidic(std::string_view file);
void unload_unidic();
// The size of the UniDic file at the start of `bytes`, as its header gives
// it, or 0 where they begin with no header of this version's: where the
// file ends among files that follow one another.
std::size_t unidic_file_size(std::string_view bytes);
#endif

// The table that the lookups read, as the file that the WebAssembly build
// loads (lexicon/internal/unidic_file.h tells its bytes): what
// tools/unidic_file_writer writes from a native build, so that the module
// reads what romify-kana reads. Empty in a build with no table.
std::string unidic_table_file();

// A number that changes whenever the table that lookups read does (a load
// or an unload above), so that what was read from it may be kept while the
// number stands: 0 in a build whose table is compiled in.
#ifdef ROMIFY_LOADED_UNIDIC
std::uint64_t unidic_generation();
#else
constexpr std::uint64_t unidic_generation() { return 0; }
#endif

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_UNIDIC_TABLE_H_
