#include "letter_to_sound/padded_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "letter_to_sound/letter_classes.h"

namespace romify {
namespace {

// Upper-cases the letters a to z among eight bytes at once and leaves every
// other byte, 0x80 to 0xFF included, as it is.
std::uint64_t to_upper(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x80 * kOnes;
  const std::uint64_t low_seven = bytes & ~kHighBits;
  // The high bit of each byte: its low seven bits are at least 'a', and
  // more than 'z'.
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

PaddedText::PaddedText(std::string_view text) : terminator_(text.size() + 2) {
  // NUL, the padded text, NUL.
  const std::size_t size = terminator_ + 3;
  char* storage = inline_bytes_;
  if (size > kInlineSize) {
    heap_bytes_ = std::make_unique_for_overwrite<char[]>(size);
    storage = heap_bytes_.get();
  }
  storage[0] = '\0';
  bytes_ = storage + 1;
  bytes_[0] = ' ';
  copy_upper_cased(text, bytes_ + 1);
  bytes_[terminator_ - 1] = ' ';
  bytes_[terminator_] = '\0';
  bytes_[terminator_ + 1] = '\0';
}

std::size_t PaddedText::noted_run_begin(std::size_t i) const {
  note_runs();
  return run_begin_[i];
}

std::size_t PaddedText::noted_run_end(std::size_t i) const {
  note_runs();
  return run_end_[i];
}

void PaddedText::note_runs() const {
  const std::size_t size = terminator_ + 1;
  run_begin_ = std::make_unique_for_overwrite<std::size_t[]>(2 * size);
  run_end_ = run_begin_.get() + size;
  LetterClass previous = LetterClass::kNone;
  for (std::size_t i = 0; i < size; ++i) {
    const LetterClass current = letter_class(i);
    run_begin_[i] = current != LetterClass::kNone && current == previous ? run_begin_[i - 1] : i;
    previous = current;
  }
  LetterClass next = LetterClass::kNone;
  for (std::size_t i = size; i-- > 0;) {
    const LetterClass current = letter_class(i);
    run_end_[i] = current != LetterClass::kNone && current == next ? run_end_[i + 1] : i + 1;
    next = current;
  }
}

}  // namespace romify
