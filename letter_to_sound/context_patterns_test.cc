#include "letter_to_sound/context_patterns.h"

#include <gtest/gtest.h>

#include <string>

#include "letter_to_sound/padded_text.h"

namespace romify {
namespace {

struct Case {
  const char* pattern;
  const char* text;  // padded around as the matcher does
  int cursor;        // left: the index before the match; right: the index after it
  bool fits;
};

TEST(LeftContextMatches, Symbols) {
  const Case cases[] = {
      {"", "X", 0, true},        {" ", "X", 0, true},      // the leading pad
      {"X", "X", 1, true},       {"x", "X", 1, false},     // lower-case symbols never fit
      {"#", "BEAU", 4, true},    {"B#", "BEAU", 4, true},  // the vowel run is taken whole
      {"E#", "BEAU", 4, false},                            // so no vowel letter can follow it
      {"#", "BY", 2, false},     {":", "X", 0, true},      // zero consonants
      {" :", "STR", 3, true},                              // all of STR
      {"#:", "ASTR", 4, true},   {":^", "ST", 2, true},    // the caret takes T, then the colon S
      {"^:", "ST", 2, false},  // the colon leaves no consonant for the caret
      {"^", "Y", 1, true},     // Y is a consonant letter
      {"^", "A", 1, false},      {".", "BDVGJLMNRWZ", 11, true},
      {".", "P", 1, false},      {"+", "Y", 1, true},
      {"+", "A", 1, false},      {" '", "'", 1, true},
      {"#:^E", "HOPE", 4, true}, {".E", "HOPE", 4, false},
      {" :", "", 0, true},   // from the leading pad onto nothing outside
      {"  ", "", 0, false},  // nothing before the leading pad
  };
  for (const Case& c : cases) {
    const PaddedText padded(c.text);
    EXPECT_EQ(left_context_matches(c.pattern, padded, c.cursor), c.fits)
        << "pattern '" << c.pattern << "' before index " << c.cursor << " of \"" << c.text << '"';
  }
}

TEST(RightContextMatches, Symbols) {
  const Case cases[] = {
      {"", "", 1, true},        {" ", "X", 2, true},  // the trailing pad
      {"#", "XEAUX", 2, true},  {"#X", "XEAUX", 2, true},    {"#U", "XEAUX", 2, false},
      {"#", "XB", 2, false},    {"#", "XY", 2, false},  // a consonant letter is no vowel
      {"#", "X", 2, false},                             // nor is the trailing pad
      {":#", "XSTRA", 2, true}, {":#", "XA", 2, true},  // no consonant at all
      {":^", "XST", 2, false},  {"^+:#", "XBYSTA", 2, true}, {"%", "XELY", 2, true},
      {"% ", "XELY", 2, true},                           // E, L, Y is taken whole
      {"%Y", "XELL", 2, false}, {"%L", "XEL", 2, true},  // E alone, since L is not followed by Y
      {"% ", "XER", 2, true},   {"% ", "XES", 2, true},      {"% ", "XED", 2, true},
      {"%X", "XEX", 2, true},   {"% ", "XING", 2, true},     {"%", "XIN", 2, false},
      {"%", "XA", 2, false},    {"% ", "XE", 2, true},  // E then the trailing pad
      {"  ", "X", 2, false},                            // the terminator is no space
  };
  for (const Case& c : cases) {
    const PaddedText padded(c.text);
    EXPECT_EQ(right_context_matches(c.pattern, padded, c.cursor), c.fits)
        << "pattern '" << c.pattern << "' after index " << c.cursor << " of \"" << c.text << '"';
  }
}

TEST(ContextPatterns, UnknownSymbolsAreReported) {
  const PaddedText padded("X%X");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(left_context_matches("%", padded, 2));    // % has no meaning on the left
  EXPECT_FALSE(right_context_matches("X1", padded, 3));  // reached after X fits
  EXPECT_FALSE(right_context_matches("A1", padded, 3));  // never reached
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Bad char in left rule: '%'\nBad char in right rule:'1'\n");
}

}  // namespace
}  // namespace romify
