#include "romaji/syllable_trace.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "romaji/syllable_mapping.h"
#include "romaji/syllable_table.h"

namespace romify {
namespace {

// The syllables of the steps, with one space for each step without a row.
std::string syllables_of(const std::vector<SyllableStep>& steps) {
  std::string syllables;
  for (const SyllableStep& step : steps) {
    syllables += step.row != nullptr ? step.row->syllable : " ";
  }
  return syllables;
}

// The steps cover the phonemes in order, each at least one byte, and a row's
// step consumes just that row's phonemes.
void expect_steps_cover(std::string_view phonemes, const std::vector<SyllableStep>& steps) {
  std::size_t position = 0;
  for (const SyllableStep& step : steps) {
    ASSERT_EQ(step.begin, position) << phonemes;
    ASSERT_LT(step.begin, step.end) << phonemes;
    if (step.row != nullptr) {
      ASSERT_EQ(phonemes.substr(step.begin, step.end - step.begin), step.row->phonemes) << phonemes;
    } else {
      ASSERT_EQ(step.end, step.begin + 1) << phonemes;
    }
    position = step.end;
  }
  ASSERT_EQ(position, phonemes.size()) << phonemes;
}

void expect_trace_agrees(std::string_view phonemes) {
  const std::vector<SyllableStep> steps = trace_syllables(phonemes);
  expect_steps_cover(phonemes, steps);
  ASSERT_EQ(syllables_of(steps), phonemes_to_syllables(phonemes)) << phonemes;
}

std::size_t row_number(const SyllableRow* row) {
  return row != nullptr ? static_cast<std::size_t>(row - syllable_table.data()) + 1 : 0;
}

TEST(TraceSyllables, Examples) {
  struct Step {
    std::size_t begin;
    std::size_t end;
    std::size_t row;  // from 1, as the table counts; 0 for none
  };
  struct Case {
    std::string phonemes;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"", {}},
      {" ", {{0, 1, 0}}},
      {"S@U", {{0, 2, 47}, {2, 3, 23}}},
      {"k&t  d0g ",
       {{0, 2, 36},
        {2, 3, 52},
        {3, 4, 0},
        {4, 5, 0},
        {5, 6, 29},
        {6, 7, 20},
        {7, 8, 33},
        {8, 9, 0}}},
      {"dZeI", {{0, 3, 27}, {3, 4, 17}}},
      {"x@", {{0, 1, 0}, {1, 2, 2}}},
      {std::string("d\0", 2), {{0, 1, 29}, {1, 2, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<SyllableStep> steps = trace_syllables(c.phonemes);
    ASSERT_EQ(steps.size(), c.steps.size()) << c.phonemes;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].begin, c.steps[i].begin) << c.phonemes << ", step " << i;
      EXPECT_EQ(steps[i].end, c.steps[i].end) << c.phonemes << ", step " << i;
      EXPECT_EQ(row_number(steps[i].row), c.steps[i].row) << c.phonemes << ", step " << i;
    }
  }
}

// A row's phonemes alone are one step of that row: no row before it is a
// prefix of them.
TEST(TraceSyllables, EachRowAlone) {
  for (const SyllableRow& row : syllable_table) {
    const std::vector<SyllableStep> steps = trace_syllables(row.phonemes);
    ASSERT_EQ(steps.size(), 1u) << row.phonemes;
    EXPECT_EQ(steps[0].row, &row) << row.phonemes;
    EXPECT_EQ(steps[0].end, std::string_view(row.phonemes).size()) << row.phonemes;
  }
}

TEST(TraceSyllables, AgreesWithTheMapping) {
  // Every string of up to three characters over the phonemes of the table,
  // the space and a byte that begins no row.
  std::string alphabet = " x";
  for (const SyllableRow& row : syllable_table) {
    for (const char c : std::string_view(row.phonemes)) {
      if (alphabet.find(c) == std::string::npos) alphabet += c;
    }
  }
  std::vector<std::string> inputs = {""};
  for (std::size_t begin = 0, length = 0; length < 3; ++length) {
    const std::size_t end = inputs.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const char c : alphabet) inputs.push_back(inputs[i] + c);
    }
    begin = end;
  }
  // And longer ones at random.
  std::mt19937 random(20261223);
  for (int i = 0; i < 200; ++i) {
    std::string phonemes(random() % 300, ' ');
    for (char& c : phonemes) c = alphabet[random() % alphabet.size()];
    inputs.push_back(phonemes);
  }
  for (const std::string& phonemes : inputs) expect_trace_agrees(phonemes);
}

}  // namespace
}  // namespace romify
