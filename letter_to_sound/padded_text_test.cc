#include "letter_to_sound/padded_text.h"

#include <gtest/gtest.h>

#include <string>

namespace romify {
namespace {

TEST(PaddedText, UpperCasesAndPads) {
  const PaddedText padded("caf\xE9 it's");
  EXPECT_STREQ(padded.c_str(), " CAF\xE9 IT'S ");
  EXPECT_EQ(padded.terminator(), 11u);
}

// A NUL of the text is a byte like any other: only the terminator ends it.
TEST(PaddedText, KeepsNulBytes) {
  const PaddedText padded(std::string("a\0b", 3));
  EXPECT_EQ(std::string(padded.c_str(), padded.terminator() + 2), std::string(" A\0B \0\0", 7));
  EXPECT_EQ(padded[-1], '\0');
  EXPECT_EQ(padded.terminator(), 5u);
}

TEST(PaddedText, KnowsTheRunsOfLetters) {
  // Padded, " BEAUTYE'S ": B at index 1, EAU at 2 to 4, TY at 5 and 6.
  const PaddedText padded("BEAUTYE'S");
  EXPECT_EQ(padded.run_begin(4), 2u);  // EAU
  EXPECT_EQ(padded.run_end(2), 5u);
  EXPECT_EQ(padded.run_begin(6), 5u);  // TY
  EXPECT_EQ(padded.run_end(5), 7u);
  EXPECT_EQ(padded.run_begin(8), 8u);  // the apostrophe stands alone
  EXPECT_EQ(padded.run_end(8), 9u);
}

// Large enough to live on the heap.
TEST(PaddedText, LongText) {
  const std::string text(1000, 'e');
  const PaddedText padded(text);
  EXPECT_EQ(padded.terminator(), 1002u);
  EXPECT_EQ(padded.run_begin(1000), 1u);
  EXPECT_EQ(padded.run_end(1), 1001u);
  EXPECT_EQ(padded[1002], '\0');
}

}  // namespace
}  // namespace romify
