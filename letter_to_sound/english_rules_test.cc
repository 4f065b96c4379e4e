#include "letter_to_sound/english_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "test_support/alphabets.h"

namespace romify {
namespace {

// The list sizes, the terminators and the letter lists' shape are checked
// when the table is compiled; these tests look at the texts.

TEST(EnglishRules, DefaultRuleOfEachLetter) {
  const char* const outputs[] = {"&",  "b", "k",  "d", "e", "f",  "g", "",  "I",
                                 "dZ", "k", "l",  "m", "n", "0",  "p", "k", "r",
                                 "s",  "t", "ju", "v", "w", "ks", "I", "z"};
  for (std::size_t list = 1; list < kRuleListCount; ++list) {
    const Rule& last = rule_lists[list][rule_count(rule_lists[list]) - 1];
    EXPECT_STREQ(last.output, outputs[list - 1]) << "list " << char('@' + list);
  }
}

// Only the symbols that the matcher knows, so that no rule can write a
// pattern message; the space and the apostrophe only at the far end of a
// left pattern, the percent sign only at the end of a right one.
TEST(EnglishRules, PatternsUseKnownSymbols) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    for (const Rule* rule = rule_lists[list]; rule->match != nullptr; ++rule) {
      const std::string_view left = rule->left;
      const std::string_view right = rule->right;
      const std::string where = std::string("rule for \"") + rule->match + '"';
      EXPECT_EQ(left.find_first_not_of(std::string(kLetters) + " '#:^.+"), left.npos) << where;
      EXPECT_EQ(left.find_first_of(" '", 1), left.npos) << where;
      EXPECT_EQ(right.find_first_not_of(std::string(kLetters) + " '#:^+%"), right.npos) << where;
      EXPECT_TRUE(right.find('%') == right.npos || right.find('%') == right.size() - 1) << where;
    }
  }
}

TEST(EnglishRules, OutputsArePhonemes) {
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    for (const Rule* rule = rule_lists[list]; rule->match != nullptr; ++rule) {
      EXPECT_EQ(std::string_view(rule->output).find_first_not_of(test_support::kPhonemeAlphabet),
                std::string_view::npos)
          << "rule for \"" << rule->match << '"';
    }
  }
}

}  // namespace
}  // namespace romify
