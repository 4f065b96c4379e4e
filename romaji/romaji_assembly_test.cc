/*
 * Checks the romaji assembly with fixed syllable strings, with English words followed through each
 * stage, and against a step-by-step reference. The comparison matters because syllables_to_romaji
 * writes many characters straight from a pair table and takes the full steps for the rest, and
 * both routes must give the same text. Each comparing test feeds its own Agreement object.
 */
#include "romaji/romaji_assembly.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "letter_to_sound/rule_matcher.h"
#include "romaji/syllable_mapping.h"
#include "test_support/alphabets.h"
#include "test_support/reference_romaji_assembly.h"
#include "test_support/reference_rule_matcher.h"
#include "test_support/reference_syllable_mapping.h"
#include "test_support/table_inputs.h"
#include "test_support/word_list.h"

namespace romify {
namespace {

// Strings rather than char pointers, since two cases hold NUL bytes and need an explicit length.
struct Case {
  std::string in;
  std::string out;
};

TEST(SyllablesToRomaji, Examples) {
  // In "kamp" the m before a consonant becomes a bare n, and the word-final p doubles and takes u:
  // "kanppu". One space after a consonant is looked past and dropped, so "kat dog" gives
  // "katodogu"; with two, the t still sees a space, counts as word-final and doubles: "katto
  // dogu".
  const Case cases[] = {
      // Spaces are written only before something else.
      {"", ""},
      {"   ", ""},
      {" ka", " ka"},
      {"ka  ", "ka"},
      {"a b", "a bu"},
      {"a  b", "a  bu"},
      // Echo vowels and doubling of final consonants.
      {"ab", "abbu"},
      {"kat", "katto"},
      {"kad", "kaddo"},
      {"kak", "kakku"},
      {"kap", "kappu"},
      {"t", "to"},
      {"m", "mu"},
      {"t^", "to^"},
      {"x", "xu"},
      {"ax", "axxu"},
      {"ant", "antto"},
      // Consonants that are never doubled; "n" passes through.
      {"kas", "kasu"},
      {"kag", "kagu"},
      {"kar", "karu"},
      {"kaz", "kazu"},
      {"kah", "kahu"},
      {"kan", "kan"},
      {"kam", "kamu"},
      {"kamp", "kanppu"},
      {"a n", "a n"},
      {"oo", "oo"},
      // "k" before a consonant is doubled.
      {"dokta^", "dokkuta^"},
      {"kk", "kku"},
      {"kka", "kka"},
      // Pairs count as one consonant; substitutions only outside pairs.
      {"ts", "tsu"},
      {"tsa", "tsa"},
      {"ch", "chu"},
      {"cha", "cha"},
      {"sh", "shu"},
      {"shi", "shi"},
      {"shu", "shu"},
      {"chu", "chu"},
      {"tsi", "tsi"},
      {"si", "shi"},
      {"ti", "chi"},
      {"tu", "tsu"},
      {"hu", "fu"},
      {"tti", "tchi"},
      {"ssi", "sshi"},
      {"ttu", "ttsu"},
      // Across word boundaries.
      {"big appar", "bigapparu"},
      {"ek y", "eky"},
      {"its a", "itsa"},
      {"tt a", "tta"},
      {"big dog", "bigudogu"},
      {"kat dog", "katodogu"},
      {"at k", "atokku"},
      {"him go^", "hingo^"},
      {"ek n", "ekkun"},
      {"ek ^", "ekku^"},
      {"kat  dog", "katto dogu"},
      {"am  k", "amu ku"},
      {"at  a", "atto a"},
      {"at i", "ati"},
      {"as i", "asi"},
      {"ah u", "ahu"},
      {"at ", "atto"},
      // Bytes outside the alphabet, NUL included, are consonants; the end of
      // the string equals no character.
      {std::string("a\0", 2), std::string("a\0\0u", 4)},
      {std::string("\0\0", 2), std::string("\0\0u", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(syllables_to_romaji(c.in), c.out) << "syllables: \"" << c.in << '"';
  }
}

TEST(SyllablesToRomaji, FromEnglish) {
  struct Example {
    std::string english;
    std::string phonemes;
    std::string syllables;
    std::string romaji;
  };
  // A space ends each word in the middle columns and is gone from the end of the romaji. In "tis "
  // the assembly turns ti into chi, and the final s takes u without doubling: "chisu".
  const Example examples[] = {
      {"cat", "k&t ", "kyat ", "kyatto"},
      {"back", "b&k ", "bak ", "bakku"},
      {"can", "k&n ", "kan ", "kan"},
      {"camp", "k&mp ", "kyamp ", "kyanppu"},
      {"him", "hIm ", "him ", "himu"},
      {"him go", "hIm g@U ", "him go^ ", "hingo^"},
      {"go home", "g@U h@Um ", "go^ ho^m ", "go^ ho^mu"},
      {"big dog", "bIg d0g ", "big dog ", "bigudogu"},
      {"cat dog", "k&t d0g ", "kyat dog ", "kyatodogu"},
      {"cat, dog", "k&t  d0g ", "kyat  dog ", "kyatto dogu"},
      {"big apple", "bIg &pp@l ", "big appar ", "bigapparu"},
      {"doctor", "d0kt3 ", "dokta^ ", "dokkuta^"},
      {"choose", "tSuz ", "chu^z ", "chu^zu"},
      {"issue", "ISu ", "ishu^ ", "ishu^"},
      {"tsunami", "tsuneImI ", "tsu^ne^mi ", "tsu^ne^mi"},
      {"this", "DIs ", "tis ", "chisu"},
      {"thing", "TIN ", "sin ", "shin"},
      {"what", "hw0t ", "huot ", "fuotto"},
      {"music", "mjuzIk ", "myu^tik ", "myu^chikku"},
      {"computer", "k0mpjut3 ", "kompyu^ta^ ", "konpyu^ta^"},
      {"stop", "st0p ", "stop ", "sutoppu"},
      {"", " ", " ", ""},
  };
  for (const Example& e : examples) {
    const std::string phonemes = english_to_phonemes(e.english);
    // Each stage takes the actual result of the one before, not the expected column, so one wrong
    // phoneme string can fail the later checks too.
    const std::string syllables = phonemes_to_syllables(phonemes);
    EXPECT_EQ(phonemes, e.phonemes) << "english: " << e.english;
    EXPECT_EQ(syllables, e.syllables) << "english: " << e.english;
    EXPECT_EQ(syllables_to_romaji(syllables), e.romaji) << "english: " << e.english;
  }
}

// Agreement with the reference, which takes the assembly's steps one by one:
// every string of up to five characters over the syllable alphabet and the
// space, the syllables of the word list, and longer random strings.
// Reports the first few strings on which the two disagree.
class Agreement {
 public:
  void check(const std::string& syllables) {
    const std::string romaji = syllables_to_romaji(syllables);
    const std::string expected = test_support::reference_syllables_to_romaji(syllables);
    // The count moves only on a mismatch, as && stops before the increment otherwise. Past the
    // tenth nothing more is printed, but the test has already failed.
    if (romaji != expected && ++failures_ <= 10) {
      ADD_FAILURE() << "syllables: \"" << syllables << "\" give \"" << romaji
                    << "\", the reference \"" << expected << '"';
    }
  }

 private:
  int failures_ = 0;
};

TEST(SyllablesToRomajiAgreesWithReference, EveryShortString) {
  Agreement agreement;
  // A step reads at most four characters: in "its a" the one at t takes the pair, looks past the
  // space and sees the a. Five leave room for a character before it.
  test_support::for_each_string(test_support::kSyllableAlphabet, 5,
                                [&](const std::string& s) { agreement.check(s); });
}

TEST(SyllablesToRomajiAgreesWithReference, WordList) {
  const std::vector<std::string> words = test_support::read_word_list();
  // With an empty list the loop below would pass without comparing anything, so the test stops
  // here.
  ASSERT_FALSE(words.empty()) << "no words in " << test_support::kWordListPath
                              << ": install Debian's wamerican";
  Agreement agreement;
  std::string sentence;
  for (const std::string& word : words) {
    // Syllables from the reference stages keep this test independent of the production stages
    // before the assembly.
    const std::string syllables = test_support::reference_phonemes_to_syllables(
        test_support::reference_english_to_phonemes(word).phonemes);
    agreement.check(syllables);
    // Words one after another, for what crosses a word boundary.
    sentence += syllables;
    if (sentence.size() > 200) {
      agreement.check(sentence);
      sentence.clear();
    }
  }
}

TEST(SyllablesToRomajiAgreesWithReference, RandomStrings) {
  std::string alphabet = std::string(test_support::kSyllableAlphabet) + "   lqx";
  // Added by itself, since a NUL inside the literal above would end it there.
  alphabet.push_back('\0');
  // The fixed seed and plain remainders give the same strings on each run, so a failure can be
  // repeated.
  std::mt19937 random(20261222);
  Agreement agreement;
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 6 to 35, starting just past the strings tried exhaustively.
    std::string syllables(6 + random() % 30, ' ');
    for (char& c : syllables) c = alphabet[random() % alphabet.size()];
    agreement.check(syllables);
  }
}

}  // namespace
}  // namespace romify
