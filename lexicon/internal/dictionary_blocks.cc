// The compiled dictionary is a sorted table of words, each with one
// pronunciation, cut into blocks of 16 entries and stored in three streams
// (pronouncing_dictionary_data.h). The words stream holds each block's words
// front-coded: a word is the count of leading bytes it shares with the word
// before and then its other bytes, the last marked by its top bit, and the
// first word of a block shares none, so it stands whole. The phones stream
// holds the pronunciations in the same order, each its phonemes and an end
// symbol in a canonical Huffman code that the generator fits to the
// dictionary's counts (about 5 bits a phoneme instead of 8). The block
// index gives where each block starts in both. A lookup is the binary
// search of a sorted table, done in two steps: over the blocks' first
// words, which stand whole, for the last block whose first word is not
// after the word sought, then through that block, the only one that can
// hold it. The walk rebuilds no word: knowing how many leading bytes the
// word sought shares with the entry before, the shared count of the next
// entry tells whether that entry sorts before the word, after it, or must
// be compared from there on, which is the comparison a table of whole words
// would make. The word sought is folded to small letters once, before the
// lookup, as every word of the table is small. The pronunciation is decoded
// only for the entry found, from the phone mark before it, which tells where
// the pronunciations of every second entry of the block start (where
// decoding the entries before it would have arrived, as the generator
// counts it), after skipping the one entry between, if any, the whole codes
// of 12 bits at a time. (Marks at every fourth entry took 46 KiB instead
// of 108, and a lookup about a third longer to decode.) The streams end in
// zero bytes, so that both are read 8 bytes at a time.
//
// Three structures beside the table make the lookup faster and leave its
// answer as it is. The word filter, a bit set in which every word of the
// table sets three bits chosen by its hash, answers first: a word that
// finds one of its bits clear cannot be in the table, since the table's
// words set them all; the search is left to the few words that find all
// set. Most words looked up and not found (the parts of a compound that is
// none, the base forms tried for an ending) end there. The two prefix
// indexes narrow the binary search: every word that begins with the same
// letter and class of second byte (or the same two letters and class of
// third byte) lies, in the sorted table, between the bounds that the index
// gives for that beginning, so the last block whose first word is not after
// the word sought is among the blocks from the one before the lower bound's
// to the one before the upper's, and the search over those finds the block
// that the search over all would.
//
// Every stream, index and table is read through dictionary_data.h: the
// data compiled in, or in the WebAssembly build the dictionary file loaded
// at run time, before which no word is found.
#include "lexicon/internal/dictionary_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "lexicon/internal/dictionary_data.h"

namespace romify::lexicon::internal {
namespace {

constexpr unsigned char kLastByte = 0x80;
constexpr std::size_t kIndexRecord = 8;

std::uint32_t little_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, bytes.data() + at, sizeof value);
  } else {
    for (std::size_t i = 4; i-- > 0;)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::size_t block_count() { return data_blocks().size() / kIndexRecord; }

std::size_t words_start(std::size_t block) {
  return little_endian(data_blocks(), block * kIndexRecord);
}

std::size_t words_end(std::size_t block) {
  return block + 1 < block_count() ? words_start(block + 1) : data_words().size() - kWordsPadding;
}

std::uint32_t phones_start(std::size_t block) {
  return little_endian(data_blocks(), block * kIndexRecord + 4);
}

// Where the pronunciation of the entry (mark + 1) * kPhoneMarkStride of
// `block` starts, in bits from the block's first.
std::uint32_t phone_mark(std::size_t block, std::size_t mark) {
  const std::size_t at = (block * kPhoneMarksPerBlock + mark) * 2;
  return static_cast<unsigned char>(data_phone_marks()[at]) |
         static_cast<unsigned char>(data_phone_marks()[at + 1]) << 8;
}

unsigned char stored_byte(std::size_t at) { return static_cast<unsigned char>(data_words()[at]); }

// A byte of a word, capitals as small letters: the word sought is folded
// once, before the lookup, and every function below takes it so.
unsigned char folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Where the entry whose remaining bytes start at `at` ends: after the first
// byte with its top bit set, looked for 8 bytes at a time.
std::size_t past_entry(std::size_t at) {
  constexpr std::uint64_t kTopBits = 0x8080808080808080U;
  for (;; at += 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, data_words().data() + at, sizeof bytes);
    if (const std::uint64_t last = bytes & kTopBits; last != 0) {
      const int bits = std::endian::native == std::endian::little ? std::countr_zero(last)
                                                                  : std::countl_zero(last);
      return at + static_cast<std::size_t>(bits / 8) + 1;
    }
  }
}

