#include "romaji/internal/romaji_pair_table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace romify {
namespace {

using Probe = RomajiPairTable::Probe;
constexpr int kNoCharacter = RomajiPairTable::kNoCharacter;

std::string_view text_of(const RomajiPairTable& table, char c, char next) {
  const RomajiPairTable::Step& step = table.step(table.class_of(c), table.class_of(next));
  return {step.text, step.length};
}

// Steps made up for the test: the table must hold a pair's text only where
// the step consumes one character and writes the same, at most two
// characters, whatever was written before and whichever byte outside the
// alphabet follows.
constexpr Probe made_up_step(int c, int next, int last) {
  Probe probe{{static_cast<char>(c)}, 1, 1};
  if (c == 'a') probe = {{'a', 'b'}, 2, 1};                     // plain, two characters
  if (c == 'b') probe = {{'b', 'b', 'b'}, 3, 1};                // too long
  if (c == 'c' && next == ' ') probe = {{'c'}, 1, 2};           // consumes the space too
  if (c == 'd' && last == ' ') probe = {{'e'}, 1, 1};           // depends on the last character
  if (c == 'f' && last == 'f') probe = {{'g'}, 1, 1};           // on the last being the same letter
  if (c == 'g' && last == kNoCharacter) probe = {{'e'}, 1, 1};  // on an empty result
  if (c == 'h' && next == 0xFF) probe = {{'e'}, 1, 1};          // on the byte outside the alphabet
  if (c == 'i' && next == kNoCharacter) probe = {{'e'}, 1, 1};  // the end is its own class
  return probe;
}

TEST(RomajiPairTable, HoldsOnlyWhatThePairDecides) {
  constexpr RomajiPairTable table = RomajiPairTable::build(made_up_step);
  EXPECT_EQ(text_of(table, 'a', 'x'), "ab");
  EXPECT_EQ(text_of(table, 'b', 'x'), "");
  EXPECT_EQ(text_of(table, 'c', ' '), "");
  EXPECT_EQ(text_of(table, 'c', 'x'), "c");
  EXPECT_EQ(text_of(table, 'd', 'x'), "");
  EXPECT_EQ(text_of(table, 'f', 'x'), "");
  EXPECT_EQ(text_of(table, 'g', 'x'), "");
  EXPECT_EQ(text_of(table, 'h', '\0'), "");
  EXPECT_EQ(text_of(table, 'h', 'x'), "h");
  const RomajiPairTable::Step& at_end = table.step(table.class_of('i'), RomajiPairTable::kEnd);
  EXPECT_EQ(std::string_view(at_end.text, at_end.length), "e");
  EXPECT_EQ(text_of(table, 'i', 'x'), "i");
  // A character outside the alphabet is never taken from the table.
  EXPECT_EQ(text_of(table, '\0', 'x'), "");
  EXPECT_EQ(text_of(table, 'L', 'x'), "");
}

}  // namespace
}  // namespace romify
