#include "loanword/internal/pronunciation_model_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "loanword/internal/pronunciation_model.h"
#include "loanword/pronunciation_model.h"
#include "loanword/spelling_alignment.h"

namespace romify::loanword::internal {
namespace {

std::string model_file() {
  std::ifstream in(ROMIFY_MODEL_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t number_at(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void set_number(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// The checksum written anew after a change, as the format defines it
// (FNV-1a, 32 bits, of the bytes after the 20 of the header), so that the
// checks after it are reached.
void seal(std::string& bytes) {
  std::uint32_t hash = 2166136261U;
  for (std::size_t i = 20; i < bytes.size(); ++i) {
    hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619U;
  }
  set_number(bytes, 16, hash);
}

template <typename T>
bool same(const T* a, const T* b, std::size_t count) {
  if ((a == nullptr) != (b == nullptr)) return false;
  for (std::size_t i = 0; a != nullptr && i < count; ++i) {
    if (!(a[i] == b[i])) return false;
  }
  return true;
}

bool same_graphone(const Graphone& a, const Graphone& b) {
  return a.letters[0] == b.letters[0] && a.letters[1] == b.letters[1] && a.count == b.count &&
         (a.count < 1 || a.phonemes[0] == b.phonemes[0]) &&
         (a.count < 2 || a.phonemes[1] == b.phonemes[1]);
}

// The file that the training script writes beside the compiled data is the
// same model, array by array.
TEST(PronunciationModelFile, ReadsBackTheCompiledModel) {
  LoadedPronunciationModel loaded;
  ASSERT_TRUE(read_model_file(model_file(), loaded));
  const PronunciationModelData& file = loaded.data;
  const PronunciationModelData& built = kPronunciationModel;
  ASSERT_EQ(file.order, built.order);
  ASSERT_EQ(file.graphone_count, built.graphone_count);
  for (std::uint32_t g = 0; g < built.graphone_count; ++g) {
    ASSERT_TRUE(same_graphone(file.graphones[g], built.graphones[g])) << g;
  }
  EXPECT_TRUE(same(file.graphones_by_letters, built.graphones_by_letters, 27 * 28 + 1));
  for (int n = 0; n < built.order; ++n) {
    const PronunciationModelOrder& a = file.orders[n];
    const PronunciationModelOrder& b = built.orders[n];
    ASSERT_EQ(a.size, b.size) << n + 1;
    EXPECT_TRUE(same(a.ids, b.ids, b.size + b.size / 2 + 1)) << n + 1;
    EXPECT_TRUE(same(a.probabilities, b.probabilities, b.size)) << n + 1;
    ASSERT_EQ(a.parent_count, b.parent_count) << n + 1;
    EXPECT_TRUE(same(a.parents, b.parents, (b.size + 63) / 64)) << n + 1;
    EXPECT_TRUE(same(a.parent_ranks, b.parent_ranks, (b.size + 63) / 64)) << n + 1;
    EXPECT_TRUE(same(a.backoffs, b.backoffs, b.parent_count)) << n + 1;
    ASSERT_EQ(a.child_block_shift, b.child_block_shift) << n + 1;
    EXPECT_TRUE(same(a.child_blocks, b.child_blocks, (b.parent_count >> b.child_block_shift) + 1))
        << n + 1;
    EXPECT_TRUE(same(a.child_offsets, b.child_offsets, b.parent_count + 1)) << n + 1;
    EXPECT_TRUE(same(a.probability_values, b.probability_values, 1)) << n + 1;
  }
  AlignedPronunciation aligned;
  ASSERT_TRUE(model_pronunciation("blorp", file, kPronunciationModelBeam, aligned));
  EXPECT_EQ(aligned.size(), 5U);  // B L AO R P
}

TEST(PronunciationModelFile, SizeFromTheHeader) {
  const std::string file = model_file();
  EXPECT_EQ(model_file_size(file), file.size());
  // As the WebAssembly package has it: the model, then the dictionary.
  EXPECT_EQ(model_file_size(file + "romifyPD"), file.size());
  EXPECT_EQ(model_file_size("romifyPD"), 0U);
  EXPECT_EQ(model_file_size(file.substr(0, 19)), 0U);
}

// A file that is not whole, or not this version's, or whose arrays do not
// fit together, is refused and leaves the model empty.
TEST(PronunciationModelFile, RefusesWhatIsNoModel) {
  const std::string good = model_file();
  const std::size_t graphones = 28;  // the body's order and count go first
  const std::size_t graphone_count = number_at(good, 24);
  const std::size_t by_letters = graphones + (graphone_count * 5 + 3) / 4 * 4;
  const struct {
    const char* what;
    std::function<void(std::string&)> change;
  } cases[] = {
      {"empty", [](std::string& f) { f.clear(); }},
      {"the magic alone", [](std::string& f) { f = "romifyPM"; }},
      {"another magic", [](std::string& f) { f[7] = 'D'; }},
      {"another version", [](std::string& f) { set_number(f, 8, 2); }},
      {"cut short", [](std::string& f) { f.resize(f.size() - 4); }},
      {"a byte more", [](std::string& f) { f += '\0'; }},
      {"a byte changed", [](std::string& f) { f[f.size() / 2] ^= 1; }},
      {"order 0",
       [](std::string& f) {
         set_number(f, 20, 0);
         seal(f);
       }},
      {"order past the most",
       [](std::string& f) {
         set_number(f, 20, kPronunciationModelMaxOrder + 1);
         seal(f);
       }},
      {"a graphone of a capital",
       [](std::string& f) {
         f[graphones + 5] = 'A';
         seal(f);
       }},
      {"a phone past the last",
       [](std::string& f) {
         f[graphones + 10 + 3] = static_cast<char>(200);  // the first of one phoneme
         seal(f);
       }},
      {"a letter index that falls",
       [=](std::string& f) {
         f[by_letters + 2] = static_cast<char>(0xFF);
         f[by_letters + 3] = static_cast<char>(0xFF);
         seal(f);
       }},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    c.change(bad);
    LoadedPronunciationModel loaded;
    EXPECT_FALSE(read_model_file(bad, loaded)) << c.what;
    EXPECT_EQ(loaded.data.graphones, nullptr) << c.what;
  }
}

// The arrays of the orders: marks of parents that their ranks do not
// count, children that go back or past the next order, an id past the
// graphones, each refused, found by where the first order's arrays are.
TEST(PronunciationModelFile, RefusesArraysThatDoNotFit) {
  const std::string good = model_file();
  const std::size_t graphone_count = number_at(good, 24);
  constexpr std::size_t kLetterIndexBytes = 1516;  // 27 * 28 + 1 16-bit numbers, padded
  const std::size_t first_order = 28 + (graphone_count * 5 + 3) / 4 * 4 + kLetterIndexBytes;
  const std::size_t probability_book = number_at(good, first_order + 4);
  const std::size_t backoff_book = number_at(good, first_order + 8);
  const std::size_t shift = number_at(good, first_order + 12);
  const std::size_t parent_count = number_at(good, first_order + 16);
  const auto padded = [](std::size_t bytes) { return (bytes + 3) / 4 * 4; };
  const std::size_t words = (graphone_count + 63) / 64;
  const std::size_t probabilities = first_order + 20;
  const std::size_t parents = probabilities + padded(graphone_count) + probability_book * 4;
  const std::size_t ranks = parents + words * 8;
  const std::size_t backoffs = ranks + words * 4;
  const std::size_t blocks = backoffs + padded(parent_count) + backoff_book * 4;
  const std::size_t offsets = blocks + ((parent_count >> shift) + 1) * 4;
  const std::size_t second_order = offsets + padded(parent_count + 1);
  const std::size_t ids = second_order + 20;
  const struct {
    const char* what;
    std::size_t at;
    char value;
  } cases[] = {
      {"a parent more than its ranks count", parents, static_cast<char>(good[parents] ^ 1)},
      {"ranks that do not count the parents", ranks + 4, static_cast<char>(good[ranks + 4] + 1)},
      {"children past the next order", blocks + 4 + 3, static_cast<char>(0xFF)},
      {"children that go back", offsets + 1, static_cast<char>(0xFF)},
      {"an id past the graphones", ids + 1, static_cast<char>(0xFF)},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    bad[c.at] = c.value;
    seal(bad);
    LoadedPronunciationModel loaded;
    EXPECT_FALSE(read_model_file(bad, loaded)) << c.what;
  }
  std::string same = good;
  seal(same);
  LoadedPronunciationModel loaded;
  EXPECT_TRUE(read_model_file(same, loaded));
}

}  // namespace
}  // namespace romify::loanword::internal
