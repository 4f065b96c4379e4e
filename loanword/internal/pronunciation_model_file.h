#ifndef ROMIFY_LOANWORD_INTERNAL_PRONUNCIATION_MODEL_FILE_H_
#define ROMIFY_LOANWORD_INTERNAL_PRONUNCIATION_MODEL_FILE_H_

// The pronunciation model as a file, for the WebAssembly build, whose module
// would be eight times larger with the model compiled in: JavaScript hands
// it over with the pronouncing dictionary, and the model is read from it.
// scripts/train-pronunciation-model writes it beside the compiled data
// (pronunciation_model_data.bin), the same arrays as
// pronunciation_model_data.cc; all its numbers are little-endian, 32-bit
// where not told otherwise:
//
//   "romifyPM"                 8 bytes
//   format version             kModelFileVersion
//   file size                  the whole file's bytes, this header's too
//   checksum                   FNV-1a of every byte after the header
//   order, graphone count
//   the graphones              5 bytes each: 2 letters, the count of
//                              phonemes, 2 phoneme codes
//   graphones_by_letters       27 * 28 + 1 16-bit numbers
//   then for each order n from 1:
//     size, probability codebook size, backoff codebook size,
//     child_block_shift, parent_count (the last three 0 at the top)
//     ids                      from order 2 on, 12 bits each, two in three
//                              bytes: size + size / 2 + 1 bytes
//     probabilities            size bytes
//     probability_values       floats
//     and below the top order:
//     parents                  64-bit numbers, one for each 64 nodes
//     parent_ranks             one for each 64 nodes
//     backoffs                 parent_count bytes
//     backoff_values           floats
//     child_blocks             one for each 2^child_block_shift of
//                              parent_count + 1
//     child_offsets            parent_count + 1 bytes
//
// every array padded with zero bytes to a multiple of 4.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "loanword/internal/pronunciation_model.h"

namespace romify::loanword::internal {

inline constexpr std::string_view kModelFileMagic = "romifyPM";
inline constexpr std::uint32_t kModelFileVersion = 1;
inline constexpr std::size_t kModelFileHeaderBytes = 20;

// A model read from a file: its arrays, and `data` viewing them, as the
// decoder reads the compiled-in one. Moved, the arrays stay where they are
// and `data` with them; a copy would view the first's, so there is none.
struct LoadedPronunciationModel {
  LoadedPronunciationModel() = default;
  LoadedPronunciationModel(const LoadedPronunciationModel&) = delete;
  LoadedPronunciationModel& operator=(const LoadedPronunciationModel&) = delete;
  LoadedPronunciationModel(LoadedPronunciationModel&&) = default;
  LoadedPronunciationModel& operator=(LoadedPronunciationModel&&) = default;
  ~LoadedPronunciationModel() = default;

  std::vector<Graphone> graphones;
  std::vector<std::uint16_t> by_letters;
  struct Order {
    std::vector<std::uint8_t> ids;
    std::vector<std::uint8_t> probabilities;
    std::vector<std::uint64_t> parents;
    std::vector<std::uint32_t> parent_ranks;
    std::vector<std::uint8_t> backoffs;
    std::vector<std::uint32_t> child_blocks;
    std::vector<std::uint8_t> child_offsets;
    std::vector<float> probability_values;
    std::vector<float> backoff_values;
  };
  std::vector<Order> orders;
  PronunciationModelData data{};
};

// The size that the header of a model file at the start of `bytes` gives,
// or 0 where they begin with no header of this version's.
std::size_t model_file_size(std::string_view bytes);

// Reads a model file: true, with `model` made from it, or false, `model`
// left empty, where `file` is not a whole model file of this version: a
// wrong magic, version, size or checksum, an order past
// kPronunciationModelMaxOrder, an array cut short, a graphone of other than
// letters and phonemes, a letter index that falls or names no graphone, an
// id past the graphones, children out of order or past the next order, a
// code past its codebook.
//   read_model_file(<pronunciation_model_data.bin>, model)  -> true
//   read_model_file("romifyPM", model)                     -> false
bool read_model_file(std::string_view file, LoadedPronunciationModel& model);

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_PRONUNCIATION_MODEL_FILE_H_
