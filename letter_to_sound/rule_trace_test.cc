#include "letter_to_sound/rule_trace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/rule_matcher.h"
#include "test_support/word_list.h"

namespace romify {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The steps cover the text from its start to its end without gap or overlap,
// each names its rule by list and place, and the last is the trailing word
// boundary, the space rule on no byte of the text. Their outputs, joined,
// are the phonemes.
void expect_trace_of(const std::string& text) {
  CaptureStderr();
  const std::string phonemes = english_to_phonemes(text);
  GetCapturedStderr();
  const std::vector<RuleStep> steps = trace_rules(text);
  ASSERT_FALSE(steps.empty());
  std::string outputs;
  std::size_t next = 0;
  for (const RuleStep& step : steps) {
    ASSERT_EQ(step.begin, next) << "text: " << text;
    if (step.rule == nullptr) {
      ASSERT_EQ(step.end, step.begin + 1) << "text: " << text;
      ASSERT_EQ(step.place, 0u);
    } else {
      // Only the trailing word boundary consumes no byte of the text.
      if (step.end == step.begin) {
        ASSERT_EQ(&step, &steps.back()) << "text: " << text;
      }
      ASSERT_EQ(step.rule, &rule_lists[step.list][step.place]) << "text: " << text;
      outputs += step.rule->output;
    }
    next = step.end;
  }
  const RuleStep& last = steps.back();
  EXPECT_EQ(last.begin, text.size());
  EXPECT_EQ(last.end, text.size());
  EXPECT_EQ(last.rule, &rule_lists[0][0]);
  EXPECT_EQ(outputs, phonemes) << "text: " << text;
}

TEST(TraceRules, Example) {
  // "hoped" padded is " HOPED ": each rule as it fires, then the trailing pad.
  const std::vector<RuleStep> steps = trace_rules("hoped");
  struct Step {
    std::size_t begin, end;
    const char *left, *match, *right, *output;
  };
  const Step expected[] = {
      {0, 1, "", "H", "#", "h"},   {1, 2, "", "O", "^%", "@U"},   {2, 3, "", "P", "", "p"},
      {3, 4, "#:", "E", "D ", ""}, {4, 5, "#:^E", "D", " ", "t"}, {5, 5, "", " ", "", " "},
  };
  ASSERT_EQ(steps.size(), std::size(expected));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const RuleStep& step = steps[i];
    const Step& want = expected[i];
    EXPECT_EQ(step.begin, want.begin) << i;
    EXPECT_EQ(step.end, want.end) << i;
    ASSERT_NE(step.rule, nullptr) << i;
    EXPECT_STREQ(step.rule->left, want.left) << i;
    EXPECT_STREQ(step.rule->match, want.match) << i;
    EXPECT_STREQ(step.rule->right, want.right) << i;
    EXPECT_STREQ(step.rule->output, want.output) << i;
  }
}

TEST(TraceRules, SkippedBytesAndTheTrailingStep) {
  const std::string text("a1\0b\xE9", 5);
  const std::vector<RuleStep> steps = trace_rules(text);
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[1].rule, nullptr);
  EXPECT_EQ(steps[1].begin, 1u);
  EXPECT_EQ(steps[2].rule, nullptr);
  EXPECT_EQ(steps[2].begin, 2u);
  EXPECT_EQ(steps[4].rule, nullptr);
  EXPECT_EQ(steps[4].begin, 4u);
  expect_trace_of(text);
  expect_trace_of("");
}

TEST(TraceRules, WritesNothing) {
  CaptureStderr();
  trace_rules(std::string("R2D2 \"caf\xC3\xA9\"\0", 13));
  EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(TraceRules, AgreesWithThePhonemesOfTheWordList) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty()) << "no words in " << test_support::kWordListPath;
  for (const std::string& word : words) {
    expect_trace_of(word);
    if (HasFatalFailure()) return;
  }
}

// Texts over every byte value, NUL included, long and short, where the
// skipped bytes and long matches meet.
TEST(TraceRules, AgreesWithThePhonemesOfRandomTexts) {
  std::mt19937 random(20261223);
  const std::string letters = "AEIOUYaeiouybcdfghklmnprstvwxz '-,.!?";
  for (int i = 0; i < 5000; ++i) {
    std::string text(random() % (i % 100 == 0 ? 400 : 16), ' ');
    for (char& c : text) {
      c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                            : letters[random() % letters.size()];
    }
    expect_trace_of(text);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace romify
