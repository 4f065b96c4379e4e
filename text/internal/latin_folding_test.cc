#include "text/internal/latin_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace romify::text::internal {
namespace {

std::string hex(char32_t c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "U+";
  for (int shift = c > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  return out;
}

bool all_letters(std::string_view text) {
  for (const char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return !text.empty();
}

bool is_punctuation(char c) {
  return c > ' ' && c < 0x7F && !all_letters(std::string_view(&c, 1)) && !(c >= '0' && c <= '9');
}

// Every code point that folds gives printable ASCII of one kind: letters,
// one digit, one punctuation character, "..." or a space; a dash gives
// '-', a mark and an unfolded code point nothing.
TEST(LatinFolding, EveryFoldIsPrintableAsciiOfOneKind) {
  int folded = 0;
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const FoldEntry& entry = fold_code_point(c);
    const std::string_view text = fold_text(entry);
    ASSERT_LE(entry.length, 3) << hex(c);
    switch (entry.kind) {
      case FoldKind::kNone:
      case FoldKind::kMark:
        EXPECT_EQ(text, "") << hex(c);
        break;
      case FoldKind::kDash:
        EXPECT_EQ(text, "-") << hex(c);
        break;
      case FoldKind::kText:
        ++folded;
        for (const char ch : text) EXPECT_TRUE(ch >= ' ' && ch < 0x7F) << hex(c);
        EXPECT_TRUE(all_letters(text) || text == "..." ||
                    (text.size() == 1 && (text[0] == ' ' || (text[0] >= '0' && text[0] <= '9') ||
                                          is_punctuation(text[0]))))
            << hex(c) << " gives \"" << text << '"';
        break;
    }
  }
  EXPECT_GT(folded, 1000);
}

struct Case {
  char32_t code_point;
  FoldKind kind;
  std::string_view text;
};

// Entries written from the lines of UnicodeData.txt quoted beside them
// (code point; name; category; class; bidi; decomposition), and from the
// generator's own tables for the letters it supplies.
TEST(LatinFolding, EntriesAsUnicodeDataGivesThem) {
  // clang-format off
  const Case cases[] = {
      // 00E9;LATIN SMALL LETTER E WITH ACUTE;Ll;0;L;0065 0301
      {0x00E9, FoldKind::kText, "e"},
      // 1EC7;LATIN SMALL LETTER E WITH CIRCUMFLEX AND DOT BELOW;Ll;0;L;1EB9 0302
      // 1EB9;LATIN SMALL LETTER E WITH DOT BELOW;Ll;0;L;0065 0323
      {0x1EC7, FoldKind::kText, "e"},
      // 212B;ANGSTROM SIGN;Lu;0;L;00C5 and 00C5;...A WITH RING ABOVE;Lu;0;L;0041 030A
      {0x212B, FoldKind::kText, "A"},
      // 01C4;LATIN CAPITAL LETTER DZ WITH CARON;Lu;0;L;<compat> 0044 017D
      {0x01C4, FoldKind::kText, "DZ"},
      // 0133;LATIN SMALL LIGATURE IJ;Ll;0;L;<compat> 0069 006A
      {0x0133, FoldKind::kText, "ij"},
      // 017F;LATIN SMALL LETTER LONG S;Ll;0;L;<compat> 0073
      {0x017F, FoldKind::kText, "s"},
      // FB03;LATIN SMALL LIGATURE FFI;Ll;0;L;<compat> 0066 0066 0069
      {0xFB03, FoldKind::kText, "ffi"},
      // FF21;FULLWIDTH LATIN CAPITAL LETTER A;Lu;0;L;<wide> 0041
      {0xFF21, FoldKind::kText, "A"},
      // FF10;FULLWIDTH DIGIT ZERO;Nd;0;EN;<wide> 0030
      {0xFF10, FoldKind::kText, "0"},
      // 1D400;MATHEMATICAL BOLD CAPITAL A;Lu;0;L;<font> 0041
      {0x1D400, FoldKind::kText, "A"},
      // 00A0;NO-BREAK SPACE;Zs;0;CS;<noBreak> 0020
      {0x00A0, FoldKind::kText, " "},
      // 3000;IDEOGRAPHIC SPACE;Zs;0;WS;<wide> 0020
      {0x3000, FoldKind::kText, " "},
      // 037E;GREEK QUESTION MARK;Po;0;ON;003B
      {0x037E, FoldKind::kText, ";"},
      // 0301;COMBINING ACUTE ACCENT;Mn;230;NSM;
      {0x0301, FoldKind::kMark, ""},
      // 2260;NOT EQUAL TO;Sm;0;ON;003D 0338: without its mark it would be '='
      {0x2260, FoldKind::kNone, ""},
      // 00B2;SUPERSCRIPT TWO;No;0;EN;<super> 0032
      {0x00B2, FoldKind::kNone, ""},
      // 00BD;VULGAR FRACTION ONE HALF;No;0;ON;<fraction> 0031 2044 0032
      {0x00BD, FoldKind::kNone, ""},
      // 2024;ONE DOT LEADER;Po;0;ON;<compat> 002E: punctuation folds by <wide> alone
      {0x2024, FoldKind::kNone, ""},
      // FF76;HALFWIDTH KATAKANA LETTER KA;Lo;0;L;<narrow> 30AB
      {0xFF76, FoldKind::kNone, ""},
      // 03B1;GREEK SMALL LETTER ALPHA;Ll;0;L;
      {0x03B1, FoldKind::kNone, ""},
      // 1F600;GRINNING FACE;So;0;ON;
      {0x1F600, FoldKind::kNone, ""},
      // The generator's tables: letters, quotes, hyphens and dashes.
      {0x00E6, FoldKind::kText, "ae"},
      {0x00DF, FoldKind::kText, "ss"},
      {0x00FE, FoldKind::kText, "th"},
      {0x0142, FoldKind::kText, "l"},
      {0x2019, FoldKind::kText, "'"},
      {0x201C, FoldKind::kText, "\""},
      {0x2010, FoldKind::kText, "-"},
      {0x2014, FoldKind::kDash, "-"},
      {0x2026, FoldKind::kText, "..."},
      {0x00AD, FoldKind::kMark, ""},
      {0x2139, FoldKind::kNone, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const FoldEntry& entry = fold_code_point(c.code_point);
    EXPECT_EQ(entry.kind, c.kind) << hex(c.code_point);
    EXPECT_EQ(fold_text(entry), c.text) << hex(c.code_point);
  }
}

}  // namespace
}  // namespace romify::text::internal
