#ifndef ROMIFY_LOANWORD_PRONUNCIATION_MODEL_H_
#define ROMIFY_LOANWORD_PRONUNCIATION_MODEL_H_

#include <cstddef>
#include <string_view>

#include "loanword/spelling_alignment.h"

namespace romify::loanword {

namespace internal {
struct PronunciationModelData;
}

// The pronunciation that the pronunciation model gives a word that no
// dictionary holds, in ARPAbet with stress, each phoneme with the letters
// it was read from. The model (scripts/train-pronunciation-model) is a
// joint-sequence model trained on the CMU Pronouncing Dictionary: a word is
// cut into graphones, 1 or 2 letters with 0 to 2 phonemes ("ph" F, "x" K S,
// the e of "cake" nothing), and an n-gram model over graphones tells how
// likely each cut is; a beam search finds the likeliest. The two phonemes
// of one graphone share its letters.
//
// `word` is ASCII letters and apostrophes, in any case. False, with `out`
// empty, for a word of any other character, or empty, or longer than 64
// letters, or read as no phonemes (an apostrophe alone). The data is read
// in place; what is kept between calls, each thread's own, is the buffers
// that its searches reuse, the pronunciations it gave last
// (loanword/internal/model_cache.h), which the call with a model of its
// own does not keep, and a bound on the search worked out from the model.
//
//   model_pronunciation("blorp", out) gives B L AO1 R P.
//
// The WebAssembly build has the model as a file that JavaScript hands over
// with the pronouncing dictionary (load_pronunciation_model()); until then
// it reads no word: false for every one, which the letter-to-sound rules
// then read.
bool model_pronunciation(std::string_view word, AlignedPronunciation& out);

// The same by another model's data (one trained without some words, to be
// measured on them) and beam width: for the benchmark.
bool model_pronunciation(std::string_view word, const internal::PronunciationModelData& model,
                         int beam, AlignedPronunciation& out);

#ifdef ROMIFY_LOADED_PRONUNCIATION_MODEL
// The WebAssembly build reads the model from a file
// (loanword/internal/pronunciation_model_file.h): these make the `file`'s
// bytes the model that model_pronunciation() reads (true), or leave the
// model as it was where they are no model file of this version (false);
// and drop the model loaded. The bytes are read into arrays of the model's
// own: the caller may drop them. Not to be called while a word is read on
// another thread. Every other build has its model compiled in, and has
// neither.
bool load_pronunciation_model(std::string_view file);
void unload_pronunciation_model();

// The size of the model file that `bytes` begin with, as its header gives
// it, or 0 where they begin with no model file of this version: where a
// file that holds the model and then other data splits.
std::size_t pronunciation_model_file_size(std::string_view bytes);
#endif

// The beam width that model_pronunciation() searches with: how many
// hypotheses it keeps at each letter.
inline constexpr int kPronunciationModelBeam = 8;

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_PRONUNCIATION_MODEL_H_
