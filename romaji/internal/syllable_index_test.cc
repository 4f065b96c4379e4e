#include "romaji/internal/syllable_index.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "romaji/syllable_table.h"

namespace romify {
namespace {

std::size_t row_number(const FirstRow& first) {
  return first.row() != nullptr ? static_cast<std::size_t>(first.row() - syllable_table.data()) + 1
                                : 0;
}

// What a row gives is the row's own text.
TEST(FirstRows, EachRowAlone) {
  for (const SyllableRow& row : syllable_table) {
    const std::string_view phonemes = row.phonemes;
    const FirstRows first_rows(phonemes);
    const FirstRow& first = first_rows[0];
    ASSERT_EQ(first.row(), &row) << phonemes;
    EXPECT_EQ(first.length, phonemes.size()) << phonemes;
    EXPECT_EQ(std::string_view(first.syllable, first.syllable_length), row.syllable) << phonemes;
  }
}

// The row at each position of a string, counted from 1 as the table counts,
// 0 where none matches.
TEST(FirstRows, AtEveryPosition) {
  struct Case {
    std::string phonemes;
    std::vector<std::size_t> rows;
  };
  const Case cases[] = {
      // A row of three before the shorter ones, and cut short.
      {"dZe", {27, 68, 12}},
      {"dZ", {28, 68}},
      {"dZx", {28, 68, 0}},
      {"k&n", {35, 4, 40}},
      {"k&m", {36, 4, 39}},
      {"tti", {51, 52, 18}},
      {"ttI", {52, 52, 17}},
      {"vaIv", {54, 9, 17, 57}},
      {"va", {57, 0}},
      // Rows of two need their second phoneme, never the end.
      {"@U@", {1, 22, 2}},
      {"S@", {47, 2}},
      {"S", {48}},
      // Bytes that begin no row.
      {std::string("x \0\xff@", 5), {0, 0, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    const FirstRows first_rows(c.phonemes);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(row_number(first_rows[i]), c.rows[i]) << c.phonemes << ", position " << i;
    }
  }
}

TEST(FirstRows, NoRowIsOneSpaceForOneByte) {
  const FirstRows first_rows("q");
  const FirstRow& first = first_rows[0];
  EXPECT_EQ(first.row(), nullptr);
  EXPECT_EQ(first.length, 1);
  EXPECT_EQ(std::string_view(first.syllable, first.syllable_length), " ");
}

// Longer than the rows kept on the stack.
TEST(FirstRows, LongString) {
  std::string phonemes;
  for (int i = 0; i < 100; ++i) phonemes += "k&nt";
  const FirstRows first_rows(phonemes);
  for (std::size_t i = 0; i < phonemes.size(); i += 4) {
    ASSERT_EQ(row_number(first_rows[i]), 35u) << i;
    ASSERT_EQ(row_number(first_rows[i + 3]), 52u) << i + 3;
  }
}

}  // namespace
}  // namespace romify
