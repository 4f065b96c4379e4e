#include "letter_to_sound/rule_trace.h"

#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule_scan.h"

namespace romify {

std::vector<RuleStep> trace_rules(std::string_view text) {
  std::vector<RuleStep> steps;
  const PaddedText padded(text);
  trace_padded_text(padded, steps);
  return steps;
}

}  // namespace romify
