#include "loanword/token_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace romify::loanword {
namespace {

// How many tokens of a text, from its first, each run takes; 0 for none.
TEST(TokenRuns, VersionsAndCodes) {
  struct Case {
    const char* text;
    std::size_t version;
    std::size_t spelled;
  };
  const Case cases[] = {
      {"v2.27 and", 2, 0},    // v, 2.27
      {"V3", 2, 0},           // v and a number
      {"2.28.0.", 3, 0},      // 2.28 . 0, not the last full stop
      {"1.2.3.4", 3, 0},      // 1.2 . 3.4
      {"3.14", 0, 0},         // a decimal number
      {"2.28,000", 0, 0},     // no version of a number with a comma
      {"v 2", 0, 0},          // a v apart
      {"3f2a9c1", 0, 7},      // 3 f 2 a 9 c 1
      {"A12-B rest", 0, 4},   // A 12 - B
      {"1st2nd", 0, 3},       // 1 st 2nd
      {"R2D2", 0, 4},         //
      {"mp3", 0, 0},          // one change
      {"x86-64", 0, 0},       // one change
      {"3deadbeef1", 0, 3},   // hexadecimal letters
      {"iPhone15Pro", 0, 0},  // more than three letters
      {"A1-", 0, 0},          // a hyphen ends no code
      {"a1b's", 0, 0},        // an apostrophe
  };
  for (const Case& c : cases) {
    const text::Tokens tokens = text::tokenize(c.text);
    EXPECT_EQ(version_run(tokens, 0), c.version) << c.text;
    EXPECT_EQ(spelled_run(tokens, 0), c.spelled) << c.text;
  }
}

// A name only where it stands alone: no letter or digit before it, no
// letter, + or # after it.
TEST(TokenRuns, CodeNames) {
  struct Case {
    const char* text;
    std::size_t at;
    const char* katakana;  // or null
  };
  const Case cases[] = {
      {"C++", 0, "シープラスプラス"},
      {"in C#.", 3, "シーシャープ"},
      {".NET", 0, "ドットネット"},
      {"C++17", 0, "シープラスプラス"},
      {"F#", 0, "エフシャープ"},
      {"ABC++", 2, nullptr},
      {"C+++", 0, nullptr},
      {"C#m", 0, nullptr},
      {"C", 0, nullptr},
      {"x.NET", 1, nullptr},
  };
  for (const Case& c : cases) {
    const CodeName* name = find_code_name(c.text, c.at);
    if (c.katakana == nullptr) {
      EXPECT_EQ(name, nullptr) << c.text;
    } else {
      ASSERT_NE(name, nullptr) << c.text;
      EXPECT_EQ(name->katakana, c.katakana) << c.text;
    }
  }
}

TEST(TokenRuns, AddressMarks) {
  EXPECT_EQ(address_mark_name('.'), "ドット");
  EXPECT_EQ(address_mark_name('/'), "スラッシュ");
  EXPECT_EQ(address_mark_name(':'), "コロン");
  EXPECT_EQ(address_mark_name('@'), "アットマーク");
  EXPECT_EQ(address_mark_name('-'), "ハイフン");
  EXPECT_EQ(address_mark_name('_'), "アンダースコア");
  EXPECT_EQ(address_mark_name('a'), "");
  EXPECT_EQ(address_mark_name(' '), "");
}

}  // namespace
}  // namespace romify::loanword
