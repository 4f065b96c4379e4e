#ifndef ROMIFY_LOANWORD_INTERNAL_SCRATCH_H_
#define ROMIFY_LOANWORD_INTERNAL_SCRATCH_H_

// The storage that the loanword reading works in: one Scratch, which the
// reader of a text holds (lent, with its buffers, by the readings before on
// its thread: common/lent_buffers.h) and hands down to the reading of each
// word, so that the stages allocate nothing of their own once the first
// words have grown it, and their code reads as the algorithm alone.

#include <memory>
#include <utility>
#include <vector>

#include "lexicon/arpabet.h"
#include "loanword/loanword_reading.h"
#include "loanword/spelling_alignment.h"
#include "loanword/word_reading.h"
#include "text/tokens.h"

namespace romify::loanword::internal {

// Buffers of one type, each lent empty for the life of a Borrowed and then
// given back cleared, its capacity kept. Each Borrowed holds a buffer of
// its own, so that the reading of a word's parts, within the reading of
// the word, never shares one with it.
template <typename Buffer>
class BufferPool {
 public:
  class Borrowed {
   public:
    explicit Borrowed(BufferPool& pool) : pool_(pool) {
      if (pool.free_.empty()) {
        buffer_ = std::make_unique<Buffer>();
      } else {
        buffer_ = std::move(pool.free_.back());
        pool.free_.pop_back();
      }
    }
    ~Borrowed() {
      buffer_->clear();
      pool_.free_.push_back(std::move(buffer_));
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    Buffer& operator*() { return *buffer_; }
    Buffer* operator->() { return buffer_.get(); }

   private:
    BufferPool& pool_;
    std::unique_ptr<Buffer> buffer_;
  };

 private:
  std::vector<std::unique_ptr<Buffer>> free_;
};

struct Scratch {
  // The text reader's: the tokens of a piece of the text, the token it
  // fills and the reading of its word.
  text::Tokens tokens;
  ReadToken token{};
  WordReading word;
  // The word reading's, as many at once as its steps and parts need.
  BufferPool<lexicon::Pronunciation> pronunciations;
  BufferPool<AlignedPronunciation> alignments;

  using Pronunciation = BufferPool<lexicon::Pronunciation>::Borrowed;
  using Alignment = BufferPool<AlignedPronunciation>::Borrowed;

  // What common::Lent asks for before it lends the scratch again: the pools
  // hold their buffers cleared already.
  void clear() {
    tokens.clear();
    token.phonemes.clear();
    token.katakana.clear();
    word.katakana.clear();
    word.phonemes.clear();
  }
};

// read_word() in the scratch of the reader that calls it, into `out`
// (emptied first).
void read_word(std::string_view word, const WordOptions& options, Scratch& scratch,
               WordReading& out);

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_SCRATCH_H_
