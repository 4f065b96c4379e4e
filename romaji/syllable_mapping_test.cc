#include "romaji/syllable_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "letter_to_sound/rule_matcher.h"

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

}  // namespace
}  // namespace romify
