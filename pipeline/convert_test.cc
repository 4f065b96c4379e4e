#include "pipeline/convert.h"

#include <gtest/gtest.h>

#include <string>

namespace romify {
namespace {

using namespace std::string_literals;

TEST(Convert, EveryStage) {
  const Conversion conversion = convert("cat, dog");
  EXPECT_EQ(conversion.phonemes, "k&t  d0g ");
  EXPECT_EQ(conversion.syllables, "kyat  dog ");
  EXPECT_EQ(conversion.romaji, "kyatto dogu");
  EXPECT_EQ(conversion.katakana, "キャット ドグ");
  EXPECT_TRUE(conversion.skipped.empty());

  EXPECT_EQ(convert("view").katakana, "ヴュー");
  EXPECT_EQ(convert("view", {.vu_as_bu = true}).katakana, "ビュー");
}

// The bytes that no rule reads come back as data, in text order, and
// nothing is written; the stages go on without them.
TEST(Convert, SkippedBytesAreData) {
  ::testing::internal::CaptureStderr();
  const Conversion conversion = convert("R2 d\0g\xC3\xA9"s);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(conversion.skipped.size(), 4u);
  const std::pair<std::size_t, unsigned char> expected[] = {
      {1, '2'}, {4, '\0'}, {6, 0xC3}, {7, 0xA9}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(conversion.skipped[i].offset, expected[i].first) << i;
    EXPECT_EQ(conversion.skipped[i].value, expected[i].second) << i;
  }
  EXPECT_EQ(conversion.romaji, convert("R dg").romaji);
}

}  // namespace
}  // namespace romify
