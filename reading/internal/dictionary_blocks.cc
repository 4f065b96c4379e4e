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
// would make. The pronunciation is decoded only for the entry found, after
// skipping those before it in its block.
#include "reading/internal/dictionary_blocks.h"

#include <cstdint>
#include <string>

#include "reading/internal/pronouncing_dictionary_data.h"

namespace romify::reading::internal {
namespace {

constexpr unsigned char kLastByte = 0x80;
constexpr std::size_t kIndexRecord = 8;

std::uint32_t little_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::size_t block_count() { return kDictionaryBlocks.size() / kIndexRecord; }

std::size_t words_start(std::size_t block) {
  return little_endian(kDictionaryBlocks, block * kIndexRecord);
}

std::size_t words_end(std::size_t block) {
  return block + 1 < block_count() ? words_start(block + 1) : kDictionaryWords.size();
}

std::uint32_t phones_start(std::size_t block) {
  return little_endian(kDictionaryBlocks, block * kIndexRecord + 4);
}

unsigned char stored_byte(std::size_t at) {
  return static_cast<unsigned char>(kDictionaryWords[at]);
}

// A byte of the word sought, capitals as small letters.
unsigned char folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Where the entry whose remaining bytes start at `at` ends.
std::size_t past_entry(std::size_t at) {
  while ((stored_byte(at) & kLastByte) == 0) ++at;
  return at + 1;
}

// Compares `word` with the stored bytes from `at` on, the first `matched`
// bytes of both being the same: negative, zero or positive as `word` sorts
// before, with or after the entry. `matched` becomes the length of their
// common start and `at` the end of the entry.
int compare_rest(std::string_view word, std::size_t& at, std::size_t& matched) {
  for (;; ++at, ++matched) {
    const unsigned char stored = stored_byte(at);
    const auto letter = static_cast<unsigned char>(stored & ~kLastByte);
    if (matched == word.size() || folded(word[matched]) != letter) {
      const int order = matched == word.size() ? -1 : folded(word[matched]) < letter ? -1 : 1;
      at = past_entry(at);
      return order;
    }
    if ((stored & kLastByte) != 0) {
      ++at;
      ++matched;
      return matched == word.size() ? 0 : 1;
    }
  }
}

// How `word` sorts against the first word of `block`, as compare_rest.
int compare_first(std::string_view word, std::size_t block, std::size_t& matched) {
  std::size_t at = words_start(block) + 1;  // past its shared count, 0
  matched = 0;
  return compare_rest(word, at, matched);
}

// The next symbol of the phones stream at `bit`, which moves past it.
std::uint8_t next_symbol(std::uint32_t& bit) {
  const std::size_t at = bit >> 3;
  const std::uint32_t window = static_cast<unsigned char>(kDictionaryPhones[at]) << 16 |
                               static_cast<unsigned char>(kDictionaryPhones[at + 1]) << 8 |
                               static_cast<unsigned char>(kDictionaryPhones[at + 2]);
  const std::uint32_t code =
      window >> (24 - kMaxCodeBits - (bit & 7)) & ((std::uint32_t{1} << kMaxCodeBits) - 1);
  const std::uint16_t entry = kPhoneDecoding[code];
  const unsigned bits = entry >> 8;
  if (bits == 0) return kEndOfPronunciation;  // no code: never in the generated data
  bit += bits;
  return static_cast<std::uint8_t>(entry & 0xFF);
}

}  // namespace

bool find_entry(std::string_view word, EntryPlace& place) {
  // The first block whose first word sorts after `word`; the one before it
  // is the only block that can hold it.
  std::size_t low = 0;
  std::size_t high = block_count();
  std::size_t matched = 0;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (compare_first(word, middle, matched) < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  if (low == 0) return false;
  const std::size_t block = low - 1;
  if (compare_first(word, block, matched) == 0) {
    place = {block, 0};
    return true;
  }
  // Each entry passed sorts before `word` and shares `matched` bytes with it.
  std::size_t at = past_entry(words_start(block) + 1);
  const std::size_t end = words_end(block);
  for (std::size_t index = 1; at < end; ++index) {
    const std::size_t shared = stored_byte(at++);
    if (shared < matched) return false;  // it differs from the one before where that matched
    if (shared > matched) {
      at = past_entry(at);  // it differs from `word` where the one before did
      continue;
    }
    const int order = compare_rest(word, at, matched);
    if (order == 0) {
      place = {block, index};
      return true;
    }
    if (order < 0) return false;
  }
  return false;
}

void read_pronunciation(EntryPlace place, Pronunciation& out) {
  std::uint32_t bit = phones_start(place.block);
  for (std::size_t skipped = 0; skipped < place.index;) {
    if (next_symbol(bit) == kEndOfPronunciation) ++skipped;
  }
  out.clear();
  for (std::uint8_t symbol = next_symbol(bit); symbol != kEndOfPronunciation;
       symbol = next_symbol(bit)) {
    out.push_back({static_cast<Phone>(symbol >> 2), static_cast<Stress>(symbol & 3)});
  }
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

}  // namespace romify::reading::internal
