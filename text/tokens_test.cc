#include "text/tokens.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace romify::text {
namespace {

constexpr TokenKind W = TokenKind::kWord;
constexpr TokenKind N = TokenKind::kNumber;
constexpr TokenKind P = TokenKind::kPunctuation;
constexpr TokenKind S = TokenKind::kSpace;
constexpr TokenKind O = TokenKind::kOther;

constexpr std::string_view kFFFD = "\xEF\xBF\xBD";

struct Expected {
  TokenKind kind;
  std::string text;  // folded
  std::size_t begin, end;

  friend bool operator==(const Expected&, const Expected&) = default;
};

struct Case {
  std::string_view in;
  std::vector<Expected> tokens;
  std::vector<std::size_t> invalid = {};  // offsets of the bytes that are no UTF-8
};

std::string show(const std::vector<Expected>& tokens) {
  constexpr std::string_view kNames[] = {"W", "N", "P", "S", "O"};
  std::string out;
  for (const Expected& t : tokens) {
    out += std::string(kNames[static_cast<int>(t.kind)]) + " \"" + t.text + "\" [" +
           std::to_string(t.begin) + "," + std::to_string(t.end) + ") ";
  }
  return out;
}

// The tokens and invalid bytes of `in` against `c`, and what holds for
// every input: the tokens cover the input and the text in order.
void check(const Case& c) {
  const Tokens tokens = tokenize(c.in);
  std::vector<Expected> actual;
  std::size_t at = 0;
  std::size_t text_at = 0;
  for (const Token& t : tokens.tokens) {
    actual.push_back({t.kind, std::string(tokens.text_of(t)), t.begin, t.end});
    EXPECT_EQ(t.begin, at) << c.in;
    EXPECT_LT(t.begin, t.end) << c.in;
    EXPECT_EQ(t.text_begin, text_at) << c.in;
    at = t.end;
    text_at = t.text_end;
  }
  EXPECT_EQ(at, c.in.size()) << c.in;
  EXPECT_EQ(text_at, tokens.text.size()) << c.in;
  EXPECT_EQ(actual, c.tokens) << c.in << "\n  gives    " << show(actual) << "\n  expected "
                              << show(c.tokens);
  std::vector<std::size_t> invalid;
  for (const InvalidByte& b : tokens.invalid) {
    invalid.push_back(b.offset);
    EXPECT_EQ(b.value, static_cast<unsigned char>(c.in[b.offset])) << c.in;
  }
  EXPECT_EQ(invalid, c.invalid) << c.in;
  // Into buffers that held the tokens of the case before, the same tokens.
  static Tokens reused;
  tokenize(c.in, reused);
  EXPECT_EQ(reused.text, tokens.text) << c.in;
  ASSERT_EQ(reused.tokens.size(), tokens.tokens.size()) << c.in;
  for (std::size_t i = 0; i < tokens.tokens.size(); ++i) {
    const Token& a = reused.tokens[i];
    const Token& b = tokens.tokens[i];
    EXPECT_TRUE(a.kind == b.kind && a.begin == b.begin && a.end == b.end &&
                a.text_begin == b.text_begin && a.text_end == b.text_end)
        << c.in << " token " << i;
  }
  EXPECT_EQ(reused.invalid.size(), tokens.invalid.size()) << c.in;
}

TEST(Tokenize, Kinds) {
  // clang-format off
  const Case cases[] = {
      {"", {}},
      {"Hello, world!",
       {{W, "Hello", 0, 5}, {P, ",", 5, 6}, {S, " ", 6, 7}, {W, "world", 7, 12}, {P, "!", 12, 13}}},
      // An ' or a hyphen between two letters is part of the word.
      {"don't", {{W, "don't", 0, 5}}},
      {"well-known", {{W, "well-known", 0, 10}}},
      {"McDonald's", {{W, "McDonald's", 0, 10}}},
      {"rock'n'roll", {{W, "rock'n'roll", 0, 11}}},
      {"'tis", {{P, "'", 0, 1}, {W, "tis", 1, 4}}},
      {"students' x", {{W, "students", 0, 8}, {P, "'", 8, 9}, {S, " ", 9, 10}, {W, "x", 10, 11}}},
      {"x-", {{W, "x", 0, 1}, {P, "-", 1, 2}}},
      {"a--b", {{W, "a", 0, 1}, {P, "-", 1, 2}, {P, "-", 2, 3}, {W, "b", 3, 4}}},
      {"a-'b", {{W, "a", 0, 1}, {P, "-", 1, 2}, {P, "'", 2, 3}, {W, "b", 3, 4}}},
      // White space in runs, each character one space.
      {"a  \t\nb", {{W, "a", 0, 1}, {S, "    ", 1, 5}, {W, "b", 5, 6}}},
      {"a\r\n\v\fb", {{W, "a", 0, 1}, {S, "    ", 1, 5}, {W, "b", 5, 6}}},
      // One punctuation character a token, but for "...".
      {"(a/b)", {{P, "(", 0, 1}, {W, "a", 1, 2}, {P, "/", 2, 3}, {W, "b", 3, 4}, {P, ")", 4, 5}}},
      {"Wait...", {{W, "Wait", 0, 4}, {P, "...", 4, 7}}},
      {"....", {{P, "...", 0, 3}, {P, ".", 3, 4}}},
      {"..", {{P, ".", 0, 1}, {P, ".", 1, 2}}},
      {"?!", {{P, "?", 0, 1}, {P, "!", 1, 2}}},
      // Letters and digits apart, but for a number's suffix.
      {"R2D2", {{W, "R", 0, 1}, {N, "2", 1, 2}, {W, "D", 2, 3}, {N, "2", 3, 4}}},
      {"mp3", {{W, "mp", 0, 2}, {N, "3", 2, 3}}},
      {"3D", {{N, "3", 0, 1}, {W, "D", 1, 2}}},
      {"COVID-19", {{W, "COVID", 0, 5}, {P, "-", 5, 6}, {N, "19", 6, 8}}},
      {"-5", {{P, "-", 0, 1}, {N, "5", 1, 2}}},
      {"12:30", {{N, "12", 0, 2}, {P, ":", 2, 3}, {N, "30", 3, 5}}},
      // ASCII control characters are kOther.
      {"a\x01\x7F" "b", {{W, "a", 0, 1}, {O, "\x01\x7F", 1, 3}, {W, "b", 3, 4}}},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(Tokenize, Numbers) {
  // clang-format off
  const Case cases[] = {
      {"42", {{N, "42", 0, 2}}},
      // Thousands separators before groups of exactly three digits.
      {"1,000", {{N, "1,000", 0, 5}}},
      {"1,000,000", {{N, "1,000,000", 0, 9}}},
      {"1,00", {{N, "1", 0, 1}, {P, ",", 1, 2}, {N, "00", 2, 4}}},
      {"1,0000", {{N, "1", 0, 1}, {P, ",", 1, 2}, {N, "0000", 2, 6}}},
      {"1,000,00", {{N, "1,000", 0, 5}, {P, ",", 5, 6}, {N, "00", 6, 8}}},
      {"1234,567", {{N, "1234", 0, 4}, {P, ",", 4, 5}, {N, "567", 5, 8}}},
      {"0,123", {{N, "0", 0, 1}, {P, ",", 1, 2}, {N, "123", 2, 5}}},
      {"1, 2", {{N, "1", 0, 1}, {P, ",", 1, 2}, {S, " ", 2, 3}, {N, "2", 3, 4}}},
      // A decimal part where a digit follows the point.
      {"3.14", {{N, "3.14", 0, 4}}},
      {"12,345.67", {{N, "12,345.67", 0, 9}}},
      {"3.", {{N, "3", 0, 1}, {P, ".", 1, 2}}},
      {"1.2.3", {{N, "1.2", 0, 3}, {P, ".", 3, 4}, {N, "3", 4, 5}}},
      {".5", {{P, ".", 0, 1}, {N, "5", 1, 2}}},
      // The ordinal suffix that fits the number, in any case.
      {"1st 2nd 3rd 4th",
       {{N, "1st", 0, 3},
        {S, " ", 3, 4},
        {N, "2nd", 4, 7},
        {S, " ", 7, 8},
        {N, "3rd", 8, 11},
        {S, " ", 11, 12},
        {N, "4th", 12, 15}}},
      {"11th 21st 112th",
       {{N, "11th", 0, 4},
        {S, " ", 4, 5},
        {N, "21st", 5, 9},
        {S, " ", 9, 10},
        {N, "112th", 10, 15}}},
      {"1ST", {{N, "1ST", 0, 3}}},
      {"1,000th", {{N, "1,000th", 0, 7}}},
      {"0th", {{N, "0th", 0, 3}}},
      {"2th", {{N, "2", 0, 1}, {W, "th", 1, 3}}},
      {"11st", {{N, "11", 0, 2}, {W, "st", 2, 4}}},
      {"1stly", {{N, "1", 0, 1}, {W, "stly", 1, 5}}},
      {"1st2", {{N, "1", 0, 1}, {W, "st", 1, 3}, {N, "2", 3, 4}}},
      {"01st", {{N, "01", 0, 2}, {W, "st", 2, 4}}},
      {"1.5th", {{N, "1.5", 0, 3}, {W, "th", 3, 5}}},
      // Percent.
      {"50%", {{N, "50%", 0, 3}}},
      {"3.5%", {{N, "3.5%", 0, 4}}},
      {"50 %", {{N, "50", 0, 2}, {S, " ", 2, 3}, {P, "%", 3, 4}}},
      // A currency sign directly before the digits; then no suffix.
      {"$5", {{N, "$5", 0, 2}}},
      {"$3.50", {{N, "$3.50", 0, 5}}},
      {"$1,000", {{N, "$1,000", 0, 6}}},
      {"$5%", {{N, "$5", 0, 2}, {P, "%", 2, 3}}},
      {"$1st", {{N, "$1", 0, 2}, {W, "st", 2, 4}}},
      {"$", {{P, "$", 0, 1}}},
      {"$ 5", {{P, "$", 0, 1}, {S, " ", 1, 2}, {N, "5", 2, 3}}},
      {"5$", {{N, "5", 0, 1}, {P, "$", 1, 2}}},
      {"$$5", {{P, "$", 0, 1}, {N, "$5", 1, 3}}},
      {"£10", {{N, "£10", 0, 4}}},
      {"€5", {{N, "€5", 0, 4}}},
      {"¥500", {{N, "¥500", 0, 5}}},
      {"￥500", {{N, "¥500", 0, 6}}},
      {"￡2", {{N, "£2", 0, 4}}},
      {"£", {{O, "£", 0, 2}}},
      {"￡", {{O, "￡", 0, 3}}},
      {"5€", {{N, "5", 0, 1}, {O, "€", 1, 4}}},
      {"££1", {{O, "£", 0, 2}, {N, "£1", 2, 5}}},
      // Decades: 10s to 90s, and years 1100s to 2090s.
      {"1990s", {{N, "1990s", 0, 5}}},
      {"80s", {{N, "80s", 0, 3}}},
      {"1990S.", {{N, "1990S", 0, 5}, {P, ".", 5, 6}}},
      {"1995s", {{N, "1995", 0, 4}, {W, "s", 4, 5}}},
      {"15s", {{N, "15", 0, 2}, {W, "s", 2, 3}}},
      {"2100s", {{N, "2100", 0, 4}, {W, "s", 4, 5}}},
      {"1,990s", {{N, "1,990", 0, 5}, {W, "s", 5, 6}}},
      {"80say", {{N, "80", 0, 2}, {W, "say", 2, 5}}},
      {"'80s", {{P, "'", 0, 1}, {N, "80s", 1, 4}}},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(Tokenize, Folding) {
  // clang-format off
  const Case cases[] = {
      // Latin letters without their diacritics, ligatures spelt out.
      {"café", {{W, "cafe", 0, 5}}},
      {"Zoë", {{W, "Zoe", 0, 4}}},
      {"naïve", {{W, "naive", 0, 6}}},
      {"Ångström", {{W, "Angstrom", 0, 10}}},
      {"Łódź", {{W, "Lodz", 0, 7}}},
      {"Straße", {{W, "Strasse", 0, 7}}},
      {"Æsop", {{W, "Aesop", 0, 5}}},
      {"ÆSOP", {{W, "AESOP", 0, 5}}},
      {"STRAẞE", {{W, "STRASSE", 0, 8}}},
      {"œuvre", {{W, "oeuvre", 0, 6}}},
      {"Þór", {{W, "Thor", 0, 5}}},
      {"Søren", {{W, "Soren", 0, 6}}},
      {"ĳs", {{W, "ijs", 0, 3}}},
      {"ﬁne", {{W, "fine", 0, 5}}},
      {"Phở", {{W, "Pho", 0, 5}}},
      // A combining mark (here U+0301) and the soft hyphen vanish after a
      // letter; elsewhere a mark is kOther.
      {"cafe\u0301", {{W, "cafe", 0, 6}}},
      {"co\u00ADoperate", {{W, "cooperate", 0, 11}}},
      {" \u0301", {{S, " ", 0, 1}, {O, "\u0301", 1, 3}}},
      // Typographic quotes and apostrophes.
      {"“Hi,” she said.",
       {{P, "\"", 0, 3}, {W, "Hi", 3, 5}, {P, ",", 5, 6}, {P, "\"", 6, 9}, {S, " ", 9, 10},
        {W, "she", 10, 13}, {S, " ", 13, 14}, {W, "said", 14, 18}, {P, ".", 18, 19}}},
      {"don’t", {{W, "don't", 0, 7}}},
      {"‘quoted’", {{P, "'", 0, 3}, {W, "quoted", 3, 9}, {P, "'", 9, 12}}},
      {"Hawaiʻi", {{W, "Hawai'i", 0, 8}}},
      {"«non»", {{P, "\"", 0, 2}, {W, "non", 2, 5}, {P, "\"", 5, 7}}},
      // Dashes give '-' but join no word; hyphens (here U+2010) join.
      {"well—known", {{W, "well", 0, 4}, {P, "-", 4, 7}, {W, "known", 7, 12}}},
      {"well\u2010known", {{W, "well-known", 0, 12}}},
      {"1990–1999", {{N, "1990", 0, 4}, {P, "-", 4, 7}, {N, "1999", 7, 11}}},
      {"−5", {{P, "-", 0, 3}, {N, "5", 3, 4}}},
      // The ellipsis.
      {"Wait…", {{W, "Wait", 0, 4}, {P, "...", 4, 7}}},
      {"……", {{P, "...", 0, 3}, {P, "...", 3, 6}}},
      // Spaces: no-break, thin and em, tab, ideographic.
      {"a\u00A0b", {{W, "a", 0, 1}, {S, " ", 1, 3}, {W, "b", 3, 4}}},
      {"a\u2009\u2003b", {{W, "a", 0, 1}, {S, "  ", 1, 7}, {W, "b", 7, 8}}},
      {"a\tb", {{W, "a", 0, 1}, {S, " ", 1, 2}, {W, "b", 2, 3}}},
      {"a\u3000b", {{W, "a", 0, 1}, {S, " ", 1, 4}, {W, "b", 4, 5}}},
      // Full-width and styled ASCII.
      {"Ａ１", {{W, "A", 0, 3}, {N, "1", 3, 6}}},
      {"ＡＢＣ", {{W, "ABC", 0, 9}}},
      {"１，０００", {{N, "1,000", 0, 15}}},
      {"＄５", {{N, "$5", 0, 6}}},
      {"！", {{P, "!", 0, 3}}},
      {"𝐇𝐢", {{W, "Hi", 0, 8}}},
      // Not folded.
      {"x²", {{W, "x", 0, 1}, {O, "²", 1, 3}}},
      {"Ωmega", {{O, "Ω", 0, 2}, {W, "mega", 2, 6}}},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(Tokenize, JapaneseAndEmojiPassThroughInOrder) {
  // clang-format off
  const Case cases[] = {
      {"日本語のテキスト", {{O, "日本語のテキスト", 0, 24}}},
      {"English と 日本語",
       {{W, "English", 0, 7},
        {S, " ", 7, 8},
        {O, "と", 8, 11},
        {S, " ", 11, 12},
        {O, "日本語", 12, 21}}},
      {"「Hello」、。", {{O, "「", 0, 3}, {W, "Hello", 3, 8}, {O, "」、。", 8, 17}}},
      {"東京タワーは333m", {{O, "東京タワーは", 0, 18}, {N, "333", 18, 21}, {W, "m", 21, 22}}},
      {"価格¥500です", {{O, "価格", 0, 6}, {N, "¥500", 6, 11}, {O, "です", 11, 17}}},
      {"Hi 👋🏽!", {{W, "Hi", 0, 2}, {S, " ", 2, 3}, {O, "👋🏽", 3, 11}, {P, "!", 11, 12}}},
      // A family: three emoji joined by U+200D.
      {"👨‍👩‍👧", {{O, "👨‍👩‍👧", 0, 18}}},
      // A keycap: the digit, U+FE0F and U+20E3.
      {"1\uFE0F\u20E3", {{N, "1", 0, 1}, {O, "\uFE0F\u20E3", 1, 7}}},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(Tokenize, InvalidBytesStandAsReplacementCharacters) {
  const std::string fffd(kFFFD);
  // clang-format off
  const Case cases[] = {
      // A stray continuation byte at the start, a bad lead in the middle,
      // a lead byte alone at the end.
      {"\x80" "abc", {{O, fffd, 0, 1}, {W, "abc", 1, 4}}, {0}},
      {"ab\xFF" "cd", {{W, "ab", 0, 2}, {O, fffd, 2, 3}, {W, "cd", 3, 5}}, {2}},
      {"abc\xC3", {{W, "abc", 0, 3}, {O, fffd, 3, 4}}, {3}},
      // Truncated sequences: each byte on its own.
      {"\xE2\x82", {{O, fffd + fffd, 0, 2}}, {0, 1}},
      {"\xE2\x82x", {{O, fffd + fffd, 0, 2}, {W, "x", 2, 3}}, {0, 1}},
      {"\xF0\x9F\x98 ", {{O, fffd + fffd + fffd, 0, 3}, {S, " ", 3, 4}}, {0, 1, 2}},
      // Overlong forms of '/'.
      {"\xC0\xAF", {{O, fffd + fffd, 0, 2}}, {0, 1}},
      {"\xE0\x80\xAF", {{O, fffd + fffd + fffd, 0, 3}}, {0, 1, 2}},
      // A surrogate, U+D800.
      {"\xED\xA0\x80", {{O, fffd + fffd + fffd, 0, 3}}, {0, 1, 2}},
      // Above U+10FFFF.
      {"\xF4\x90\x80\x80", {{O, fffd + fffd + fffd + fffd, 0, 4}}, {0, 1, 2, 3}},
      {"\xF5\x80", {{O, fffd + fffd, 0, 2}}, {0, 1}},
      // Inside other text, and after a letter that is well formed.
      {"日\x80本", {{O, "日" + fffd + "本", 0, 7}}, {3}},
      {"a\xC3\xA9\xA9", {{W, "ae", 0, 3}, {O, fffd, 3, 4}}, {3}},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(Tokenize, TheHeadersExample) {
  // clang-format off
  check({"Don’t panic—42 café…",
         {{W, "Don't", 0, 7}, {S, " ", 7, 8}, {W, "panic", 8, 13}, {P, "-", 13, 16},
          {N, "42", 16, 18}, {S, " ", 18, 19}, {W, "cafe", 19, 24}, {P, "...", 24, 27}}});
  // clang-format on
}

// A long run of one thing is one token, however long.
TEST(Tokenize, LongRunsAreOneToken) {
  constexpr std::size_t kLength = 1 << 20;
  struct Run {
    std::string unit;
    TokenKind kind;
  };
  const Run runs[] = {
      {"a", W}, {"a'", W}, {"1", N}, {" ", S}, {"\xE3\x81\x82", O}, {"\xFF", O},
  };
  for (const Run& run : runs) {
    std::string text;
    while (text.size() < kLength) text += run.unit;
    if (run.unit == "a'") text += 'a';
    const Tokens tokens = tokenize(text);
    ASSERT_EQ(tokens.tokens.size(), 1u) << run.unit;
    EXPECT_EQ(tokens.tokens[0].kind, run.kind) << run.unit;
    EXPECT_EQ(tokens.tokens[0].end, text.size()) << run.unit;
  }
  std::string groups = "1";
  while (groups.size() < kLength) groups += ",000";
  const Tokens tokens = tokenize(groups);
  ASSERT_EQ(tokens.tokens.size(), 1u);
  EXPECT_EQ(tokens.text, groups);
}

}  // namespace
}  // namespace romify::text
