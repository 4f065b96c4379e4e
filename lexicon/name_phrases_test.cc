#include "lexicon/name_phrases.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace romify::lexicon {
namespace {

// Names of two words or more, found in any case; near misses, not.
TEST(NamePhrases, NamesAndNearMisses) {
  struct Case {
    std::string_view words;
    std::string_view katakana;  // empty: not in the table
  };
  const Case cases[] = {
      {"San Francisco", "サンフランシスコ"},
      {"san francisco", "サンフランシスコ"},
      {"SAN FRANCISCO", "サンフランシスコ"},
      {"Las Vegas", "ラスベガス"},
      {"Ivory Coast", "コートジボワール"},
      {"Trinidad and Tobago", "トリニダード・トバゴ"},
      {"Leonardo da Vinci", "レオナルド・ダ・ビンチ"},
      {"Star Wars", "スター・ウォーズ"},
      {"Abu Dhabi", "アブダビ"},  // the first row
      {"Winston Churchill", "ウィンストン・チャーチル"},
      {"San", ""},
      {"San Francisc", ""},
      {"San Franciscos", ""},
      {"San  Francisco", ""},
      {"San-Francisco", ""},
      {"Francisco", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const Loanword* entry = find_name_phrase(c.words);
    EXPECT_EQ(entry == nullptr ? std::string_view() : entry->katakana, c.katakana) << c.words;
  }
}

// Each row is found by its spelling, and has a name's kind.
TEST(NamePhrases, EveryRow) {
  ASSERT_GT(name_phrases().size(), 40U);
  for (const Loanword& entry : name_phrases()) {
    EXPECT_EQ(find_name_phrase(entry.spelling), &entry) << entry.spelling;
    EXPECT_TRUE(entry.kind == LoanwordKind::kPlace || entry.kind == LoanwordKind::kPerson ||
                entry.kind == LoanwordKind::kBrand)
        << entry.spelling;
  }
}

}  // namespace
}  // namespace romify::lexicon
