#include "letter_to_sound/rule_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule.h"

namespace romify {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// A rule list with patterns that hold a symbol that means nothing.
constexpr Rule kBadLeftRules[] = {
    {"1", "B", "", "x"},
    {"", "B", "", "b"},
    {"", nullptr, "", ""},
};
constexpr Rule kBadRightRules[] = {
    {"", "B", "1", "x"},
    {"", "B", "", "b"},
    {"", nullptr, "", ""},
};

TEST(FittingEnd, ReportsBadPatternSymbols) {
  struct Case {
    const Rule* list;
    std::string message;
  };
  const Case cases[] = {
      {kBadLeftRules, "Bad char in left rule: '1'\n"},
      {kBadRightRules, "Bad char in right rule:'1'\n"},
  };
  for (const Case& c : cases) {
    const PaddedText padded("abba");
    CaptureStderr();
    for (std::size_t position : {2, 3}) {
      EXPECT_EQ(fitting_end(c.list[0], padded, position), 0u);
      EXPECT_EQ(fitting_end(c.list[1], padded, position), position + 1);
    }
    EXPECT_EQ(GetCapturedStderr(), c.message + c.message);
  }
}

// The left pattern is tested only when the match text stands at the
// position, and the right one only when the left one fits.
TEST(FittingEnd, TestsPatternsInOrder) {
  constexpr Rule kBadBoth = {"1", "B", "1", "x"};
  constexpr Rule kFailingLeft = {"A", "B", "1", "x"};
  const PaddedText padded("ab");
  CaptureStderr();
  EXPECT_EQ(fitting_end(kBadBoth, padded, 1), 0u);  // no B at A
  EXPECT_EQ(GetCapturedStderr(), "");
  CaptureStderr();
  EXPECT_EQ(fitting_end(kBadBoth, padded, 2), 0u);
  EXPECT_EQ(GetCapturedStderr(), "Bad char in left rule: '1'\n");
  CaptureStderr();
  EXPECT_EQ(fitting_end(kFailingLeft, padded, 2), 0u);  // A fits; the 1 then reports
  EXPECT_EQ(GetCapturedStderr(), "Bad char in right rule:'1'\n");
}

// A match text is compared whole, up to its last byte.
TEST(FittingEnd, ComparesTheWholeMatchText) {
  constexpr Rule kLong = {"", "THROUGH", "", "Tru"};
  for (const char* text : {"THROUGH", "THROUGHOUT", "THROUGX", "THROUG", "THROUGHT"}) {
    const PaddedText padded(text);
    const bool fits = std::string_view(text).starts_with("THROUGH");
    EXPECT_EQ(fitting_end(kLong, padded, 1), fits ? 8u : 0u) << text;
  }
}

}  // namespace
}  // namespace romify
