#include "lexicon/loanword_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace romify::lexicon {
namespace {

// Entries of the table, found in any case; words near them, not.
TEST(FindLoanword, EntriesAndNearMisses) {
  struct Case {
    std::string_view word;
    std::string_view katakana;  // empty: not in the table
  };
  const Case cases[] = {
      {"acetone", "アセトン"},     // the first entry
      {"zurich", "チューリッヒ"},  // the last
      {"allergy", "アレルギー"},
      {"coffee", "コーヒー"},
      {"Coffee", "コーヒー"},
      {"COFFEE", "コーヒー"},
      {"wi-fi", "ワイファイ"},
      {"iPhone", "アイフォーン"},
      {"coffe", ""},
      {"coffees", ""},
      {"toffee", ""},
      {"coffey", ""},
      {"zer", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(find_loanword(c.word), c.katakana) << c.word;
}

// Entries of each kind that the table holds, with the katakana Japanese
// writes for them.
TEST(FindLoanword, EntriesOfEachKind) {
  struct Case {
    std::string_view word;
    std::string_view katakana;
  };
  const Case cases[] = {
      // Old borrowings through Dutch, German and Portuguese.
      {"beer", "ビール"},
      {"button", "ボタン"},
      {"cabbage", "キャベツ"},
      {"energy", "エネルギー"},
      {"morphine", "モルヒネ"},
      {"pump", "ポンプ"},
      {"sodium", "ナトリウム"},
      // Shortened forms.
      {"apartment", "アパート"},
      {"building", "ビル"},
      {"handkerchief", "ハンカチ"},
      {"television", "テレビ"},
      // Places and people as Japanese knows them.
      {"germany", "ドイツ"},
      {"greece", "ギリシャ"},
      {"holland", "オランダ"},
      {"vienna", "ウィーン"},
      {"mozart", "モーツァルト"},
      // Words read by their letters, in part or whole.
      {"ipad", "アイパッド"},
      {"sos", "エスオーエス"},
      {"ufo", "ユーフォー"},
      {"xbox", "エックスボックス"},
      // Words that Japanese keeps as it first heard them, and its own.
      {"shirt", "シャツ"},
      {"stew", "シチュー"},
      {"sweater", "セーター"},
      {"karaoke", "カラオケ"},
  };
  for (const Case& c : cases) EXPECT_EQ(find_loanword(c.word), c.katakana) << c.word;
}

// Every entry is found, as it is spelled and in capitals.
TEST(FindLoanword, EveryEntry) {
  ASSERT_GT(loanword_table().size(), 500u);
  for (const Loanword& entry : loanword_table()) {
    EXPECT_EQ(find_loanword(entry.spelling), entry.katakana) << entry.spelling;
    std::string upper(entry.spelling);
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    EXPECT_EQ(find_loanword(upper), entry.katakana) << upper;
  }
}

}  // namespace
}  // namespace romify::lexicon
