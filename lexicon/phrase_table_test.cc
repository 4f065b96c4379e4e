#include "lexicon/phrase_table.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace romify::lexicon {
namespace {

// The longest phrase that the words start with, in any case; none of one
// word, or of words that only start a phrase.
TEST(PhraseTable, FindsTheLongestPhraseTheWordsStartWith) {
  struct Case {
    std::vector<std::string_view> words;
    std::size_t taken;
    std::string_view katakana;
    std::string_view table = "phrase";
  };
  const Case cases[] = {
      {{"thank", "you"}, 2, "サンキュー"},
      {{"Thank", "You", "all"}, 2, "サンキュー"},
      {{"NEW", "YORK"}, 2, "ニューヨーク", "names"},
      {{"Las", "Vegas", "Strip"}, 2, "ラスベガス", "names"},
      {{"rock", "and", "roll", "music"}, 3, "ロックンロール"},
      {{"Rio", "de", "Janeiro"}, 3, "リオデジャネイロ", "names"},
      {{"rock", "and", "stone"}, 0, ""},
      {{"the", "White", "House"}, 0, ""},
      {{"White", "House"}, 2, "ホワイトハウス"},
      {{"NEW", "JERSEY"}, 2, "ニュージャージー"},
      {{"new", "jersey"}, 0, ""},  // a name in capitals only
      {{"New", "jersey"}, 0, ""},
      {{"new"}, 0, ""},
      {{"new", "car"}, 0, ""},
      {{"newyork"}, 0, ""},
      {{}, 0, ""},
  };
  for (const Case& c : cases) {
    const PhraseMatch match = find_phrase(c.words);
    EXPECT_EQ(match.words, c.taken) << c.words.size();
    EXPECT_EQ(match.katakana, c.katakana);
    if (c.taken != 0) {
      EXPECT_EQ(match.table, c.table);
    }
  }
}

// Every entry is found by its own words capitalised, and in small letters
// but for a name that must be capitalised.
TEST(PhraseTable, EveryEntryIsFound) {
  for (const Phrase& p : phrases()) {
    std::vector<std::string> capitals;
    for (std::size_t start = 0; start <= p.words.size();) {
      std::size_t end = p.words.find(' ', start);
      if (end == std::string_view::npos) end = p.words.size();
      capitals.emplace_back(p.words.substr(start, end - start));
      capitals.back()[0] = static_cast<char>(capitals.back()[0] - 'a' + 'A');
      start = end + 1;
    }
    const std::vector<std::string_view> words(capitals.begin(), capitals.end());
    const PhraseMatch match = find_phrase(words);
    EXPECT_EQ(match.words, words.size()) << p.words;
    EXPECT_EQ(match.katakana, p.katakana) << p.words;
    const std::string_view small[] = {p.words.substr(0, p.words.find(' ')),
                                      p.words.substr(p.words.find(' ') + 1)};
    if (words.size() == 2) {
      EXPECT_EQ(find_phrase(small).words, p.capitalised ? 0U : 2U) << p.words;
    }
  }
}

}  // namespace
}  // namespace romify::lexicon
