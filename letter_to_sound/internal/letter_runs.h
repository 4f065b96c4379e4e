#ifndef ROMIFY_LETTER_TO_SOUND_INTERNAL_LETTER_RUNS_H_
#define ROMIFY_LETTER_TO_SOUND_INTERNAL_LETTER_RUNS_H_

// The runs of adjacent vowel letters and of adjacent consonant letters in a
// padded text, which the context symbols "#" and ":" take whole. A short run
// is walked to its end. The first long one makes the text note both ends of
// all its runs, in one pass, so that no conversion takes more than linear
// time however long its runs are, and however many rules test them. A noted
// end is the end that the walk would find, so no pattern fits differently.

#include <array>
#include <cstddef>
#include <memory>

#include "letter_to_sound/letter_classes.h"

namespace romify {

class LetterRuns {
 public:
  // For the `size` bytes of `bytes`; bytes[-1] and bytes[size] must be
  // readable, and neither may be a letter.
  LetterRuns(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  LetterRuns(const LetterRuns&) = delete;
  LetterRuns& operator=(const LetterRuns&) = delete;

  // For an index holding a vowel or consonant letter: the first index of its
  // run of letters of the same class, and one past the last.
  std::size_t begin(std::size_t i) const {
    if (noted_ != nullptr) return noted_begin(i);
    const Kind run = kind(i);
    for (std::size_t begin = i, steps = 0; steps < kShortRun; --begin, ++steps) {
      if (kind(static_cast<std::ptrdiff_t>(begin) - 1) != run) return begin;
    }
    note_runs();
    return noted_begin(i);
  }
  std::size_t end(std::size_t i) const {
    if (noted_ != nullptr) return noted_end(i);
    const Kind run = kind(i);
    for (std::size_t end = i + 1, steps = 0; steps < kShortRun; ++end, ++steps) {
      if (kind(end) != run) return end;
    }
    note_runs();
    return noted_end(i);
  }

 private:
  enum class Kind : unsigned char { kNone, kVowel, kConsonant };
  static constexpr std::array<Kind, 256> kKinds = [] {
    std::array<Kind, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
      if (is_vowel_letter(c)) kinds[c] = Kind::kVowel;
      if (is_consonant_letter(c)) kinds[c] = Kind::kConsonant;
    }
    return kinds;
  }();
  // Runs up to this length are walked.
  static constexpr std::size_t kShortRun = 16;

  // Signed, as the byte before the first is read too.
  Kind kind(std::ptrdiff_t i) const { return kKinds[bytes_[i]]; }

  // The noted ends take two bytes for each index: its distance back to the
  // begin of its run and on to its end, each up to kFar. A distance of kFar
  // or more means that the run holds the whole block of kBlock indexes
  // around the index, so that the ends of the run are those noted for the
  // block: the begin of the run at the block's first index, the end of the
  // run at its last.
  static constexpr std::size_t kFar = 255;
  static constexpr std::size_t kBlock = 128;
  static_assert(kBlock <= kFar / 2 + 1);

  std::size_t noted_begin(std::size_t i) const {
    const std::size_t back = noted_[2 * i];
    return back < kFar ? i - back : block_ends_[2 * (i / kBlock)];
  }
  std::size_t noted_end(std::size_t i) const {
    const std::size_t on = noted_[2 * i + 1];
    return on < kFar ? i + on : block_ends_[2 * (i / kBlock) + 1];
  }
  void note_runs() const;

  const unsigned char* bytes_;
  std::size_t size_;
  // Both distances of every index, once a long run was met; else empty.
  mutable std::unique_ptr<unsigned char[]> noted_;
  // Both ends of the runs at the first and the last index of every block.
  mutable std::unique_ptr<std::size_t[]> block_ends_;
};

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_INTERNAL_LETTER_RUNS_H_
