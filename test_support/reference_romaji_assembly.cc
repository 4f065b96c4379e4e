/*
 * Walks the syllables once from left to right: vowels, n, y and the length mark are copied, while
 * a consonant left without a vowel usually gains one. Spaces are counted and written only before
 * the next other character, so trailing ones vanish. For example, "kyat  dog " gives "kyatto
 * dogu".
 */
#include "test_support/reference_romaji_assembly.h"

#include <cstddef>

namespace romify::test_support {
namespace {

// The character at `i`, or -1 at the end of the string, which equals no
// character.
int at(std::string_view s, std::size_t i) {
  // The cast keeps a 0xFF byte at 255, apart from the -1 of the end.
  return i < s.size() ? static_cast<unsigned char>(s[i]) : -1;
}

bool is_pass_through(int c) {
  return c == '^' || c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o' || c == 'n' ||
         c == 'y';
}
bool is_vowel_follower(int c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o' || c == 'y';
}
bool is_never_doubled(int c) {
  return c == 'n' || c == 'm' || c == 'g' || c == 'h' || c == 'r' || c == 's' || c == 'z';
}
bool is_consonant_pair(int first, int second) {
  return (first == 't' && second == 's') || (first == 'c' && second == 'h') ||
         (first == 's' && second == 'h');
}

}  // namespace

std::string reference_syllables_to_romaji(std::string_view s) {
  const std::size_t n = s.size();
  std::string result;
  std::size_t pending_spaces = 0;
  std::size_t i = 0;
  while (i < n) {
    // 1. Space.
    if (s[i] == ' ') {
      ++pending_spaces;
      ++i;
      continue;
    }
    // 2. Flush.
    result.append(pending_spaces, ' ');
    pending_spaces = 0;
    // 3. Pass-through.
    if (is_pass_through(at(s, i))) {
      result += s[i];
      ++i;
      continue;
    }
    // 4. Doubled letter.
    if (at(s, i + 1) == at(s, i)) {
      // The second letter then finds itself at the end of the result and is not doubled again:
      // "att" gives "atto".
      result += s[i];
      ++i;
      continue;
    }
    // 5. Consonant pair.
    bool second_of_pair = false;
    // The flag keeps the second letter out of step 7, where the h of "shu" would turn into f.
    if (is_consonant_pair(at(s, i), at(s, i + 1))) {
      result += s[i];
      ++i;
      second_of_pair = true;
    }
    // 6. Current consonant.
    char k = s[i];
    // 7. Syllable substitutions.
    if (!second_of_pair) {
      const int next = at(s, i + 1);
      if (k == 's' && next == 'i') {
        result += 's';
        k = 'h';
      } else if (k == 't' && next == 'i') {
        result += 'c';
        k = 'h';
      } else if (k == 't' && next == 'u') {
        result += 't';
        k = 's';
      } else if (k == 'h' && next == 'u') {
        k = 'f';
      }
    }
    // 8. Ending.
    bool may_skip_space = true;
    // A k may double even before another consonant, other letters only at a word's end: "fakt"
    // gives "fakkutto".
    for (;;) {
      // 8.1
      if (is_vowel_follower(at(s, i + 1))) {
        result += k;
        break;
      }
      // 8.2
      const bool doubling_allowed = !is_never_doubled(static_cast<unsigned char>(k)) &&
                                    !result.empty() && result.back() != ' ' && result.back() != k;
      // 8.3
      const char echo_vowel = k == 't' || k == 'd' ? 'o' : 'u';
      // 8.4 Liaison.
      if (may_skip_space && at(s, i + 1) == ' ') {
        // One space after a consonant is swallowed: i moves onto it while k keeps the consonant,
        // and the second pass looks beyond it, so "at a" gives "ata".
        may_skip_space = false;
        ++i;
        continue;
      }
      // 8.5
      const bool word_final = i + 1 == n || at(s, i + 1) == ' ';
      // 8.6
      if (doubling_allowed && (word_final || k == 'k')) result += k;
      // 8.7
      if (k == 'm' && !word_final) {
        // This also holds across a swallowed space: "ham kan" gives "hankan".
        result += 'n';
      } else {
        result += k;
        result += echo_vowel;
      }
      break;
    }
    // 9.
    ++i;
  }
  return result;
}

}  // namespace romify::test_support
