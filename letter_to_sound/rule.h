#ifndef ROMIFY_LETTER_TO_SOUND_RULE_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_H_

#include <cstddef>

namespace romify {

// A rule table has one list for the bytes that are no upper-case letter
// (index 0) and one for each letter A to Z (index c - 64).
inline constexpr std::size_t kRuleListCount = 27;

// The list for the byte `c` of the padded text.
constexpr std::size_t rule_list_index(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 64 : 0; }

// One letter-to-sound rule: where `match` stands in the text, preceded by a
// text that fits the `left` pattern and followed by one that fits the `right`
// pattern, it is consumed and `output` is written in its place.
//
// A rule list is an array of rules read in stored order, closed by a
// terminator whose `match` is nullptr.
struct Rule {
  const char* left;    // left-context pattern, read backward; "" fits always
  const char* match;   // literal upper-case text, at least one byte
  const char* right;   // right-context pattern, read forward; "" fits always
  const char* output;  // phonemes written when the rule fires; may be ""
};

// The number of rules in a list, its terminator not counted.
constexpr std::size_t rule_count(const Rule* list) {
  std::size_t count = 0;
  while (list[count].match != nullptr) ++count;
  return count;
}

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_H_
