#include "lexicon/pronouncing_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lexicon/arpabet.h"

namespace romify::lexicon {
namespace {

// Entries as the dictionary's text (cmu-pronouncing-dictionary 3.0.0,
// index.js) writes them; an empty pronunciation for a word it lacks.
TEST(FindPronunciation, EntriesOfTheDictionary) {
  struct Case {
    std::string_view word;
    std::string_view pronunciation;
  };
  const Case cases[] = {
      {"computer", "K AH0 M P Y UW1 T ER0"},
      {"banana", "B AH0 N AE1 N AH0"},
      {"mcdonald's", "M AH0 K D AA1 N AH0 L D Z"},
      {"ad-hoc", "AE1 D HH AA1 K"},
      {"a.m.", "EY2 EH1 M"},
      // The first of two: "don't(2)" is D OW1 N, "read(2)" R IY1 D.
      {"don't", "D OW1 N T"},
      {"read", "R EH1 D"},
      // The comment after the pronunciation, "# place, danish", left out.
      {"aalborg", "AO1 L B AO0 R G"},
      // The first and the last word in byte order.
      {"'bout", "B AW1 T"},
      {"zywicki", "Z IH0 W IH1 K IY0"},
      // Capitals read as small letters.
      {"Computer", "K AH0 M P Y UW1 T ER0"},
      {"BANANA", "B AH0 N AE1 N AH0"},
      {"McDonald's", "M AH0 K D AA1 N AH0 L D Z"},
      // Words it lacks: a prefix of a word, a word and more, no word at all,
      // the text's key of a further pronunciation, bytes beyond ASCII.
      {"comput", ""},
      {"computerx", ""},
      {"", ""},
      {"zzzzzz", ""},
      {"read(2)", ""},
      {"caf\xc3\xa9", ""},
      {"don't ", ""},
      // Longer than any word it holds.
      {"antidisestablishmentarianismantidisestablishmentarianismantidisestablishment", ""},
  };
  for (const Case& c : cases) {
    Pronunciation expected;
    if (!c.pronunciation.empty()) {
      ASSERT_TRUE(parse_arpabet(c.pronunciation, expected)) << c.pronunciation;
    }
    Pronunciation found;
    EXPECT_EQ(find_pronunciation(c.word, found), !expected.empty()) << '"' << c.word << '"';
    EXPECT_EQ(holds_word(c.word), !expected.empty()) << '"' << c.word << '"';
    // The filter lets every word it holds through.
    if (!expected.empty()) {
      EXPECT_TRUE(may_hold_word(c.word)) << '"' << c.word << '"';
    }
    if (!expected.empty()) {
      EXPECT_EQ(found, expected) << '"' << c.word << "\" gives " << arpabet_text(found);
    }
  }
}

// The header's example of a word that the filter turns away.
TEST(MayHoldWord, TurnsAWordAway) {
  EXPECT_TRUE(may_hold_word("Computer"));
  EXPECT_FALSE(may_hold_word("comput"));
}

// A pronunciation read into a vector that holds room for it takes no new
// storage, and replaces what the vector held.
TEST(FindPronunciation, ReusesTheVector) {
  Pronunciation out;
  ASSERT_TRUE(find_pronunciation("computer", out));
  const Phoneme* storage = out.data();
  ASSERT_TRUE(find_pronunciation("banana", out));
  EXPECT_EQ(out.data(), storage);
  EXPECT_EQ(arpabet_text(out), "B AH0 N AE1 N AH0");
}

TEST(PronouncingDictionarySize, EveryWordOnce) {
  // The 135,155 entries of the text less its 9,109 further pronunciations.
  EXPECT_EQ(pronouncing_dictionary_size(), 126046u);
}

}  // namespace
}  // namespace romify::lexicon
