#ifndef ROMIFY_WASM_UTF16_OFFSETS_H_
#define ROMIFY_WASM_UTF16_OFFSETS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace romify {

// The UTF-16 length of UTF-8 text: a unit for each character, two for one
// of four bytes. Meant for text that a JavaScript string was encoded into,
// and so valid UTF-8.
inline std::size_t utf16_length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    units +=
        static_cast<std::size_t>((byte & 0xC0) != 0x80) + static_cast<std::size_t>(byte >= 0xF0);
  }
  return units;
}

// The byte offsets of UTF-8 text as UTF-16 offsets. A byte inside a
// character counts as the whole character: a range of bytes becomes the
// range of the characters it touches.
class Utf16Offsets {
 public:
  explicit Utf16Offsets(std::string_view text) : start_(text.size() + 1), end_(text.size() + 1) {
    std::uint32_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      const std::uint32_t next = units + (length == 4 ? 2 : 1);
      for (std::size_t j = i; j < i + length && j < text.size(); ++j) {
        start_[j] = units;
        end_[j + 1] = next;
      }
      units = next;
      i += length;
    }
    start_[text.size()] = units;
  }

  // The offset of the character that holds byte `offset`; the length of
  // the text at its end.
  std::uint32_t begin(std::size_t offset) const { return start_[offset]; }
  // The end of the character that holds byte `offset - 1`; 0 for 0.
  std::uint32_t end(std::size_t offset) const { return end_[offset]; }

 private:
  std::vector<std::uint32_t> start_;
  std::vector<std::uint32_t> end_;
};

}  // namespace romify

#endif  // ROMIFY_WASM_UTF16_OFFSETS_H_
