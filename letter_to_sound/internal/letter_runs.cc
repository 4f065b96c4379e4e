/*
 * Two linear passes fill the notes that begin() and end() read instead of walking, the first
 * writing the even slots and the second the odd ones.
 */
#include "letter_to_sound/internal/letter_runs.h"

#include <algorithm>

namespace romify {

void LetterRuns::note_runs() const {
  noted_ = std::make_unique_for_overwrite<unsigned char[]>(2 * size_);
  const std::size_t blocks = (size_ + kBlock - 1) / kBlock;
  block_ends_ = std::make_unique_for_overwrite<std::size_t[]>(2 * blocks);
  // Forward, the begin of the run at each index; backward, its end.
  std::size_t begin = 0;
  Kind previous = Kind::kNone;
  for (std::size_t i = 0; i < size_; ++i) {
    const Kind current = kind(i);
    if (current == Kind::kNone || current != previous) begin = i;
    previous = current;
    // In a 300-byte run, index 299 stores 255, so its begin comes from block 2, noted at index
    // 256.
    noted_[2 * i] = static_cast<unsigned char>(std::min(i - begin, kFar));
    if (i % kBlock == 0) block_ends_[2 * (i / kBlock)] = begin;
  }
  std::size_t end = size_;
  Kind next = Kind::kNone;
  for (std::size_t i = size_; i-- > 0;) {
    const Kind current = kind(i);
    if (current == Kind::kNone || current != next) end = i + 1;
    next = current;
    noted_[2 * i + 1] = static_cast<unsigned char>(std::min(end - i, kFar));
    // The last block may be partial: with 300 bytes it stops at index 299, not 383.
    if (i % kBlock == kBlock - 1 || i == size_ - 1) block_ends_[2 * (i / kBlock) + 1] = end;
  }
}

}  // namespace romify