// Compares `word` with the entry whose bytes from `at` on follow the
// `matched` bytes that both begin with: negative, zero or positive as
// `word` sorts before, with or after the entry. `matched` becomes the
// length of their common start, and `at` the byte of the entry where the
// comparison stopped.
int compare_rest(std::string_view word, std::size_t& at, std::size_t& matched) {
  for (;; ++at) {
    const unsigned char stored = stored_byte(at);
    if (matched == word.size()) return -1;
    const auto byte = static_cast<unsigned char>(word[matched]);
    const auto letter = static_cast<unsigned char>(stored & ~kLastByte);
    if (byte != letter) return byte < letter ? -1 : 1;
    ++matched;
    if ((stored & kLastByte) != 0) return matched == word.size() ? 0 : 1;
  }
}

// How `word` sorts against the first word of `block`, as compare_rest.
int compare_first(std::string_view word, std::size_t block, std::size_t& at, std::size_t& matched) {
  at = words_start(block) + 1;  // past its shared count, 0
  matched = 0;
  return compare_rest(word, at, matched);
}

// MurmurHash3's finalizer: every bit of the result depends on every bit of
// `h`.
constexpr std::uint32_t mix(std::uint32_t h) {
  h = (h ^ (h >> 16)) * 0x85ebca6bU;
  h = (h ^ (h >> 13)) * 0xc2b2ae35U;
  return h ^ (h >> 16);
}

// The word folded to small letters, and its hash as the generator
// computes it: 32-bit FNV-1a over the folded bytes, mixed. Folded and
// hashed in one pass.
struct FoldedWord {
  std::array<char, kLongestWord> bytes;
  std::size_t size = 0;
  std::uint32_t hash = 0;

  std::string_view text() const { return {bytes.data(), size}; }
};

// False for a word longer than every word of the table.
bool fold_and_hash(std::string_view word, FoldedWord& out) {
  if (word.size() > out.bytes.size()) return false;
  std::uint32_t h = 0x811c9dc5U;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const unsigned char byte = folded(word[i]);
    out.bytes[i] = static_cast<char>(byte);
    h = (h ^ byte) * 0x01000193U;
  }
  out.size = word.size();
  out.hash = mix(h);
  return true;
}

bool filter_bit(std::uint32_t bit) {
  bit &= kWordFilterBits - 1;
  return (static_cast<unsigned char>(data_word_filter()[bit >> 3]) >> (bit & 7) & 1) != 0;
}

// False when a word of hash `first` is surely not in the table: one of the
// filter's bits that it would have set is clear.
bool filter_passes(std::uint32_t first) {
  if (!filter_bit(first)) return false;
  const std::uint32_t step = mix(first ^ 0x9e3779b9U) | 1;
  for (std::uint32_t probe = 1; probe < kWordFilterProbes; ++probe) {
    if (!filter_bit(first + probe * step)) return false;
  }
  return true;
}

// The class of a word's byte `at` in the prefix indexes: 0 for none, 1 for
// a byte before "a", 2 to 27 for the letters, 28 for a byte after "z".
std::size_t byte_class(std::string_view word, std::size_t at) {
  if (word.size() <= at) return 0;
  const auto byte = static_cast<unsigned char>(word[at]);
  if (byte < 'a') return 1;
  return byte <= 'z' ? byte - 'a' + 2 : kSecondByteClasses - 1;
}

// The blocks [first, first + count) among which the last block whose first
// word is not after `word` lies, by the prefix index; all of them for a
// word that begins with no letter.
struct BlockRange {
  std::size_t first;
  std::size_t count;
};

BlockRange candidate_blocks(std::string_view word) {
  const unsigned char letter = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
  if (letter < 'a' || letter > 'z') return {0, block_count()};
  std::size_t before = 0;
  std::size_t after = 0;
  const std::size_t second = byte_class(word, 1);
  if (second >= 2 && second < kSecondByteClasses - 1) {  // a letter
    const std::size_t pair = (std::size_t{letter} - 'a') * kLetters + (second - 2);
    const std::size_t slot = pair * kThirdByteEntries + byte_class(word, 2);
    before = data_three_letter_index()[slot];
    after = data_three_letter_index()[slot + 1];
  } else {
    const std::size_t slot = (letter - 'a') * kSecondByteClasses + second;
    before = data_prefix_index()[slot];
    after = data_prefix_index()[slot + 1];
  }
  // The block before those whose first words begin so may hold the word.
  const std::size_t first = before == 0 ? 0 : before - 1;
  return {first, std::max<std::size_t>(after - first, 1)};
}

// The bits of the phones stream from a place on, read 8 bytes at a time.
class PhoneBits {
 public:
  explicit PhoneBits(std::uint32_t bit) : bit_(bit) { fill(); }

  // The next kMaxCodeBits bits.
  std::uint32_t peek() const { return static_cast<std::uint32_t>(window_ >> (64 - kMaxCodeBits)); }

  // Moves `bits` on, kMaxCodeBits at most.
  void advance(unsigned bits) {
    bit_ += bits;
    window_ <<= bits;
    held_ -= bits;
    if (held_ < kMaxCodeBits) fill();
  }

