#ifndef ROMIFY_READING_INTERNAL_DICTIONARY_DATA_H_
#define ROMIFY_READING_INTERNAL_DICTIONARY_DATA_H_

// Where the lookup in the pronouncing dictionary (dictionary_blocks.cc)
// finds its data: the streams and the phone code of
// pronouncing_dictionary_data.h. A native build reads the data compiled in
// (pronouncing_dictionary_data.cc). The WebAssembly build, whose module
// would be ten times larger with it, is built with ROMIFY_LOADED_DICTIONARY
// and has none compiled in: it reads a dictionary file that JavaScript
// copies into its memory and hands to load_dictionary(), and until then
// finds no word.
//
// A dictionary file holds the same streams, as
// scripts/generate-pronouncing-dictionary writes them beside the compiled
// data (pronouncing_dictionary_data.bin); all its numbers are little-endian
// 32-bit:
//
//   "romifyPD"                      8 bytes
//   format version                  kDictionaryFileVersion
//   entry count
//   checksum                        FNV-1a of every byte after the header
//   stream count                    N, at most kMaxDictionaryStreams
//   N times: tag, size              the tag 4 ASCII bytes
//   the streams, in that order:
//     "code"  the phone code, a symbol and its length in bits (a byte
//             each) for each of its symbols, in canonical order
//     "blck"  the block index, kDictionaryBlocks
//     "word"  the words, kDictionaryWords
//     "phon"  the pronunciations, kDictionaryPhones

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reading/internal/pronouncing_dictionary_data.h"

namespace romify::reading::internal {

inline constexpr std::string_view kDictionaryFileMagic = "romifyPD";
inline constexpr std::uint32_t kDictionaryFileVersion = 1;
inline constexpr std::size_t kMaxDictionaryStreams = 16;

// The data of a dictionary: views of its streams, and its phone code.
struct DictionaryData {
  std::size_t entry_count = 0;
  std::string_view blocks;
  std::string_view words;
  std::string_view phones;
};

// Reads a dictionary file: true, with `data` viewing the streams in `file`
// (which must outlive it) and `code` made from the file's phone code; or
// false, both untouched, where `file` is not a whole dictionary file of
// this version: a wrong magic, version or checksum, a stream missing, cut
// short or out of order (the blocks not in order, the words not ending an
// entry, the pronunciations not ending in two zero bytes), or a phone code
// that is not complete.
bool read_dictionary_file(std::string_view file, DictionaryData& data, PhoneCode& code);

#ifdef ROMIFY_LOADED_DICTIONARY

// The dictionary that lookups read, empty until load_dictionary().
extern DictionaryData loaded_dictionary;
extern PhoneCode loaded_phone_code;

// Makes `file` the dictionary that lookups read, as read_dictionary_file()
// reads it: true, or false with the dictionary as it was. The caller keeps
// `file` as long as any lookup may run. Not to be called while a lookup
// runs on another thread.
bool load_dictionary(std::string_view file);

inline std::size_t data_entry_count() { return loaded_dictionary.entry_count; }
inline std::string_view data_blocks() { return loaded_dictionary.blocks; }
inline std::string_view data_words() { return loaded_dictionary.words; }
inline std::string_view data_phones() { return loaded_dictionary.phones; }
inline const PhoneCode& data_phone_code() { return loaded_phone_code; }

#else

inline std::size_t data_entry_count() { return kDictionaryEntryCount; }
inline std::string_view data_blocks() { return kDictionaryBlocks; }
inline std::string_view data_words() { return kDictionaryWords; }
inline std::string_view data_phones() { return kDictionaryPhones; }
inline const PhoneCode& data_phone_code() { return kPhoneCode; }

#endif

}  // namespace romify::reading::internal

#endif  // ROMIFY_READING_INTERNAL_DICTIONARY_DATA_H_
