#ifndef ROMIFY_LEXICON_INTERNAL_PRONOUNCING_DICTIONARY_DATA_H_
#define ROMIFY_LEXICON_INTERNAL_PRONOUNCING_DICTIONARY_DATA_H_

// The compiled pronouncing dictionary, as scripts/generate-pronouncing-dictionary
// writes it into pronouncing_dictionary_data.cc: constant bytes, read in
// place. dictionary_blocks.cc reads them; its opening comment tells the
// format as a whole.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lexicon/arpabet.h"

namespace romify::lexicon::internal {

// A symbol of the phone code: a phoneme, as phone * 4 + stress, or the end
// of a pronunciation.
constexpr std::uint8_t phone_symbol(Phone phone, Stress stress) {
  return static_cast<std::uint8_t>(static_cast<int>(phone) * 4 + static_cast<int>(stress));
}
inline constexpr std::uint8_t kEndOfPronunciation = 0xFF;

// Entries a block, the last block may hold fewer; and how many entries
// apart the phone marks of a block stand.
inline constexpr std::size_t kBlockEntries = 16;
inline constexpr std::size_t kPhoneMarkStride = 2;
inline constexpr std::size_t kPhoneMarksPerBlock = kBlockEntries / kPhoneMarkStride - 1;

// No word of the dictionary is longer, in bytes.
inline constexpr std::size_t kLongestWord = 64;

// The longest code of the phone code, in bits.
inline constexpr int kMaxCodeBits = 12;

// The word filter: its size in bits, and how many of them each word sets.
inline constexpr std::uint32_t kWordFilterBits = std::uint32_t{1} << 20;
inline constexpr int kWordFilterProbes = 3;

// The prefix index: for each first letter, 29 classes of the second byte
// (none, a byte before "a", each letter, a byte after "z"), and one entry
// after them.
inline constexpr std::size_t kSecondByteClasses = 29;
inline constexpr std::size_t kPrefixIndexSize = 26 * kSecondByteClasses + 1;

// The three-letter index: for each first and second letter, the same 29
// classes of the third byte, and one entry after them.
inline constexpr std::size_t kThirdByteEntries = kSecondByteClasses + 1;
inline constexpr std::size_t kLetters = 26;
inline constexpr std::size_t kThreeLetterIndexSize = kLetters * kLetters * kThirdByteEntries;

// One symbol of the phone code and the length of its code. The code is
// canonical: a list in order of length gives the symbols their codes in
// turn, each the one before plus one, shifted left where the length grows.
struct CodeLength {
  std::uint8_t symbol;
  std::uint8_t bits;
};

// The phone code, read kMaxCodeBits bits of the stream at a time.
struct PhoneCode {
  // For each value of the next bits: the symbol whose code begins them (low
  // byte) and the length of that code (high byte).
  std::array<std::uint16_t, std::size_t{1} << kMaxCodeBits> decoding{};
  // For each value of the next bits: how many bits the whole codes in them
  // take (low four bits) and how many of those are the end code (high
  // four), to pass the pronunciations before an entry several codes a step.
  std::array<std::uint8_t, std::size_t{1} << kMaxCodeBits> skips{};
};

// The tables of a canonical code. Lengths out of order, out of range or
// too many for their length leave the rest of the tables at zero, which is
// no code's length; the generator writes none.
constexpr PhoneCode make_phone_code(std::span<const CodeLength> lengths) {
  PhoneCode table;
  std::uint32_t code = 0;
  int bits = 0;
  for (const CodeLength& length : lengths) {
    if (length.bits < bits || length.bits < 1 || length.bits > kMaxCodeBits) return table;
    code <<= length.bits - bits;
    bits = length.bits;
    const std::uint32_t first = code << (kMaxCodeBits - bits);
    const std::uint32_t last = (code + 1) << (kMaxCodeBits - bits);
    if (last > table.decoding.size()) return table;
    for (std::uint32_t i = first; i < last; ++i) {
      table.decoding[i] = static_cast<std::uint16_t>(bits << 8 | length.symbol);
    }
    ++code;
  }
  constexpr std::uint32_t kMask = (std::uint32_t{1} << kMaxCodeBits) - 1;
  for (std::uint32_t window = 0; window < table.skips.size(); ++window) {
    int used = 0;
    int ends = 0;
    for (;;) {
      const std::uint16_t entry = table.decoding[(window << used) & kMask];
      const int length = entry >> 8;
      if (length == 0 || used + length > kMaxCodeBits) break;
      used += length;
      if ((entry & 0xFF) == kEndOfPronunciation) ++ends;
    }
    table.skips[window] = static_cast<std::uint8_t>(ends << 4 | used);
  }
  return table;
}

// How many words the dictionary holds.
extern const std::size_t kDictionaryEntryCount;

// The words in byte order, front-coded in blocks: each word is the number
// of its first bytes that it shares with the word before (0 at the start of
// a block), then the rest of its bytes, the last with its top bit set;
// kWordsPadding zero bytes follow, so that 8 bytes can be read at once from
// any byte of a word.
extern const std::string_view kDictionaryWords;
inline constexpr std::size_t kWordsPadding = 8;

// The pronunciations in the order of their words, in the phone code: each
// the codes of its phonemes and the end code, bits from the top bit of each
// byte down; kPhonesPadding zero bytes follow, so that 8 bytes can be read
// at once from any byte of a pronunciation.
extern const std::string_view kDictionaryPhones;
inline constexpr std::size_t kPhonesPadding = 8;

// The blocks: for each, where it starts in kDictionaryWords (bytes) and in
// kDictionaryPhones (bits), two little-endian 32-bit numbers.
extern const std::string_view kDictionaryBlocks;

// The phone marks: for each block, where the pronunciations of its entries
// kPhoneMarkStride, 2 * kPhoneMarkStride, ... start, in bits from the
// block's start in kDictionaryPhones, kPhoneMarksPerBlock little-endian
// 16-bit numbers (0 for an entry that the last block lacks).
extern const std::string_view kDictionaryPhoneMarks;

// The phone code's tables.
extern const PhoneCode kPhoneCode;

// For each first letter a to z and class of the second byte, in order, the
// number of blocks whose first word sorts before every word that begins so;
// the last entry that number for "{", after every word that begins with a
// letter. The words that begin so have their blocks' first words from the
// entry's blocks on, and before the next entry's.
extern const std::array<std::uint16_t, kPrefixIndexSize> kDictionaryPrefixIndex;

// For each first letter a to z, second letter a to z and class of the
// third byte, in order, the number of blocks whose first word sorts before
// every word that begins so; after the classes of each pair of letters,
// that number for the next second letter (for "z", "{"), which sorts after
// every word that begins with the pair. As kDictionaryPrefixIndex, for the
// words whose second byte is a letter.
extern const std::array<std::uint16_t, kThreeLetterIndexSize> kDictionaryThreeLetterIndex;

// A bit set that every word of the dictionary sets kWordFilterProbes bits
// of, chosen by its hash (dictionary_blocks.cc): a word that finds one of
// its bits clear is not in the dictionary. Bit n is bit n % 8 of byte n / 8.
extern const std::string_view kDictionaryWordFilter;

}  // namespace romify::lexicon::internal

#endif  // ROMIFY_LEXICON_INTERNAL_PRONOUNCING_DICTIONARY_DATA_H_