  // The next symbol, which it moves past.
  std::uint8_t next_symbol() {
    const std::uint16_t entry = data_phone_code().decoding[peek()];
    const unsigned bits = entry >> 8;
    if (bits == 0) return kEndOfPronunciation;  // no code: never in the generated data
    advance(bits);
    return static_cast<std::uint8_t>(entry & 0xFF);
  }

 private:
  // The 8 bytes from bit_'s on, the first on top, less the bits before bit_.
  void fill() {
    const std::size_t at = bit_ >> 3;
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      bytes = bytes << 8 | static_cast<unsigned char>(data_phones()[at + i]);
    }
    window_ = bytes << (bit_ & 7);
    held_ = 64 - (bit_ & 7);
  }

  std::uint32_t bit_;
  std::uint64_t window_ = 0;
  unsigned held_ = 0;  // bits of window_ that are the stream's
};

// Moves `bits` past `count` pronunciations: the whole codes of the next bits
// at once while they end fewer than are left, else one code.
void skip_pronunciations(PhoneBits& bits, std::size_t count) {
  while (count > 0) {
    const std::uint8_t skip = data_phone_code().skips[bits.peek()];
    const std::size_t ends = skip >> 4;
    if (ends < count && (skip & 0xF) != 0) {
      bits.advance(skip & 0xF);
      count -= ends;
    } else if (bits.next_symbol() == kEndOfPronunciation) {
      --count;
    }
  }
}

// find_entry() of a word folded to small letters.
bool find_folded(const FoldedWord& folded_word, EntryPlace& place) {
  if (!filter_passes(folded_word.hash)) return false;
  const std::string_view word = folded_word.text();
  // The last block whose first word is not after `word`, the only one that
  // can hold it (or the first block of the range, if every first word is
  // after it).
  const BlockRange range = candidate_blocks(word);
  std::size_t block = range.first;
  std::size_t at = 0;
  std::size_t matched = 0;
  for (std::size_t count = range.count; count > 1; count -= count / 2) {
    const std::size_t middle = block + count / 2;
    block = compare_first(word, middle, at, matched) >= 0 ? middle : block;
  }
  const int first = compare_first(word, block, at, matched);
  if (first < 0) return false;
  if (first == 0) {
    place = {block, 0};
    return true;
  }
  // Each entry passed sorts before `word` and begins with the `matched`
  // bytes that begin it.
  at = past_entry(at);
  const std::size_t end = words_end(block);
  for (std::size_t index = 1; at < end; ++index) {
    const std::size_t shared = stored_byte(at++);
    if (shared < matched) return false;  // it differs from the one before where that matched
    if (shared == matched) {
      const int order = compare_rest(word, at, matched);
      if (order == 0) {
        place = {block, index};
        return true;
      }
      if (order < 0) return false;
    }
    // Sorting before `word`, here where `shared` > `matched`, since it
    // differs from `word` where the one before did.
    at = past_entry(at);
  }
  return false;
}

}  // namespace

bool find_entry(std::string_view word, EntryPlace& place) {
  FoldedWord folded_word;
  return data_loaded() && fold_and_hash(word, folded_word) && find_folded(folded_word, place);
}

bool may_hold(std::string_view word) {
  FoldedWord folded_word;
  return data_loaded() && fold_and_hash(word, folded_word) && filter_passes(folded_word.hash);
}

void read_pronunciation(EntryPlace place, Pronunciation& out) {
  std::uint32_t bit = phones_start(place.block);
  if (const std::size_t mark = place.index / kPhoneMarkStride; mark > 0) {
    bit += phone_mark(place.block, mark - 1);
  }
  PhoneBits bits(bit);
  skip_pronunciations(bits, place.index % kPhoneMarkStride);
  // Decoded into a buffer first, so that `out` grows once, if at all.
  std::array<Phoneme, 32> decoded;
  std::size_t count = 0;
  out.clear();
  for (std::uint8_t symbol = bits.next_symbol(); symbol != kEndOfPronunciation;
       symbol = bits.next_symbol()) {
    if (count == decoded.size()) {
      out.insert(out.end(), decoded.begin(), decoded.end());
      count = 0;
    }
    decoded[count++] = {static_cast<Phone>(symbol >> 2), static_cast<Stress>(symbol & 3)};
  }
  out.insert(out.end(), decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(count));
}

void for_each_entry(const std::function<void(std::string_view word, EntryPlace place)>& visit) {
  std::string word;
  for (std::size_t block = 0; block < block_count(); ++block) {
    std::size_t at = words_start(block);
    for (std::size_t index = 0; at < words_end(block); ++index) {
      word.resize(stored_byte(at++));
      do {
        word += static_cast<char>(stored_byte(at) & ~kLastByte);
      } while ((stored_byte(at++) & kLastByte) == 0);
      visit(word, {block, index});
    }
  }
}

}  // namespace romify::lexicon::internal
