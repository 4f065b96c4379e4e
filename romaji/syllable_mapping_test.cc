#include "romaji/syllable_mapping.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "letter_to_sound/rule_matcher.h"
#include "romaji/syllable_table.h"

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

// The mapping looks rows up by the first two phonemes; trying the rows one
// by one, in stored order, must give the same syllables.
std::string map_row_by_row(std::string_view phonemes) {
  std::string syllables;
  for (std::size_t position = 0; position < phonemes.size();) {
    std::size_t length = 0;
    for (const SyllableRow& row : syllable_table) {
      const std::string_view row_phonemes = row.phonemes;
      if (phonemes.substr(position).starts_with(row_phonemes)) {
        syllables += row.syllable;
        length = row_phonemes.size();
        break;
      }
    }
    if (length == 0) {
      syllables += ' ';
      length = 1;
    }
    position += length;
  }
  return syllables;
}

TEST(PhonemesToSyllables, IndexAgreesWithRowByRow) {
  std::string alphabet = " &03@ADINOSTUVZabdefghijklmnoprstuvwzxq";
  alphabet.push_back('\0');
  std::mt19937 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    // Mostly word-sized, now and then longer than the mapping keeps on the
    // stack.
    const std::size_t length = i % 100 == 0 ? 60 + random() % 200 : random() % 12;
    std::string phonemes(length, ' ');
    for (char& c : phonemes) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(phonemes_to_syllables(phonemes), map_row_by_row(phonemes)) << phonemes;
  }
}

}  // namespace
}  // namespace romify
