#ifndef ROMIFY_LEXICON_INTERNAL_UNIDIC_FILE_H_
#define ROMIFY_LEXICON_INTERNAL_UNIDIC_FILE_H_

// UniDic's English loanwords as a file, for the WebAssembly build, whose
// module stays small for a page to load before it shows: JavaScript hands it
// over with the pronunciation model and the pronouncing dictionary, and the
// table is read from it. tools/unidic_file_writer.cc writes it from the
// compiled table (unidic_data.cc), whose records and offsets it holds as
// they are; its numbers are little-endian and 32-bit:
//
//   "romifyUD"          8 bytes
//   format version      kUnidicFileVersion
//   file size           the whole file's bytes, this header's too
//   checksum            FNV-1a of every byte after the header
//   entry count
//   records size        the bytes of the records
//   offsets             entry count + 1 numbers: where each record begins,
//                       and after them where the last ends
//   records             as unidic_data.h tells them, padded with zero
//                       bytes to a multiple of 4

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace romify::lexicon::internal {

inline constexpr std::string_view kUnidicFileMagic = "romifyUD";
inline constexpr std::uint32_t kUnidicFileVersion = 1;
inline constexpr std::size_t kUnidicFileHeaderBytes = 20;

// A table read from a file: its records and where each begins.
struct LoadedUnidic {
  std::string records;
  std::vector<std::uint32_t> offsets;  // one more than the entries
};

// The file of a table's records and offsets, as unidic_data.h has them.
std::string unidic_file(std::string_view records, std::span<const std::uint32_t> offsets);

// The size that the header of a UniDic file at the start of `bytes` gives,
// or 0 where they begin with no header of this version's.
std::size_t unidic_file_size(std::string_view bytes);

// Reads a UniDic file: true, with `table` made from it, or false, `table`
// left empty, where `file` is not a whole file of this version: a wrong
// magic, version, size or checksum, offsets that fall or end elsewhere than
// the records do, a record that is not a spelling, a tab, katakana, a tab,
// an accent of up to three digits and a line feed, or padding that is not
// zero. (That the spellings are in order is for the reader of the table to
// see: it alone knows the order.)
bool read_unidic_file(std::string_view file, LoadedUnidic& table);

}  // namespace romify::lexicon::internal

#endif  // ROMIFY_LEXICON_INTERNAL_UNIDIC_FILE_H_
