#include "letter_to_sound/padded_text.h"

#include "letter_to_sound/letter_classes.h"

namespace romify {
namespace {

enum class LetterClass { kNone, kVowel, kConsonant };

LetterClass letter_class(unsigned char c) {
  if (is_vowel_letter(c)) return LetterClass::kVowel;
  if (is_consonant_letter(c)) return LetterClass::kConsonant;
  return LetterClass::kNone;
}

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

}  // namespace

PaddedText::PaddedText(std::string_view text) : terminator_(text.size() + 2) {
  const std::size_t size = terminator_ + 1;
  if (size <= kInlineSize) {
    bytes_ = inline_bytes_;
    run_begin_ = inline_runs_;
  } else {
    heap_bytes_ = std::make_unique_for_overwrite<char[]>(size);
    heap_runs_ = std::make_unique_for_overwrite<std::size_t[]>(2 * size);
    bytes_ = heap_bytes_.get();
    run_begin_ = heap_runs_.get();
  }
  run_end_ = run_begin_ + size;

  bytes_[0] = ' ';
  for (std::size_t i = 0; i < text.size(); ++i) bytes_[i + 1] = to_upper(text[i]);
  bytes_[terminator_ - 1] = ' ';
  bytes_[terminator_] = '\0';
  find_runs();
}

void PaddedText::find_runs() {
  // The pads and the terminator are no letters, so no run reaches past them.
  LetterClass previous = LetterClass::kNone;
  for (std::size_t i = 0; i <= terminator_; ++i) {
    const LetterClass current = letter_class((*this)[i]);
    run_begin_[i] = current != LetterClass::kNone && current == previous ? run_begin_[i - 1] : i;
    previous = current;
  }
  LetterClass next = LetterClass::kNone;
  for (std::size_t i = terminator_ + 1; i-- > 0;) {
    const LetterClass current = letter_class((*this)[i]);
    run_end_[i] = current != LetterClass::kNone && current == next ? run_end_[i + 1] : i + 1;
    next = current;
  }
}

}  // namespace romify
