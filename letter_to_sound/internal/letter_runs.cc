#include "letter_to_sound/internal/letter_runs.h"

namespace romify {

std::size_t LetterRuns::noted_begin(std::size_t i) const {
  note_runs();
  return begin_[i];
}

std::size_t LetterRuns::noted_end(std::size_t i) const {
  note_runs();
  return end_[i];
}

void LetterRuns::note_runs() const {
  begin_ = std::make_unique_for_overwrite<std::size_t[]>(2 * size_);
  end_ = begin_.get() + size_;
  Kind previous = Kind::kNone;
  for (std::size_t i = 0; i < size_; ++i) {
    const Kind current = kind(i);
    begin_[i] = current != Kind::kNone && current == previous ? begin_[i - 1] : i;
    previous = current;
  }
  Kind next = Kind::kNone;
  for (std::size_t i = size_; i-- > 0;) {
    const Kind current = kind(i);
    end_[i] = current != Kind::kNone && current == next ? end_[i + 1] : i + 1;
    next = current;
  }
}

}  // namespace romify
