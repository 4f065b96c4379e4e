#ifndef ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_
#define ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "letter_to_sound/internal/letter_runs.h"

namespace romify {

// The working copy that the rules run on. For a text of n bytes it holds a
// space, the text with a to z upper-cased, a space and the terminating NUL,
// at indexes 0 to n + 2; the two spaces make both ends of the text look like
// word boundaries. Index -1 and index n + 3 also read as NUL, which no
// context symbol accepts, so that a look one byte past either end is safe.
//
// It also finds, for any index, where the run of adjacent vowel letters or
// of adjacent consonant letters that holds it begins and ends: the context
// symbols "#" and ":" take such runs whole.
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
  std::size_t run_begin(std::size_t i) const { return runs_.begin(i); }
  std::size_t run_end(std::size_t i) const { return runs_.end(i); }

 private:
  // Texts up to this size need no allocation.
  static constexpr std::size_t kInlineSize = 64;

  // NUL, the padded text, NUL.
  std::size_t storage_size() const { return terminator_ + 3; }
  char* storage() { return heap_bytes_ != nullptr ? heap_bytes_.get() : inline_bytes_; }

  std::size_t terminator_;
  std::unique_ptr<char[]> heap_bytes_;
  char inline_bytes_[kInlineSize];
  char* bytes_;
  LetterRuns runs_;
};

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_
