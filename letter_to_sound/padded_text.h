#ifndef ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_
#define ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "letter_to_sound/letter_classes.h"

namespace romify {

// The working copy that the rules run on. For a text of n bytes it holds a
// space, the text with a to z upper-cased, a space and the terminating NUL,
// at indexes 0 to n + 2; the two spaces make both ends of the text look like
// word boundaries. Index -1 and index n + 3 also read as NUL, which no
// context symbol accepts, so that a look one byte past either end is safe.
//
// It also finds, for any index, where the run of adjacent vowel letters or
// of adjacent consonant letters that holds it begins and ends. The context
// symbols "#" and ":" take such runs whole. A short run is walked; the first
// long one makes the text note the ends of all its runs, in one pass, so that
// no conversion takes more than linear time however long its runs are.
class PaddedText {
 public:
  explicit PaddedText(std::string_view text);
  PaddedText(const PaddedText&) = delete;
  PaddedText& operator=(const PaddedText&) = delete;

  // The index of the terminating NUL, n + 2; also the length of c_str().
  std::size_t terminator() const { return terminator_; }
  const char* c_str() const { return bytes_; }
  // Readable for every i from -1 to terminator() + 1.
  unsigned char operator[](std::ptrdiff_t i) const { return bytes()[i]; }
  // The bytes from index 0; bytes()[-1] is readable too.
  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(bytes_); }

  // For an index holding a vowel or consonant letter: the first index of its
  // run of letters of the same class, and one past the last. The pads and
  // the NULs are no letters, so no run reaches past them.
  std::size_t run_begin(std::size_t i) const {
    if (run_end_ != nullptr) return run_begin_[i];
    const LetterClass run = letter_class(i);
    for (std::size_t begin = i, steps = 0; steps < kShortRun; --begin, ++steps) {
      if (letter_class(begin - 1) != run) return begin;
    }
    return noted_run_begin(i);
  }
  std::size_t run_end(std::size_t i) const {
    if (run_end_ != nullptr) return run_end_[i];
    const LetterClass run = letter_class(i);
    for (std::size_t end = i + 1, steps = 0; steps < kShortRun; ++end, ++steps) {
      if (letter_class(end) != run) return end;
    }
    return noted_run_end(i);
  }

 private:
  enum class LetterClass : unsigned char { kNone, kVowel, kConsonant };
  static constexpr std::array<LetterClass, 256> kLetterClasses = [] {
    std::array<LetterClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
      if (is_vowel_letter(c)) classes[c] = LetterClass::kVowel;
      if (is_consonant_letter(c)) classes[c] = LetterClass::kConsonant;
    }
    return classes;
  }();
  LetterClass letter_class(std::size_t i) const { return kLetterClasses[bytes()[i]]; }

  // Notes the ends of every run, the first time a long run is met.
  std::size_t noted_run_begin(std::size_t i) const;
  std::size_t noted_run_end(std::size_t i) const;
  // Texts up to this size need no allocation.
  static constexpr std::size_t kInlineSize = 64;
  // Runs up to this length are walked.
  static constexpr std::size_t kShortRun = 16;

  void note_runs() const;

  std::size_t terminator_;
  char* bytes_;
  std::unique_ptr<char[]> heap_bytes_;
  char inline_bytes_[kInlineSize];
  // Both ends of every run, once a long run was met; else empty.
  mutable std::unique_ptr<std::size_t[]> run_begin_;
  mutable std::size_t* run_end_ = nullptr;
};

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_
