#include "loanword/word_reading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/loanword_table.h"
#include "lexicon/pronouncing_dictionary.h"
#include "lexicon/user_lexicon.h"
#include "test_support/reference_loanword_reading.h"
#include "test_support/word_list.h"

namespace romify::loanword {
namespace {

using lexicon::holds_word;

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
      {Source::kLexicon, "lexicon"}, {Source::kLoanwordTable, "loanword"},
      {Source::kUnidic, "unidic"},   {Source::kDictionary, "dictionary"},
      {Source::kBaseForm, "base"},   {Source::kCompound, "compound"},
      {Source::kAcronym, "acronym"}, {Source::kNumber, "number"},
      {Source::kModel, "model"},     {Source::kRules, "rules"},
      {Source::kText, "text"},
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

// Each ending that a base form is found through, by a word the dictionary
// lacks whose base it holds: the base's pronunciation with the ending, and
// the katakana Japanese writes for the word.
TEST(WordReading, EachEndingToItsBase) {
  struct Case {
    std::string_view word;
    std::string_view base;
    std::string_view phonemes;
    std::string_view katakana;  // empty: not held to one (below)
  };
  const Case cases[] = {
      {"pixar's", "pixar", "P IH1 K S AA0 R Z", "ピクサーズ"},
      {"gamers'", "gamer", "G EY1 M ER0 Z", "ゲーマーズ"},
      {"kitties", "kitty", "K IH1 T IY0 Z", "キティーズ"},
      // -es after a hissing sound: Japanese writes its weak vowel with イ
      // (インボックシズ), the reading with the e's エ (インボクセズ).
      {"inboxes", "inbox", "IH1 N B AA2 K S IH0 Z", ""},
      {"joysticks", "joystick", "JH OY1 S T IH2 K S", "ジョイスティックス"},
      {"twines", "twine", "T W AY1 N Z", "トワインズ"},  // not "twin" and -es
      {"friended", "friend", "F R EH1 N D IH0 D", "フレンデッド"},
      {"skyped", "skype", "S K AY1 P T", "スカイプト"},
      {"blogged", "blog", "B L AO1 G D", "ブログド"},
      {"tweeting", "tweet", "T W IY1 T IH0 NG", "ツイーティング"},
      {"skyping", "skype", "S K AY1 P IH0 NG", "スカイピング"},
      {"instagramming", "instagram", "IH2 N S T AH0 G R AE2 M IH0 NG", "インスタグラミング"},
      {"tweeter", "tweet", "T W IY1 T ER0", "ツイーター"},
      {"influencer", "influence", "IH1 N F L UW0 AH0 N S ER0", "インフルエンサー"},
      {"instagrammer", "instagram", "IH2 N S T AH0 G R AE2 M ER0", "インスタグラマー"},
      {"crispest", "crisp", "K R IH1 S P AH0 S T", "クリスペスト"},
      {"dopest", "dope", "D OW1 P AH0 S T", "ドーペスト"},
      {"dimmest", "dim", "D IH1 M AH0 S T", "ディメスト"},
      {"cutely", "cute", "K Y UW1 T L IY0", "キュートリー"},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(holds_word(c.word)) << c.word;
    ASSERT_TRUE(holds_word(c.base)) << c.base;
    // The dictionary's base, UniDic aside (which holds "friend" and "blog").
    const WordReading r = read_word(c.word, {.unidic = false});
    EXPECT_EQ(r.source, Source::kBaseForm) << c.word << " " << source_name(r.source);
    EXPECT_EQ(r.phonemes, c.phonemes) << c.word;
    if (!c.katakana.empty()) {
      EXPECT_EQ(r.katakana, c.katakana) << c.word;
    }
  }
  // Only a doubled letter is undone: not "glam" and -ing, but two words.
  EXPECT_EQ(read_word("glamping").katakana, "グランピング");
}

// UniDic's entries, and words whose base the loanword table or UniDic
// holds: the base's katakana and the ending's, chosen by the base's last
// sound, before the dictionary reads the word; but a word that UniDic holds
// with its ending is read as UniDic writes it, an acronym of capitals stays
// spelled, and a name is one only with its capital.
TEST(WordReading, EstablishedSpellingsAndTheirEndings) {
  struct Case {
    std::string_view word;
    Source source;
    std::string_view katakana;
  };
  const Case cases[] = {
      {"computer", Source::kUnidic, "コンピューター"},
      {"main", Source::kUnidic, "メイン"},
      {"face", Source::kUnidic, "フェイス"},
      {"characters", Source::kUnidic, "キャラクターズ"},      // UniDic's own plural
      {"repositories", Source::kBaseForm, "リポジトリーズ"},  // -ies: the y's i long
      {"computers", Source::kBaseForm, "コンピューターズ"},   // -s after a vowel
      {"announcers", Source::kBaseForm, "アナウンサーズ"},
      {"cabbages", Source::kBaseForm, "キャベツズ"},  // the loanword table's base
      {"rackets", Source::kBaseForm, "ラケッツ"},     // ト and -s: ツ
      {"blogged", Source::kBaseForm, "ブログド"},
      {"rebooted", Source::kBaseForm, "リブーテッド"},  // ト and -ed
      {"skyping", Source::kBaseForm, "スカイピング"},   // プ and -ing: ピング
      {"computer's", Source::kBaseForm, "コンピューターズ"},
      {"Obama", Source::kUnidic, "オバマ"},
      {"Obama's", Source::kBaseForm, "オバマズ"},
      {"FBI", Source::kAcronym, "エフビーアイ"},
      {"NASA", Source::kDictionary, "ナサ"},
  };
  for (const Case& c : cases) {
    const WordReading r = read_word(c.word);
    EXPECT_EQ(source_name(r.source), source_name(c.source)) << c.word;
    EXPECT_EQ(r.katakana, c.katakana) << c.word;
  }
  // Without UniDic, the dictionary.
  EXPECT_EQ(read_word("main", {.unidic = false}).source, Source::kDictionary);
}

// Capitals of 2 to 5 letters are spelled by their letter names where the
// dictionary lacks them, holds them only as letters, or they have no vowel;
// a single capital is spelled but A and I, and no word of 6 letters is.
TEST(WordReading, AcronymLength) {
  struct Case {
    std::string_view word;
    bool in_dictionary;
    Source source;
    std::string_view katakana;  // empty: the rules' reading
  };
  const Case cases[] = {
      {"X", true, Source::kAcronym, "エックス"},
      {"A", true, Source::kDictionary, "ア"},
      {"I", true, Source::kDictionary, "アイ"},
      {"UK", true, Source::kAcronym, "ユーケー"},  // held as its letters
      {"TV", true, Source::kAcronym, "ティーブイ"},
      {"NAACP", true, Source::kAcronym, "エヌエーエーシーピー"},
      {"UNHCR", false, Source::kAcronym, "ユーエヌエイチシーアール"},
      {"RDBMS", false, Source::kAcronym, "アールディービーエムエス"},    // no vowel
      {"https", false, Source::kAcronym, "エイチティーティーピーエス"},  // in any case
      {"NAFTA", true, Source::kDictionary, "ナフタ"},                    // held as a word
      {"UNICEF", true, Source::kDictionary, "ユニセフ"},
      {"CRISPR", false, Source::kModel, ""},  // six letters: read as a word
  };
  for (const Case& c : cases) {
    ASSERT_EQ(holds_word(c.word), c.in_dictionary) << c.word;
    const WordReading r = read_word(c.word);
    EXPECT_EQ(r.source, c.source) << c.word << " " << source_name(r.source);
    if (!c.katakana.empty()) {
      EXPECT_EQ(r.katakana, c.katakana) << c.word;
    }
  }
}

// Every entry of the loanword table is read from it, before the dictionary
// and the letter names, as it is spelled and in capitals alike ("UFO"); in
// capitals, a word whose spelling has a capitalised row too is that row's
// (COLOGNE ケルン, cologne コロン).
TEST(WordReading, EveryLoanwordTableEntry) {
  for (const lexicon::Loanword& entry : lexicon::loanword_table()) {
    std::string upper(entry.spelling);
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const std::string_view word : {entry.spelling, std::string_view(upper)}) {
      const lexicon::Loanword* row = lexicon::find_loanword(word);
      ASSERT_NE(row, nullptr) << word;
      if (word == entry.spelling) {
        EXPECT_EQ(row, &entry) << word;
      }
      const WordReading r = read_word(word);
      EXPECT_EQ(r.source, Source::kLoanwordTable) << word << " " << source_name(r.source);
      EXPECT_EQ(r.katakana, row->katakana) << word;
      EXPECT_EQ(r.phonemes, "") << word;
    }
  }
  EXPECT_EQ(read_word("COLOGNE").katakana, "ケルン");
  EXPECT_EQ(read_word("cologne").katakana, "コロン");
}

// Agreement with the plain reading of test support, which looks every
// table up entry by entry, searches every alignment and tries the
// conventions' rows in turn: on every word of the word list, as it stands
// and in capitals, and on words that reach each step.
void expect_reference_reading(std::string_view word, bool vu = false) {
  const WordReading fast = read_word(word, {.vu = vu, .phonemes = false});
  const test_support::ReferenceWord plain = test_support::reference_read_word(word, vu);
  EXPECT_EQ(fast.katakana, plain.katakana) << word;
  EXPECT_EQ(source_name(fast.source), source_name(plain.source)) << word;
}

TEST(ReadWordAgreesWithReference, EachStep) {
  for (const LookupStep& step : lookup_order()) {
    if (step.name != "lexicon" && !step.example.empty()) expect_reference_reading(step.example);
  }
  for (const char* word :
       {"coffee",      "iPhone",  "B",          "A",       "FBI",        "NASA",        "LED",
        "led",         "FYI",     "html",       "hmm",     "TikTok",     "PlayStation", "network",
        "Yellowstone", "Patrick", "shampoo",    "non-GMO", "well-known", "blogged",     "boxes",
        "nimbly",      "stopped", "smartwatch", "xyzzyq",  "Mr",         "o'clock",     "vivid",
        "valve",       "cat's",   "users'"}) {
    expect_reference_reading(word);
    expect_reference_reading(word, true);
  }
}

TEST(ReadWordAgreesWithReference, WordList) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty()) << test_support::kWordListPath;
  for (const std::string& word : words) {
    expect_reference_reading(word);
    std::string capitals = word;
    for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (capitals.size() <= 6) expect_reference_reading(capitals);
  }
}

}  // namespace
}  // namespace romify::loanword
