#include "numbers/numbers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "text/tokens.h"

namespace romify::numbers {
using text::tokenize;
using text::TokenKind;

using text::Token;
using text::Tokens;

namespace {

struct Case {
  std::string_view in;
  std::string_view out;
};

template <std::size_t kCount>
void check(const Case (&cases)[kCount]) {
  for (const Case& c : cases) EXPECT_EQ(number_words(c.in), c.out) << c.in;
}

TEST(NumberWords, Cardinals) {
  const Case cases[] = {
      {"0", "zero"},
      {"7", "seven"},
      {"13", "thirteen"},
      {"20", "twenty"},
      {"42", "forty two"},
      {"99", "ninety nine"},
      {"100", "one hundred"},
      {"101", "one hundred one"},
      {"115", "one hundred fifteen"},
      {"999", "nine hundred ninety nine"},
      {"1,000", "one thousand"},
      {"1001", "one thousand one"},
      {"1066", "one thousand sixty six"},
      {"2100", "two thousand one hundred"},
      {"9999", "nine thousand nine hundred ninety nine"},
      {"1,999", "one thousand nine hundred ninety nine"},
      {"10,000", "ten thousand"},
      {"123456", "one hundred twenty three thousand four hundred fifty six"},
      {"1,000,000", "one million"},
      {"1000000", "one million"},
      {"2,000,500", "two million five hundred"},
      {"1,000,000,000", "one billion"},
      {"7,000,000,000,001", "seven trillion one"},
      {"999,999,999,999,999",
       "nine hundred ninety nine trillion nine hundred ninety nine billion nine hundred ninety "
       "nine million nine hundred ninety nine thousand nine hundred ninety nine"},
      // Beyond, and with a leading zero, digit by digit.
      // 16 digits: one and 15 zeros.
      {"1000000000000000",
       "one zero zero zero zero zero zero zero zero zero zero zero zero zero zero zero"},
      {"007", "zero zero seven"},
      {"00", "zero zero"},
  };
  check(cases);
}

TEST(NumberWords, Years) {
  const Case cases[] = {
      {"1100", "eleven hundred"},       {"1492", "fourteen ninety two"},
      {"1900", "nineteen hundred"},     {"1905", "nineteen oh five"},
      {"1984", "nineteen eighty four"}, {"1999", "nineteen ninety nine"},
      {"2000", "two thousand"},         {"2001", "two thousand one"},
      {"2009", "two thousand nine"},    {"2010", "twenty ten"},
      {"2024", "twenty twenty four"},   {"2099", "twenty ninety nine"},
  };
  check(cases);
}

TEST(NumberWords, Decimals) {
  const Case cases[] = {
      {"3.14", "three point one four"},
      {"0.5", "zero point five"},
      {"2.50", "two point five zero"},
      {"1,000.25", "one thousand point two five"},
      {"1999.5", "one thousand nine hundred ninety nine point five"},
      {"007.5", "zero zero seven point five"},
  };
  check(cases);
}

TEST(NumberWords, Ordinals) {
  const Case cases[] = {
      {"0th", "zeroth"},
      {"1st", "first"},
      {"2nd", "second"},
      {"3rd", "third"},
      {"4th", "fourth"},
      {"5th", "fifth"},
      {"8th", "eighth"},
      {"9th", "ninth"},
      {"11th", "eleventh"},
      {"12th", "twelfth"},
      {"13th", "thirteenth"},
      {"20th", "twentieth"},
      {"21st", "twenty first"},
      {"42nd", "forty second"},
      {"99th", "ninety ninth"},
      {"100th", "one hundredth"},
      {"101st", "one hundred first"},
      {"1000th", "one thousandth"},
      {"1,000,000th", "one millionth"},
      {"1999th", "one thousand nine hundred ninety ninth"},
      {"1ST", "first"},
      {"3Rd", "third"},
  };
  check(cases);
}

TEST(NumberWords, DecadesAndPercent) {
  const Case cases[] = {
      {"10s", "tens"},
      {"20s", "twenties"},
      {"80s", "eighties"},
      {"1800s", "eighteen hundreds"},
      {"1910s", "nineteen tens"},
      {"1990s", "nineteen nineties"},
      {"2000s", "two thousands"},
      {"2010s", "twenty tens"},
      {"1990S", "nineteen nineties"},
      {"50%", "fifty percent"},
      {"1%", "one percent"},
      {"100%", "one hundred percent"},
      {"3.5%", "three point five percent"},
      {"1999%", "one thousand nine hundred ninety nine percent"},
  };
  check(cases);
}

TEST(NumberWords, Money) {
  const Case cases[] = {
      {"$1", "one dollar"},
      {"$5", "five dollars"},
      {"$0", "zero dollars"},
      {"$1,000,000", "one million dollars"},
      {"$1999", "one thousand nine hundred ninety nine dollars"},
      {"$3.50", "three dollars fifty cents"},
      {"$1.01", "one dollar one cent"},
      {"$12.05", "twelve dollars five cents"},
      {"$0.99", "ninety nine cents"},
      {"$0.01", "one cent"},
      {"$5.00", "five dollars"},
      {"$0.00", "zero dollars"},
      {"$1.5", "one point five dollars"},
      {"$1.999", "one point nine nine nine dollars"},
      {"£1", "one pound"},
      {"£20", "twenty pounds"},
      {"£2.50", "two pounds fifty pence"},
      {"£0.01", "one penny"},
      {"€1", "one euro"},
      {"€5", "five euros"},
      {"€2.50", "two euros fifty cents"},
      {"¥1", "one yen"},
      {"¥500", "five hundred yen"},
      {"¥1,000", "one thousand yen"},
      {"¥1.50", "one point five zero yen"},
  };
  check(cases);
}

TEST(NumberWords, EmptyForWhatIsNoNumberToken) {
  // clang-format off
  const std::string_view not_numbers[] = {
      "", "abc", "$", "5$", "-5", " 5", "5 ",
      // Separators before anything but groups of three digits, points before no digit.
      "1,00", "1,0000", "1234,567", "0,123", ",000", "1.", ".5", "1.2.3",
      // Suffixes that do not fit.
      "2th", "11st", "01st", "1.5th", "1stly", "$5%", "$1st", "$1990s", "1995s", "1,990s", "15s",
      // A full-width digit: a token's text is folded.
      "５",
  };
  // clang-format on
  for (const std::string_view text : not_numbers) EXPECT_EQ(number_words(text), "") << text;
}

// Every number that the tokenizer finds reads as words.
TEST(NumberWords, EveryNumberTokenReads) {
  const std::string text =
      "In the 1990s, 3 of 4 people (75%) paid $3.50, £2 or €1,000.5 for "
      "the 21st copy of 1,000,000; 007, 0th, 12,345.678 and 1234567890123456789 too.";
  const Tokens tokens = tokenize(text);
  int numbers = 0;
  for (const Token& t : tokens.tokens) {
    if (t.kind != TokenKind::kNumber) continue;
    ++numbers;
    EXPECT_NE(number_words(tokens.text_of(t)), "") << tokens.text_of(t);
  }
  EXPECT_EQ(numbers, 13);
}

}  // namespace
}  // namespace romify::numbers
