#include "lexicon/internal/unidic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/internal/unidic_data.h"

namespace romify::lexicon::internal {
namespace {

// Two records, "cat" with its accent (19 bytes) and "hot dog" without one
// (28 bytes): 47 bytes, padded to 48.
constexpr std::string_view kRecords = "cat\tキャット\t1\nhot dog\tホットドッグ\t\n";

std::uint32_t read32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return value;
}

void write32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The checksum of the header, worked out anew: FNV-1a of the bytes after it.
void fix_checksum(std::string& file) {
  std::uint32_t hash = 2166136261U;
  for (std::size_t i = 20; i < file.size(); ++i) {
    hash = (hash ^ static_cast<unsigned char>(file[i])) * 16777619U;
  }
  write32(file, 16, hash);
}

std::string small_file() {
  const std::vector<std::uint32_t> offsets = {0, 19, static_cast<std::uint32_t>(kRecords.size())};
  return unidic_file(kRecords, offsets);
}

// The header and body of a small table, byte by byte where the format fixes
// them, and the table read back.
TEST(UnidicFile, SmallTableLaidOutAndReadBack) {
  ASSERT_EQ(kRecords.size(), 47U);  // katakana are 3 bytes a letter
  const std::string file = small_file();
  // 20 of header, 8 of counts, 12 of offsets, 47 of records and 1 of padding.
  ASSERT_EQ(file.size(), 88U);
  EXPECT_EQ(file.substr(0, 8), "romifyUD");
  EXPECT_EQ(read32(file, 8), 1U);
  EXPECT_EQ(read32(file, 12), 88U);
  EXPECT_EQ(read32(file, 20), 2U);
  EXPECT_EQ(read32(file, 24), 47U);
  EXPECT_EQ(read32(file, 28), 0U);
  EXPECT_EQ(read32(file, 32), 19U);
  EXPECT_EQ(read32(file, 36), 47U);
  EXPECT_EQ(file.substr(40, 47), kRecords);
  EXPECT_EQ(file[87], '\0');
  EXPECT_EQ(unidic_file_size(file), 88U);
  EXPECT_EQ(unidic_file_size(file + "more"), 88U);

  LoadedUnidic table;
  ASSERT_TRUE(read_unidic_file(file, table));
  EXPECT_EQ(table.records, kRecords);
  EXPECT_EQ(table.offsets, (std::vector<std::uint32_t>{0, 19, 47}));
}

// The table compiled in makes a file that reads back as it is.
TEST(UnidicFile, TheCompiledTableReadsBack) {
  const std::string file = unidic_file(kUnidicRecords, kUnidicOffsets);
  LoadedUnidic table;
  ASSERT_TRUE(read_unidic_file(file, table));
  EXPECT_EQ(table.records, kUnidicRecords);
  ASSERT_EQ(table.offsets.size(), kUnidicEntryCount + 1);
  EXPECT_TRUE(std::equal(table.offsets.begin(), table.offsets.end(), kUnidicOffsets.begin()));
}

// Every fault of a file is refused, and leaves the table empty: those the
// checksum sees, and those it does not (the checksum worked out anew).
TEST(UnidicFile, FaultsAreRefused) {
  struct Case {
    std::string_view what;
    void (*spoil)(std::string&);
    bool fix;  // whether the checksum is made to fit the spoilt bytes
  };
  const Case cases[] = {
      {"magic", [](std::string& f) { f[7] = 'X'; }, false},
      {"version", [](std::string& f) { write32(f, 8, 2); }, false},
      {"size too large", [](std::string& f) { write32(f, 12, 92); }, false},
      {"cut short", [](std::string& f) { f.resize(84); }, false},
      {"one byte more", [](std::string& f) { f.push_back('\0'); }, false},
      {"checksum", [](std::string& f) { f[16] ^= 1; }, false},
      {"a record's byte", [](std::string& f) { f[41] = 'u'; }, false},
      {"count past the offsets", [](std::string& f) { write32(f, 20, 3); }, true},
      {"records size", [](std::string& f) { write32(f, 24, 46); }, true},
      {"first offset", [](std::string& f) { write32(f, 28, 1); }, true},
      {"offsets fall", [](std::string& f) { write32(f, 32, 0); }, true},
      {"a record cut before its line feed", [](std::string& f) { write32(f, 32, 18); }, true},
      {"no second tab", [](std::string& f) { f[40 + 16] = '1'; }, true},
      {"empty spelling", [](std::string& f) { f.replace(40, 3, "\t\t\t"); }, true},
      {"accent not digits", [](std::string& f) { f[40 + 17] = 'x'; }, true},
      {"padding not zero", [](std::string& f) { f[87] = 'z'; }, true},
  };
  for (const Case& c : cases) {
    std::string file = small_file();
    c.spoil(file);
    if (c.fix) fix_checksum(file);
    LoadedUnidic table;
    table.records = "left over";
    EXPECT_FALSE(read_unidic_file(file, table)) << c.what;
    EXPECT_TRUE(table.records.empty()) << c.what;
    EXPECT_TRUE(table.offsets.empty()) << c.what;
  }
}

// An accent of four digits is more than any of UniDic's, and refused.
TEST(UnidicFile, LongAccentIsRefused) {
  constexpr std::string_view records = "cat\tキャット\t1234\n";
  const std::vector<std::uint32_t> offsets = {0, static_cast<std::uint32_t>(records.size())};
  LoadedUnidic table;
  EXPECT_FALSE(read_unidic_file(unidic_file(records, offsets), table));
  constexpr std::string_view three = "cat\tキャット\t123\n";
  const std::vector<std::uint32_t> three_offsets = {0, static_cast<std::uint32_t>(three.size())};
  EXPECT_TRUE(read_unidic_file(unidic_file(three, three_offsets), table));
}

// A header alone tells the size; anything else tells none.
TEST(UnidicFile, SizeOfHeader) {
  const std::string file = small_file();
  EXPECT_EQ(unidic_file_size(file.substr(0, 20)), 88U);
  EXPECT_EQ(unidic_file_size(file.substr(0, 19)), 0U);
  EXPECT_EQ(unidic_file_size("romifyPM" + file.substr(8)), 0U);
  std::string other_version = file;
  write32(other_version, 8, 2);
  EXPECT_EQ(unidic_file_size(other_version), 0U);
  EXPECT_EQ(unidic_file_size(""), 0U);
}

}  // namespace
}  // namespace romify::lexicon::internal
