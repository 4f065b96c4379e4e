#include "pipeline/line_conversion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "letter_to_sound/rule_trace.h"
#include "pipeline/convert.h"
#include "test_support/table_inputs.h"

namespace romify {
namespace {

using namespace std::string_literals;
using Stage = LineConversion::Stage;

struct Stages {
  std::string syllables;
  std::string romaji;
  std::string katakana;
};

// The stages from `first` to `last`, their pieces each checked: none
// empty, none beginning inside a character, each stage whole before the
// next.
Stages stages_of(const LineConversion& line, Stage first, Stage last, KatakanaOptions options,
                 std::size_t slice) {
  Stages stages;
  Stage seen = first;
  auto write = [&](Stage stage, std::string_view piece) {
    EXPECT_FALSE(piece.empty());
    EXPECT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << "a piece cuts a kana";
    EXPECT_TRUE(first <= stage && stage <= last && seen <= stage) << "stages in order";
    seen = stage;
    std::string* const all[] = {&stages.syllables, &stages.romaji, &stages.katakana};
    *all[static_cast<int>(stage)] += piece;
    return true;
  };
  EXPECT_TRUE(line.write_stages(first, last, options, write, slice));
  return stages;
}

void collect_skipped(void* context, SkippedByte byte) {
  static_cast<std::vector<SkippedByte>*>(context)->push_back(byte);
}

void collect_step(void* context, const RuleStep& step) {
  static_cast<std::vector<RuleStep>*>(context)->push_back(step);
}

// Texts whose later stages are long, or hold a long run of one letter, or
// long runs of spaces: the slices of the phonemes, and the windows of the
// later stages, end in every way.
std::vector<std::string> long_texts() {
  std::vector<std::string> texts = {
      std::string(3000, 'b'),
      std::string(2000, 'x') + "  ",
      std::string(5000, 'a'),
      std::string(700, 'k') + "a" + std::string(700, 't') + "ch",
      "a" + std::string(3000, ' ') + "b" + std::string(3000, ' '),
      std::string(2000, '7'),
  };
  std::string cats;
  for (int i = 0; i < 1500; ++i) cats += "cat, ";
  texts.push_back(cats);
  // Pieces that the later stages look past: doubled consonants, tch and hf,
  // nn, spaces, punctuation and skipped bytes, at random.
  const std::string pieces[] = {"tch",  "hf", "nn", "n",  " ",  "  ", "cat", "egg", "x",  "box",
                                "view", "2",  "!",  "ye", "sh", "uh", "mm",  "-",   "bb", "e"};
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 2000) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  return texts;
}

// Every stage of every text, whatever the slice, is convert()'s; so are the
// skipped bytes, handed out as found, and the trace is trace_rules()'.
TEST(LineConversion, AsConvert) {
  std::vector<std::string> texts = test_support::texts_around_match_texts();
  for (std::string& text : test_support::texts_with_long_runs()) texts.push_back(std::move(text));
  for (std::string& text : long_texts()) texts.push_back(std::move(text));
  texts.push_back("");
  texts.push_back("R2-D2 \0\xC3\xA9!"s);
  for (const std::string& text : texts) {
    std::vector<SkippedByte> skipped;
    const LineConversion line(text, &skipped, collect_skipped);
    const Conversion expected = convert(text);
    EXPECT_EQ(line.phonemes(), expected.phonemes) << text;
    ASSERT_EQ(skipped.size(), expected.skipped.size()) << text;
    EXPECT_EQ(line.skipped_count(), expected.skipped.size()) << text;
    for (std::size_t i = 0; i < skipped.size(); ++i) {
      EXPECT_EQ(skipped[i].offset, expected.skipped[i].offset) << text;
      EXPECT_EQ(skipped[i].value, expected.skipped[i].value) << text;
    }
    // Short texts in one slice and in the smallest ones; long ones in a
    // few sizes of slice.
    const std::vector<std::size_t> slices = text.size() < 100
                                                ? std::vector<std::size_t>{8, 9, 4096}
                                                : std::vector<std::size_t>{8, 13, 64, 1000, 4096};
    for (const std::size_t slice : slices) {
      const Stages all = stages_of(line, Stage::kSyllables, Stage::kKatakana, {}, slice);
      EXPECT_EQ(all.syllables, expected.syllables) << text << " in slices of " << slice;
      EXPECT_EQ(all.romaji, expected.romaji) << text << " in slices of " << slice;
      EXPECT_EQ(all.katakana, expected.katakana) << text << " in slices of " << slice;
      const Stages romaji = stages_of(line, Stage::kRomaji, Stage::kRomaji, {}, slice);
      EXPECT_EQ(romaji.romaji, expected.romaji) << text << " in slices of " << slice;
      EXPECT_TRUE(romaji.syllables.empty() && romaji.katakana.empty()) << text;
      const Stages katakana = stages_of(line, Stage::kKatakana, Stage::kKatakana, {}, slice);
      EXPECT_EQ(katakana.katakana, expected.katakana) << text << " in slices of " << slice;
    }
    std::vector<RuleStep> steps;
    line.trace(&steps, collect_step);
    const std::vector<RuleStep> trace = trace_rules(text);
    ASSERT_EQ(steps.size(), trace.size()) << text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_TRUE(steps[i].begin == trace[i].begin && steps[i].end == trace[i].end &&
                  steps[i].rule == trace[i].rule && steps[i].place == trace[i].place)
          << text << ", step " << i;
    }
  }
  const LineConversion view("view", nullptr, nullptr);
  EXPECT_EQ(stages_of(view, Stage::kKatakana, Stage::kKatakana, {.vu_as_bu = true}, 8).katakana,
            "ビュー");
}

// A stage stops at the first piece that the writer refuses.
TEST(LineConversion, StopsWhenTheWriterDoes) {
  std::string cats;
  for (int i = 0; i < 1000; ++i) cats += "cat, ";
  const LineConversion line(cats, nullptr, nullptr);
  int pieces = 0;
  auto refuse_second = [&](Stage, std::string_view) { return ++pieces < 2; };
  EXPECT_FALSE(line.write_stages(Stage::kKatakana, Stage::kKatakana, {}, refuse_second, 16));
  EXPECT_EQ(pieces, 2);
}

}  // namespace
}  // namespace romify
