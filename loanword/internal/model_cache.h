#ifndef ROMIFY_LOANWORD_INTERNAL_MODEL_CACHE_H_
#define ROMIFY_LOANWORD_INTERNAL_MODEL_CACHE_H_

// The pronunciations that the pronunciation model gave the words that this
// thread asked it for last, so that a word asked for again (in another
// case, as a part of a hyphenated word or a compound, or when the word
// cache has lost it) is copied rather than searched for anew.
//
// Why the answer stays the same: model_pronunciation() is a function of the
// word's bytes alone, with the model compiled in and its fixed beam; a
// pronunciation is kept under the word's bytes exactly as given, found
// only by the same bytes, and given back whole, each phoneme with its
// stress and its letters. A word too long for a slot (over 32 letters or
// 22 phonemes) is not kept, and a slot that another word takes loses the
// first: both are searched for anew.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loanword/internal/zeroed_table.h"
#include "loanword/spelling_alignment.h"

namespace romify::loanword::internal {

// A table of kSlots slots, a word's slot found by its hash, which a new
// word overwrites: bounded, whatever the text. It starts as kFirstSlots, a
// page or two, and grows to kSlots, its pages taken at once, when
// kGrowAfter pronunciations were kept.
class ModelCache {
 public:
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::size_t kFirstSlots = 32;
  static constexpr std::size_t kGrowAfter = 32;
  static constexpr std::size_t kLongestWord = 32;
  static constexpr std::size_t kMostPhonemes = 22;

  // The pronunciation kept for `word`, into `out`: false, and `out` as it
  // was, where none is kept.
  bool find(std::string_view word, AlignedPronunciation& out) const;

  // Keeps `pronunciation` as that of `word`, in place of what its slot
  // held, where it fits in a slot.
  void keep(std::string_view word, const AlignedPronunciation& pronunciation);

 private:
  // A phoneme, its stress and its letters [begin, end), a byte each.
  struct Packed {
    std::uint8_t phone;
    std::uint8_t stress;
    std::uint8_t begin;
    std::uint8_t end;
  };
  // A word and its pronunciation; empty while `word_size` is 0.
  struct Slot {
    std::uint32_t hash;
    std::uint8_t word_size;
    std::uint8_t count;
    std::array<char, kLongestWord> word;
    std::array<Packed, kMostPhonemes> phonemes;
  };

  GrowingSlots<Slot, kFirstSlots, kSlots, kGrowAfter> slots_;
};

// This thread's cache (one for the process in the WebAssembly build).
ModelCache& thread_model_cache();

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_MODEL_CACHE_H_
