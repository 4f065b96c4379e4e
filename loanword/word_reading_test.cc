#include "loanword/word_reading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lexicon/user_lexicon.h"

namespace romify::loanword {
namespace {

// Each step's example is read by a step that names its source, with its
// reading; the lexicon's, with the example in a lexicon.
TEST(LookupOrder, EachExampleIsReadAsItsStepSays) {
  const std::span<const LookupStep> order = lookup_order();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front().name, "lexicon");
  EXPECT_EQ(order.back().name, "rules");
  lexicon::UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(lexicon.add_text(std::string(order.front().example) + "\t" +
                                   std::string(order.front().example_katakana) + "\n",
                               "example", error))
      << error;
  for (const LookupStep& step : order) {
    if (step.example.empty()) continue;
    const WordReading reading = read_word(step.example, {.lexicon = &lexicon});
    EXPECT_EQ(source_name(reading.source), source_name(step.source)) << step.name;
    EXPECT_EQ(reading.katakana, step.example_katakana) << step.name;
  }
}

// A word of letters that no other source holds is read by the model; the
// rules, the last step, read every word left, of other characters.
TEST(LookupOrder, ModelAndRulesReadWhatNoOtherStepReads) {
  EXPECT_EQ(read_word("xyzzyq").source, Source::kModel);
  EXPECT_EQ(read_word("xyzzyq").katakana, "ザイジック");
  EXPECT_EQ(read_word("x2").source, Source::kRules);
  EXPECT_EQ(read_word("x2").katakana, "クス");
}

TEST(SourceNames, AsTheOutputWritesThem) {
  const struct {
    Source source;
    const char* name;
  } names[] = {
      {Source::kLexicon, "lexicon"},       {Source::kLoanwordTable, "loanword"},
      {Source::kDictionary, "dictionary"}, {Source::kBaseForm, "base"},
      {Source::kCompound, "compound"},     {Source::kAcronym, "acronym"},
      {Source::kNumber, "number"},         {Source::kModel, "model"},
      {Source::kRules, "rules"},           {Source::kText, "text"},
  };
  for (const auto& n : names) EXPECT_EQ(source_name(n.source), n.name);
}

// The cells of a Markdown table's row: "| a | `b` |" gives a, `b`.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream row(line.substr(1));
  for (std::string cell; std::getline(row, cell, '|');) {
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    out.push_back(first == std::string::npos ? "" : cell.substr(first, last + 1 - first));
  }
  return out;
}

std::string code(std::string_view name) {
  std::string quoted = "`";
  quoted += name;
  quoted += '`';
  return quoted;
}

// The order table of doc/loanwords.md is the lookup order, row by row.
TEST(LookupOrder, TheDocumentsTableIsTheOrder) {
  std::ifstream doc(ROMIFY_LOANWORDS_DOC);
  ASSERT_TRUE(doc) << ROMIFY_LOANWORDS_DOC;
  std::vector<std::vector<std::string>> rows;
  bool in_section = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.starts_with("## ")) in_section = line == "## Where a word's reading comes from";
    if (in_section && line.starts_with("| ") && !line.starts_with("| order")) {
      rows.push_back(cells(line));
    }
  }
  const std::span<const LookupStep> order = lookup_order();
  ASSERT_EQ(rows.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const LookupStep& step = order[i];
    ASSERT_EQ(rows[i].size(), 5U) << i;
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_EQ(rows[i][1], code(step.name));
    EXPECT_EQ(rows[i][2], step.what) << step.name;
    EXPECT_EQ(rows[i][3], code(source_name(step.source))) << step.name;
    std::string example(step.example);
    if (!example.empty()) {
      example += ' ';
      example += step.example_katakana;
    }
    EXPECT_EQ(rows[i][4], example) << step.name;
  }
}

}  // namespace
}  // namespace romify::loanword
