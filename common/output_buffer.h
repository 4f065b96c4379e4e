#ifndef ROMIFY_COMMON_OUTPUT_BUFFER_H_
#define ROMIFY_COMMON_OUTPUT_BUFFER_H_

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace romify {

// Collects the output of a stage whose length has a known bound, without a
// capacity check per byte, then hands it over as a string. Short outputs stay
// on the stack, so that a result that fits the string's own buffer costs no
// allocation at all.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::size_t bound) {
    if (bound > kInlineSize) {
      heap_ = std::make_unique_for_overwrite<char[]>(bound);
      begin_ = heap_.get();
    }
    end_ = begin_;
    limit_ = begin_ + bound;
  }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void push_back(char c) {
    assert(end_ < limit_);
    *end_++ = c;
  }
  // The bytes of `text` up to its NUL.
  void append(const char* text) {
    for (; *text != '\0'; ++text) push_back(*text);
  }
  // For a stage that writes through a pointer of its own (the syllable
  // mapping, the romaji assembly, the katakana): end() is the place of the
  // next byte, and set_end() takes the place after the last byte kept. In
  // between, the stage may write anywhere below the bound, so it may copy a
  // padded syllable or kana word whole and keep only its first bytes. The
  // pointer lives in the stage while it writes because a byte written
  // through the buffer's own members could, as far as the compiler knows,
  // change those members, so they would be read again after every byte.
  char* end() { return end_; }
  void set_end(char* end) {
    assert(begin_ <= end && end <= limit_);
    end_ = end;
  }

  std::string str() const { return std::string(begin_, end_); }
  // The bytes written so far, without a copy; valid while the buffer lives
  // and nothing more is written.
  std::string_view view() const { return std::string_view(begin_, end_); }
  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }

 private:
  static constexpr std::size_t kInlineSize = 256;

  char inline_[kInlineSize];
  std::unique_ptr<char[]> heap_;
  char* begin_ = inline_;
  char* end_;
  char* limit_;
};

}  // namespace romify

#endif  // ROMIFY_COMMON_OUTPUT_BUFFER_H_
