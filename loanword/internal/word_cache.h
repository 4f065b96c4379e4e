#ifndef ROMIFY_LOANWORD_INTERNAL_WORD_CACHE_H_
#define ROMIFY_LOANWORD_INTERNAL_WORD_CACHE_H_

// The readings of the words that this thread read last, so that a word that
// comes again, as most words of prose do, is copied rather than read anew.
//
// Why the answer stays the same: read_word() is a function of the word's
// bytes and of its options alone. It keeps no state between calls, reads
// tables that never change, and of its options only vu, phonemes, whether
// capitals that are words are spelled (capitals_as_acronyms), whether UniDic
// is looked in (unidic) and the user's lexicon change what it gives
// (conventions only gathers, and a call that asks for them is never cached).
// A reading is kept under the word's bytes exactly as written, case and all,
// and a fingerprint of those options, in which the lexicon stands by its
// generation() number, which changes with its readings and which no other
// lexicon holding other readings ever has. The pronouncing dictionary and
// UniDic's table, which the WebAssembly build loads at run time, stand by
// their own generation numbers: when either changes, the cache forgets every
// reading. A call finds a kept reading only where bytes and fingerprint are
// both equal, that is where read_word() would give the same reading again;
// it gets all of it, katakana, phonemes and source, and what it gets is what
// read_word() gave. A reading too long for a slot is not kept, and a slot
// taken by another word loses the first: both are read anew, never wrongly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loanword/internal/zeroed_table.h"
#include "loanword/word_reading.h"

namespace romify::loanword::internal {

// A table of kSlots slots of kSlotBytes each, a word's slot found by its
// hash, which a new word overwrites: bounded, whatever the text. It starts
// as kFirstSlots, a few pages that a short text touches alone, and grows to
// kSlots, its pages taken at once, when kGrowAfter readings were kept.
class WordCache {
 public:
  static constexpr std::size_t kSlots = 4096;
  static constexpr std::size_t kFirstSlots = 256;
  static constexpr std::size_t kGrowAfter = 256;
  static constexpr std::size_t kSlotBytes = 128;

  // The reading kept for `word` under `fingerprint`, into `out`: false, and
  // `out` as it was, where none is kept.
  bool find(std::string_view word, std::uint64_t fingerprint, WordReading& out) const;

  // Keeps `reading` as that of `word` under `fingerprint`, in place of what
  // its slot held, where it fits in a slot.
  void keep(std::string_view word, std::uint64_t fingerprint, const WordReading& reading);

  // Forgets every reading where they were kept with other dictionaries
  // than those of generation `dictionary` (the sum of
  // lexicon::pronouncing_dictionary_generation() and
  // lexicon::unidic_generation()).
  void follow_dictionary(std::uint64_t dictionary);

 private:
  // A word, its fingerprint and its reading; empty while `word_size` is 0.
  struct Slot {
    std::uint64_t fingerprint;
    std::uint32_t hash;
    std::uint8_t word_size;
    std::uint8_t katakana_size;
    std::uint8_t phonemes_size;
    Source source;
    std::array<char, kSlotBytes - 16> bytes;  // the word, the katakana, the phonemes
  };
  static_assert(sizeof(Slot) == kSlotBytes);

  std::uint64_t dictionary_ = 0;
  GrowingSlots<Slot, kFirstSlots, kSlots, kGrowAfter> slots_;
};

// read_word(word, options, out), through this thread's cache: the same
// reading, taken from the cache where the same word was read with the same
// options before.
struct Scratch;
void cached_read_word(std::string_view word, const WordOptions& options, Scratch& scratch,
                      WordReading& out);

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_WORD_CACHE_H_
