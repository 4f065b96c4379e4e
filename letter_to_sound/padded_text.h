#ifndef ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_
#define ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_

#include <cstddef>
#include <memory>
#include <string_view>

namespace romify {

// The working copy that the rules run on. For a text of n bytes it holds a
// space, the text with a to z upper-cased, a space and NUL, at indexes 0 to
// n + 2; the two spaces make both ends of the text look like word boundaries.
//
// It also knows, for every index, where the run of adjacent vowel letters or
// of adjacent consonant letters that holds it begins and ends. The context
// symbols "#" and ":" take such runs whole, and looking their ends up instead
// of walking them keeps a conversion linear in the length of the text.
class PaddedText {
 public:
  explicit PaddedText(std::string_view text);
  PaddedText(const PaddedText&) = delete;
  PaddedText& operator=(const PaddedText&) = delete;

  // The index of the terminating NUL, n + 2; also the length of c_str().
  std::size_t terminator() const { return terminator_; }
  const char* c_str() const { return bytes_; }
  // Readable for every i <= terminator().
  unsigned char operator[](std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

  // For an index holding a vowel or consonant letter: the first index of its
  // run of letters of the same class, and one past the last. Any other index
  // is a run of its own.
  std::size_t run_begin(std::size_t i) const { return run_begin_[i]; }
  std::size_t run_end(std::size_t i) const { return run_end_[i]; }

 private:
  // Texts up to this size need no allocation.
  static constexpr std::size_t kInlineSize = 64;

  void find_runs();

  std::size_t terminator_;
  char* bytes_;
  std::size_t* run_begin_;
  std::size_t* run_end_;
  std::unique_ptr<char[]> heap_bytes_;
  std::unique_ptr<std::size_t[]> heap_runs_;
  char inline_bytes_[kInlineSize];
  std::size_t inline_runs_[2 * kInlineSize];
};

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_PADDED_TEXT_H_
