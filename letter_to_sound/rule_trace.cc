/*
 * Pads the caller's text and hands it to the shared scan for tracing.
 */
#include "letter_to_sound/rule_trace.h"

#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule_scan.h"

namespace romify {

std::vector<RuleStep> trace_rules(std::string_view text) {
  const PaddedText padded(text);
  return trace_padded_text(padded);
}

}  // namespace romify
