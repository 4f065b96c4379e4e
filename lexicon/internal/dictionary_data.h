#ifndef ROMIFY_LEXICON_INTERNAL_DICTIONARY_DATA_H_
#define ROMIFY_LEXICON_INTERNAL_DICTIONARY_DATA_H_

// Where the lookup in the pronouncing dictionary (dictionary_blocks.cc)
// finds its data: the streams, the indexes, the word filter and the phone
// code of pronouncing_dictionary_data.h. A native build reads the data
// compiled in (pronouncing_dictionary_data.cc), through accessors that
// return it as it stands. The WebAssembly build, whose module would be ten
// times larger with it, is built with ROMIFY_LOADED_DICTIONARY and has none
// compiled in: it reads a dictionary file that JavaScript copies into its
// memory and hands to load_dictionary(), and until then finds no word. The
// format's constants (kBlockEntries, kWordFilterBits, ...) are compiled in
// both ways; a file made with others is refused.
//
// A dictionary file holds the same streams, as
// scripts/generate-pronouncing-dictionary writes them beside the compiled
// data (pronouncing_dictionary_data.bin); all its numbers are little-endian,
// 32-bit where not told otherwise:
//
//   "romifyPD"                      8 bytes
//   format version                  kDictionaryFileVersion
//   entry count
//   checksum                        FNV-1a of every byte after the header
//   stream count                    N, at most kMaxDictionaryStreams
//   N times: tag, size              the tag 4 ASCII bytes
//   the streams, in that order:
//     "form"  the format's numbers, as the lookup was built with them:
//             kBlockEntries, kPhoneMarkStride, kLongestWord, kMaxCodeBits,
//             kWordFilterBits, kWordFilterProbes, kWordsPadding,
//             kPhonesPadding
//     "code"  the phone code, a symbol and its length in bits (a byte
//             each) for each of its symbols, in canonical order
//     "blck"  the block index, kDictionaryBlocks
//     "word"  the words and their padding, kDictionaryWords
//     "phon"  the pronunciations and their padding, kDictionaryPhones
//     "mark"  the phone marks, kDictionaryPhoneMarks
//     "pref"  the prefix index, kDictionaryPrefixIndex, 16-bit numbers
//     "thre"  the three-letter index, kDictionaryThreeLetterIndex, 16-bit
//     "filt"  the word filter, kDictionaryWordFilter

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexicon/internal/pronouncing_dictionary_data.h"

namespace romify::lexicon::internal {

inline constexpr std::string_view kDictionaryFileMagic = "romifyPD";
inline constexpr std::uint32_t kDictionaryFileVersion = 2;
inline constexpr std::size_t kMaxDictionaryStreams = 16;

// The streams of a dictionary, viewed where they lie.
struct DictionaryData {
  std::size_t entry_count = 0;
  std::string_view blocks;
  std::string_view words;
  std::string_view phones;
  std::string_view phone_marks;
  std::string_view word_filter;
};

// What a dictionary file is read into rather than viewed in: the phone
// code's tables, made from its lengths, and the indexes, as numbers.
struct DictionaryTables {
  PhoneCode phone_code;
  std::array<std::uint16_t, kPrefixIndexSize> prefix_index{};
  std::array<std::uint16_t, kThreeLetterIndexSize> three_letter_index{};
};

// Reads a dictionary file: true, with `data` viewing the streams in `file`
// (which must outlive it) and `tables` made from it; or false, both
// untouched, where `file` is not a whole dictionary file of this version
// and format: a wrong magic, version, format number or checksum, a stream
// missing, of the wrong size, cut short or out of order (the blocks not in
// order or not as many as the entries fill, the words not ending an entry,
// a stream without its zero bytes after it, a phone mark past the
// pronunciations, an index that falls or names a block past the last), or
// a phone code that is not complete. Reading it costs a pass over its
// bytes, for the checksum.
//   read_dictionary_file(<pronouncing_dictionary_data.bin>, data, tables)
//                                                -> true
//   read_dictionary_file("romifyPD", data, tables)  -> false
bool read_dictionary_file(std::string_view file, DictionaryData& data, DictionaryTables& tables);

#ifdef ROMIFY_LOADED_DICTIONARY

// The dictionary that lookups read, empty until load_dictionary().
extern DictionaryData loaded_dictionary;
extern DictionaryTables loaded_tables;

// Makes `file` the dictionary that lookups read, as read_dictionary_file()
// reads it: true, or false with the dictionary as it was. The caller keeps
// `file` as long as any lookup may run. Not to be called while a lookup
// runs on another thread.
//   load_dictionary(file)   -> true; find_entry("cat", place) then finds it
bool load_dictionary(std::string_view file);

// Whether a dictionary is there to look in: false until load_dictionary()
// loads one that holds a word. A lookup asks first and reads nothing else
// where there is none.
inline bool data_loaded() { return loaded_dictionary.entry_count != 0; }

inline std::size_t data_entry_count() { return loaded_dictionary.entry_count; }
inline std::string_view data_blocks() { return loaded_dictionary.blocks; }
inline std::string_view data_words() { return loaded_dictionary.words; }
inline std::string_view data_phones() { return loaded_dictionary.phones; }
inline std::string_view data_phone_marks() { return loaded_dictionary.phone_marks; }
inline std::string_view data_word_filter() { return loaded_dictionary.word_filter; }
inline const PhoneCode& data_phone_code() { return loaded_tables.phone_code; }
inline const std::array<std::uint16_t, kPrefixIndexSize>& data_prefix_index() {
  return loaded_tables.prefix_index;
}
inline const std::array<std::uint16_t, kThreeLetterIndexSize>& data_three_letter_index() {
  return loaded_tables.three_letter_index;
}

#else

// The data compiled in is always there.
constexpr bool data_loaded() { return true; }

inline std::size_t data_entry_count() { return kDictionaryEntryCount; }
inline std::string_view data_blocks() { return kDictionaryBlocks; }
inline std::string_view data_words() { return kDictionaryWords; }
inline std::string_view data_phones() { return kDictionaryPhones; }
inline std::string_view data_phone_marks() { return kDictionaryPhoneMarks; }
inline std::string_view data_word_filter() { return kDictionaryWordFilter; }
inline const PhoneCode& data_phone_code() { return kPhoneCode; }
inline const std::array<std::uint16_t, kPrefixIndexSize>& data_prefix_index() {
  return kDictionaryPrefixIndex;
}
inline const std::array<std::uint16_t, kThreeLetterIndexSize>& data_three_letter_index() {
  return kDictionaryThreeLetterIndex;
}

#endif

}  // namespace romify::lexicon::internal

#endif  // ROMIFY_LEXICON_INTERNAL_DICTIONARY_DATA_H_
