#include "lexicon/internal/dictionary_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "lexicon/internal/pronouncing_dictionary_data.h"

namespace romify::lexicon::internal {
namespace {

// The dictionary file that scripts/generate-pronouncing-dictionary writes
// beside the compiled data.
std::string dictionary_file() {
  std::ifstream in(ROMIFY_DICTIONARY_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t read32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void write32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Where each stream of the file starts, by its place in the header.
std::size_t stream_start(const std::string& file, std::size_t stream) {
  std::size_t at = 24 + 8 * read32(file, 20);
  for (std::size_t i = 0; i < stream; ++i) at += read32(file, 24 + 8 * i + 4);
  return at;
}

// The checksum of the header made right for what follows it: FNV-1a.
void fix_checksum(std::string& file) {
  std::uint32_t hash = 2166136261U;
  for (std::size_t i = 24 + 8 * read32(file, 20); i < file.size(); ++i) {
    hash = (hash ^ static_cast<unsigned char>(file[i])) * 16777619U;
  }
  write32(file, 16, hash);
}

bool same_code(const PhoneCode& a, const PhoneCode& b) {
  return a.decoding == b.decoding && a.skips == b.skips;
}

// The file holds what the library has compiled in, stream for stream.
TEST(DictionaryData, TheFileHoldsTheCompiledData) {
  const std::string file = dictionary_file();
  ASSERT_FALSE(file.empty()) << ROMIFY_DICTIONARY_FILE;
  DictionaryData data;
  auto tables = std::make_unique<DictionaryTables>();
  ASSERT_TRUE(read_dictionary_file(file, data, *tables));
  EXPECT_EQ(data.entry_count, kDictionaryEntryCount);
  EXPECT_EQ(data.blocks, kDictionaryBlocks);
  EXPECT_EQ(data.words, kDictionaryWords);
  EXPECT_EQ(data.phones, kDictionaryPhones);
  EXPECT_EQ(data.phone_marks, kDictionaryPhoneMarks);
  EXPECT_EQ(data.word_filter, kDictionaryWordFilter);
  EXPECT_TRUE(same_code(tables->phone_code, kPhoneCode));
  EXPECT_EQ(tables->prefix_index, kDictionaryPrefixIndex);
  EXPECT_EQ(tables->three_letter_index, kDictionaryThreeLetterIndex);
}

// What is no whole dictionary file of this version is refused, and what was
// read before stays.
TEST(DictionaryData, RefusesWhatIsNoDictionaryFile) {
  const std::string good = dictionary_file();
  ASSERT_FALSE(good.empty());
  // The streams in the order the generator writes them.
  constexpr std::size_t kForm = 0, kCode = 1, kBlocks = 2, kWords = 3, kPhones = 4, kMarks = 5,
                        kPrefixes = 6, kTriples = 7, kFilter = 8;
  struct Case {
    const char* what;
    void (*change)(std::string& file);
    bool checksum_fixed;
  };
  const Case cases[] = {
      {"empty", [](std::string& f) { f.clear(); }, false},
      {"another magic", [](std::string& f) { f[0] = 'R'; }, true},
      {"version 1", [](std::string& f) { write32(f, 8, 1); }, true},
      {"a byte changed", [](std::string& f) { f[stream_start(f, kWords) + 5] ^= 1; }, false},
      {"the last byte cut", [](std::string& f) { f.pop_back(); }, true},
      {"a byte more", [](std::string& f) { f.push_back('\0'); }, true},
      {"a stream that is none of them", [](std::string& f) { f[24 + 8 * kPhones + 3] = 'X'; },
       true},
      {"a stream named twice", [](std::string& f) { f.replace(24 + 8 * kWords, 4, "phon"); }, true},
      {"too many streams", [](std::string& f) { write32(f, 20, 1000); }, true},
      {"a filter of another number of probes",
       // the sixth of the format's numbers
       [](std::string& f) {
         write32(f, stream_start(f, kForm) + std::size_t{4} * 5, kWordFilterProbes + 1);
       },
       true},
      {"a phone code that is not complete", [](std::string& f) { ++f[stream_start(f, kCode) + 1]; },
       true},
      {"pronunciations that do not end in zero bytes",
       [](std::string& f) { f[stream_start(f, kPhones + 1) - 1] = 1; }, true},
      {"words that do not end in zero bytes",
       [](std::string& f) { f[stream_start(f, kWords + 1) - 1] = 1; }, true},
      {"words whose last does not end",
       [](std::string& f) { f[stream_start(f, kWords + 1) - kWordsPadding - 1] &= 0x7F; }, true},
      {"two blocks out of order",
       [](std::string& f) {
         const std::size_t at = stream_start(f, kBlocks);
         std::swap_ranges(f.begin() + at + 8, f.begin() + at + 16, f.begin() + at + 16);
       },
       true},
      {"a block that starts past the words",
       [](std::string& f) { write32(f, stream_start(f, kBlocks + 1) - 8, 0xFFFFFF); }, true},
      {"a phone mark past the pronunciations",
       [](std::string& f) {
         const std::size_t at = stream_start(f, kMarks + 1) - 2;
         f[at] = f[at + 1] = '\xFF';
       },
       true},
      {"a prefix index that falls",
       // the high byte of one of its numbers
       [](std::string& f) { f[stream_start(f, kPrefixes) + std::size_t{2} * 100 + 1] = '\x7F'; },
       true},
      {"a three-letter index past the last block",
       [](std::string& f) {
         const std::size_t at = stream_start(f, kTriples + 1) - 2;
         f[at] = f[at + 1] = '\xFF';
       },
       true},
      {"a filter too small",
       [](std::string& f) {
         write32(f, 24 + 8 * kFilter + 4, read32(f, 24 + 8 * kFilter + 4) - 1);
         f.pop_back();
       },
       true},
  };
  DictionaryData before;
  auto tables = std::make_unique<DictionaryTables>();
  ASSERT_TRUE(read_dictionary_file(good, before, *tables));
  for (const Case& c : cases) {
    std::string file = good;
    c.change(file);
    if (c.checksum_fixed && file.size() >= 24) fix_checksum(file);
    DictionaryData data = before;
    EXPECT_FALSE(read_dictionary_file(file, data, *tables)) << c.what;
    EXPECT_EQ(data.words.data(), before.words.data()) << c.what;
    EXPECT_TRUE(same_code(tables->phone_code, kPhoneCode)) << c.what;
    EXPECT_EQ(tables->prefix_index, kDictionaryPrefixIndex) << c.what;
  }
}

}  // namespace
}  // namespace romify::lexicon::internal
