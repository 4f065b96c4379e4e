#ifndef ROMIFY_ROMAJI_OUTPUT_BUFFER_H_
#define ROMIFY_ROMAJI_OUTPUT_BUFFER_H_

#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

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
  void append(std::size_t count, char c) {
    for (; count > 0; --count) push_back(c);
  }
  // The first `length` bytes of the kWordSize bytes at `text`. All of them
  // are copied, as one word, so that room for kWordSize must be left.
  static constexpr std::size_t kWordSize = 4;
  void append_word(const char* text, std::size_t length) {
    assert(length <= kWordSize && end_ + kWordSize <= limit_);
    std::memcpy(end_, text, kWordSize);
    end_ += length;
  }
  bool empty() const { return end_ == begin_; }
  char back() const { return end_[-1]; }

  std::string str() const { return std::string(begin_, end_); }

 private:
  static constexpr std::size_t kInlineSize = 256;

  char inline_[kInlineSize];
  std::unique_ptr<char[]> heap_;
  char* begin_ = inline_;
  char* end_;
  char* limit_;
};

}  // namespace romify

#endif  // ROMIFY_ROMAJI_OUTPUT_BUFFER_H_
