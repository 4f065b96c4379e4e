#include "loanword/compound_words.h"

#include <gtest/gtest.h>

#include <string_view>

#include "lexicon/pronouncing_dictionary.h"

namespace romify::loanword {

using lexicon::find_pronunciation;
using lexicon::Pronunciation;

namespace {

// Where words split, with the dictionary's pronunciation of the whole word
// when it holds one: the parts must say it, and prefixes, suffixes, short
// fragments and capitalised words stay whole.
TEST(CompoundWords, SplitsIntoTwoWordsOfTheDictionary) {
  struct Case {
    std::string_view word;
    std::size_t at;
  };
  const Case known[] = {
      {"network", 3},
      {"football", 4},
      {"keyboard", 3},
      {"update", 2},
      {"office", 0},
      {"building", 0},
      {"program", 0},
      {"flamingo", 0},
      {"Network", 0},
      {"cat", 0},
      // A weak vowel of the whole stands for a full one of a second part
      // ("ress") and for a weak one of a first ("business"), not for the
      // stressed vowel of a first part: no "dev", "app" or "dec".
      {"mattress", 4},
      {"businesslike", 8},
      {"device", 0},
      {"approach", 0},
      {"decline", 0},
      // -hood is a suffix.
      {"childhood", 0},
  };

  for (const Case& c : known) {
    Pronunciation whole;
    Pronunciation left;
    Pronunciation right;
    ASSERT_TRUE(find_pronunciation(c.word, whole)) << c.word;
    EXPECT_EQ(compound_split(c.word, &whole, left, right), c.at) << c.word;
    if (c.at != 0) {
      // The parts' pronunciations, which say the whole between them.
      EXPECT_EQ(left.size() + right.size(), whole.size()) << c.word;
    }
  }
  // Words the dictionary lacks split wherever both parts are its words.
  const Case unknown[] = {{"chatbot", 4}, {"zqxbot", 0}, {"Chatbot", 0}};
  for (const Case& c : unknown) {
    Pronunciation unused;
    EXPECT_EQ(compound_split(c.word, nullptr, unused, unused), c.at) << c.word;
  }
}

}  // namespace
}  // namespace romify::loanword
