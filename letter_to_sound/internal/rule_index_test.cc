#include "letter_to_sound/internal/rule_index.h"

#include <gtest/gtest.h>

#include <array>

#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/internal/rule_index_builder.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule.h"

namespace romify {
namespace {

// The index of the English rules with `rules` in place of list `list`.
RuleIndex index_with_list(std::size_t list, const Rule* rules) {
  std::array<const Rule*, kRuleListCount> lists = rule_lists;
  lists[list] = rules;
  return build_rule_index(lists);
}

RuleMask mask_of(RulePlaces places) {
  RuleMask mask = 0;
  for (const std::size_t place : places) mask |= RuleMask{1} << place;
  return mask;
}

// The index keeps a rule whose left pattern may report a bad symbol, even
// where its right pattern cannot fit, so that the message is still written.
TEST(RuleIndex, KeepsRulesWhosePatternsMayReport) {
  constexpr Rule kRules[] = {
      {"1", "B", "A", "x"},
      {"", "B", "1", "y"},
      {"", "B", "", "b"},
      {"", nullptr, "", ""},
  };
  const RuleIndex index = index_with_list(rule_list_index('B'), kRules);
  const PaddedText padded("CBD");
  EXPECT_EQ(mask_of(index.candidates(padded, 2)), RuleMask{0b111});
}

// A rule that begins with a byte of another list can never fit; it must not
// stand, under its own number, among the rules of that other list.
TEST(RuleIndex, IgnoresRulesThatBeginOutsideTheirList) {
  constexpr Rule kNonLetterRules[] = {
      {"", "B", "", "x"},
      {"", " ", "", " "},
      {"", nullptr, "", ""},
  };
  const RuleIndex index = index_with_list(0, kNonLetterRules);
  const PaddedText padded("CBD");
  EXPECT_EQ(mask_of(index.candidates(padded, 2)),
            mask_of(english_rule_index.candidates(padded, 2)));
  EXPECT_EQ(mask_of(index.candidates(padded, 4)), RuleMask{0b10});  // the trailing pad
}

}  // namespace
}  // namespace romify
