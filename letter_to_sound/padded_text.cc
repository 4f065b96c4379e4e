#include "letter_to_sound/padded_text.h"

#include <cstdint>
#include <cstring>

namespace romify {
namespace {

// Upper-cases the letters a to z among eight bytes at once and leaves every
// other byte, 0x80 to 0xFF included, as it is.
std::uint64_t to_upper(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x80 * kOnes;
  const std::uint64_t low_seven = bytes & ~kHighBits;
  // The high bit of each byte is set in from_a where its low seven bits are
  // at least 'a', and in past_z where they are more than 'z'.
  const std::uint64_t from_a = low_seven + (0x80 - 'a') * kOnes;
  const std::uint64_t past_z = low_seven + (0x80 - 'z' - 1) * kOnes;
  const std::uint64_t lower = from_a & ~past_z & ~bytes & kHighBits;
  return bytes ^ (lower >> 2);  // 0x80 >> 2 is the case bit, 0x20
}

void copy_upper_cased(std::string_view text, char* out) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    word = to_upper(word);
    std::memcpy(out + i, &word, 8);
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out[i] = static_cast<char>(c - (static_cast<unsigned>(c - 'a') < 26 ? 'a' - 'A' : 0));
  }
}

}  // namespace

PaddedText::PaddedText(std::string_view text)
    : terminator_(text.size() + 2),
      heap_bytes_(storage_size() > kInlineSize
                      ? std::make_unique_for_overwrite<char[]>(storage_size())
                      : nullptr),
      bytes_(storage() + 1),
      runs_(bytes(), terminator_ + 1) {
  bytes_[-1] = '\0';
  bytes_[0] = ' ';
  copy_upper_cased(text, bytes_ + 1);
  bytes_[terminator_ - 1] = ' ';
  bytes_[terminator_] = '\0';
  bytes_[terminator_ + 1] = '\0';
}

}  // namespace romify
