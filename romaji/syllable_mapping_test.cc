#include "romaji/syllable_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "letter_to_sound/rule_matcher.h"
#include "romaji/syllable_table.h"
#include "test_support/alphabets.h"
#include "test_support/reference_rule_matcher.h"
#include "test_support/reference_syllable_mapping.h"
#include "test_support/table_inputs.h"
#include "test_support/word_list.h"

namespace romify {
namespace {

TEST(PhonemesToSyllables, Examples) {
  struct Case {
    std::string phonemes;
    std::string syllables;
  };
  const Case cases[] = {
      {"", ""},
      {" ", " "},
      // The first row that matches wins, and it is the longest.
      {"@U", "o^"},
      {"@", "a"},
      {"k&n", "kan"},
      {"k&t", "kyat"},
      {"k&", "kya"},
      {"tti", "tei"},
      {"ttI", "tti"},  // "I" is not "i"
      {"dZe", "ze"},
      {"dZ", "j"},
      {"dZeI", "zei"},
      {"vaI", "bi"},
      {"vi", "bi"},
      {"vj", "vy"},
      {"v", "v"},
      {"Ng", "n"},
      {"N", "n"},
      {"l", "r"},
      {"j", "u"},
      {"jV", "ya"},
      {"UU@", "uue^"},
      {"A", "a^"},
      {"Z@Z", "joj"},
      // Greedy, never looking back.
      {"S@U", "shou"},
      // A character that begins no row becomes one space.
      {"x", " "},
      {"x@", " a"},
      {"q", " "},
      {std::string("a\0b", 3), "  b"},
      // No row is matched across the end.
      {"d", "d"},
      {"k&t  d0g ", "kyat  dog "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(phonemes_to_syllables(c.phonemes), c.syllables) << "phonemes: " << c.phonemes;
  }
}

TEST(PhonemesToSyllables, FromEnglish) {
  struct Case {
    const char* english;
    const char* syllables;
  };
  const Case cases[] = {
      {"cat", "kyat "},  {"can", "kan "},     {"shoe", "shou "},
      {"what", "huot "}, {"kitty", "kitei "}, {"cat, dog", "kyat  dog "},
      {"", " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(phonemes_to_syllables(english_to_phonemes(c.english)), c.syllables)
        << "english: " << c.english;
  }
}

// Agreement with the reference, which tries the rows one by one: on strings
// built from the rows, the phonemes of the word list and random strings.
void expect_agreement(const std::vector<std::string>& strings) {
  for (const std::string& phonemes : strings) {
    ASSERT_EQ(phonemes_to_syllables(phonemes),
              test_support::reference_phonemes_to_syllables(phonemes))
        << "phonemes: \"" << phonemes << '"';
  }
}

// The comparisons of the assembly run over this alphabet: it must be the
// table's.
TEST(PhonemesToSyllablesAgreesWithReference, SyllableAlphabetIsTheTables) {
  std::string characters = " ";
  for (const SyllableRow& row : syllable_table) characters += row.syllable;
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  EXPECT_EQ(characters, test_support::kSyllableAlphabet);
}

TEST(PhonemesToSyllablesAgreesWithReference, FromRows) {
  expect_agreement(test_support::phoneme_strings_from_rows());
}

TEST(PhonemesToSyllablesAgreesWithReference, WordList) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty()) << "no words in " << test_support::kWordListPath
                              << ": install Debian's wamerican";
  std::vector<std::string> strings;
  for (const std::string& word : words) {
    strings.push_back(test_support::reference_english_to_phonemes(word).phonemes);
  }
  expect_agreement(strings);
}

TEST(PhonemesToSyllablesAgreesWithReference, RandomStrings) {
  std::string alphabet = std::string(test_support::kPhonemeAlphabet) + "Axq";
  alphabet.push_back('\0');
  std::mt19937 random(20261222);
  std::vector<std::string> strings;
  for (int i = 0; i < 20000; ++i) {
    // Mostly word-sized, now and then longer than the mapping keeps on the
    // stack.
    const std::size_t length = i % 100 == 0 ? 60 + random() % 200 : random() % 12;
    std::string phonemes(length, ' ');
    for (char& c : phonemes) c = alphabet[random() % alphabet.size()];
    strings.push_back(phonemes);
  }
  expect_agreement(strings);
}

}  // namespace
}  // namespace romify
