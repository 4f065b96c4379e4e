#include "reading/loanword_table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace romify::reading {
namespace {

// Entries of the table, found in any case; words near them, not.
TEST(FindLoanword, EntriesAndNearMisses) {
  struct Case {
    std::string_view word;
    std::string_view katakana;  // empty: not in the table
  };
  const Case cases[] = {
      {"allergy", "アレルギー"},  // the first entry
      {"zero", "ゼロ"},           // the last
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

}  // namespace
}  // namespace romify::reading
