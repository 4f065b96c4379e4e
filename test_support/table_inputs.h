#ifndef ROMIFY_TEST_SUPPORT_TABLE_INPUTS_H_
#define ROMIFY_TEST_SUPPORT_TABLE_INPUTS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Inputs for comparing a stage with its reference, built from the tables so
// that every rule and every row is met where it fits and where it nearly
// does, which random text seldom manages.

namespace romify::test_support {

// English texts around the match text of every rule, and around each match
// text with its last byte changed: alone, at the start, the end and in the
// middle of a word, beside every letter, runs of vowels and of consonants,
// the suffixes that "%" takes and the other bytes that the patterns and the
// list for non-letters test.
std::vector<std::string> texts_around_match_texts();

// English texts with a run of one letter, vowel or consonant, of lengths
// from 1 to 100, between the beginnings and the ends of words that the
// patterns take runs beside: where "#" and ":" must take the whole run.
std::vector<std::string> texts_with_long_runs();

// Phoneme strings from the syllable table: every row's phonemes whole and
// cut short at the end of the string, alone and after every row, every two
// rows one after the other, and every row before and after every byte.
std::vector<std::string> phoneme_strings_from_rows();

// Calls `visit` with every string of 0 to `max_length` characters over
// `alphabet`, shorter ones first.
template <class Visit>
void for_each_string(std::string_view alphabet, std::size_t max_length, Visit visit) {
  for (std::size_t length = 0; length <= max_length; ++length) {
    std::vector<std::size_t> digits(length, 0);
    std::string text(length, alphabet.empty() ? ' ' : alphabet[0]);
    for (;;) {
      visit(static_cast<const std::string&>(text));
      std::size_t k = length;
      while (k > 0 && digits[k - 1] + 1 == alphabet.size()) {
        digits[k - 1] = 0;
        text[k - 1] = alphabet[0];
        --k;
      }
      if (k == 0) break;
      text[k - 1] = alphabet[++digits[k - 1]];
    }
  }
}

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_TABLE_INPUTS_H_
