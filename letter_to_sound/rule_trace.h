#ifndef ROMIFY_LETTER_TO_SOUND_RULE_TRACE_H_
#define ROMIFY_LETTER_TO_SOUND_RULE_TRACE_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "rule.h"

namespace romify {

// One step of the letter-to-sound conversion.
struct RuleStep {
  std::size_t begin;  // the caller's bytes text[begin, end) that the
  std::size_t end;    // step consumed; offsets clamped to text.size(),
                      // so the step of the trailing word boundary after
                      // the text has begin == end == text.size()
  const Rule* rule;   // the rule that fired; nullptr when no rule
                      // converts text[begin] (skipped; end == begin + 1)
  std::size_t list;   // its rule list, an index into rule_lists
  std::size_t place;  // its place in that list, from 0; 0 when no rule
};

// The steps of english_to_phonemes(text), in text order; the outputs of their
// rules, concatenated, are its phoneme string. The same scan as
// english_to_phonemes(), not a second one. Writes nothing. The last step is
// always that of the trailing word boundary. Any bytes are accepted, NUL
// included.
std::vector<RuleStep> trace_rules(std::string_view text);

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_RULE_TRACE_H_
