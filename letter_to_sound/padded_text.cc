#include "letter_to_sound/padded_text.h"

#include <array>

#include "letter_to_sound/letter_classes.h"

namespace romify {
namespace {

enum class LetterClass : unsigned char { kNone, kVowel, kConsonant };

constexpr std::array<LetterClass, 256> kLetterClasses = [] {
  std::array<LetterClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (is_vowel_letter(c)) classes[c] = LetterClass::kVowel;
    if (is_consonant_letter(c)) classes[c] = LetterClass::kConsonant;
  }
  return classes;
}();

LetterClass letter_class(unsigned char c) { return kLetterClasses[c]; }

char to_upper(char c) {
  const bool lower = static_cast<unsigned char>(c - 'a') < 26;
  return static_cast<char>(c - (lower ? 'a' - 'A' : 0));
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
  for (std::size_t i = 0; i < text.size(); ++i) bytes_[i + 1] = to_upper(text[i]);
  bytes_[terminator_ - 1] = ' ';
  bytes_[terminator_] = '\0';
  bytes_[terminator_ + 1] = '\0';
}

// The pads and the NULs are no letters, so no run reaches past them.
std::size_t PaddedText::run_begin(std::size_t i) const {
  if (run_end_ != nullptr) return run_begin_[i];
  const LetterClass run = letter_class((*this)[i]);
  for (std::size_t begin = i, steps = 0; steps < kShortRun; --begin, ++steps) {
    if (letter_class((*this)[begin - 1]) != run) return begin;
  }
  note_runs();
  return run_begin_[i];
}

std::size_t PaddedText::run_end(std::size_t i) const {
  if (run_end_ != nullptr) return run_end_[i];
  const LetterClass run = letter_class((*this)[i]);
  for (std::size_t end = i + 1, steps = 0; steps < kShortRun; ++end, ++steps) {
    if (letter_class((*this)[end]) != run) return end;
  }
  note_runs();
  return run_end_[i];
}

void PaddedText::note_runs() const {
  const std::size_t size = terminator_ + 1;
  run_begin_ = std::make_unique_for_overwrite<std::size_t[]>(2 * size);
  run_end_ = run_begin_.get() + size;
  LetterClass previous = LetterClass::kNone;
  for (std::size_t i = 0; i < size; ++i) {
    const LetterClass current = letter_class((*this)[i]);
    run_begin_[i] = current != LetterClass::kNone && current == previous ? run_begin_[i - 1] : i;
    previous = current;
  }
  LetterClass next = LetterClass::kNone;
  for (std::size_t i = size; i-- > 0;) {
    const LetterClass current = letter_class((*this)[i]);
    run_end_[i] = current != LetterClass::kNone && current == next ? run_end_[i + 1] : i + 1;
    next = current;
  }
}

}  // namespace romify
