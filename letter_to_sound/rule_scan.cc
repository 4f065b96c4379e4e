#include "letter_to_sound/rule_scan.h"

#include <bit>

#include "letter_to_sound/context_patterns.h"
#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/messages.h"
#include "letter_to_sound/rule_index.h"

namespace romify {
namespace {

// Where `rule` fits at `position`, returns the index after its match text;
// elsewhere 0. The left pattern is tested only once the match text is found,
// and the right pattern only once the left one fits, which decides which
// pattern messages can be written.
std::size_t fitting_end(const Rule& rule, const PaddedText& text, std::size_t position) {
  // The match text holds no NUL, so the comparison stops at the terminator.
  std::size_t end = position;
  for (const char* m = rule.match; *m != '\0'; ++m, ++end) {
    if (text[end] != static_cast<unsigned char>(*m)) return 0;
  }
  if (!left_context_matches(rule.left, text, static_cast<std::ptrdiff_t>(position) - 1)) return 0;
  if (!right_context_matches(rule.right, text, end)) return 0;
  return end;
}

std::size_t skip_unconvertible(const PaddedText& text, std::size_t position) {
  report_no_rule(static_cast<char>(text[position]), text.c_str());
  return position + 1;
}

// apply_first_rule() over the rules of `list` that `candidates` keeps.
std::size_t apply_first_candidate(const PaddedText& text, std::size_t position, const Rule* list,
                                  RuleMask candidates, void* context, PhonemeSink sink) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const Rule& rule = list[std::countr_zero(candidates)];
    if (const std::size_t end = fitting_end(rule, text, position)) {
      sink(context, rule.output);
      return end;
    }
  }
  return skip_unconvertible(text, position);
}

}  // namespace

std::size_t apply_first_rule(const PaddedText& text, std::size_t position, const Rule* list,
                             void* context, PhonemeSink sink) {
  for (const Rule* rule = list; rule->match != nullptr; ++rule) {
    if (const std::size_t end = fitting_end(*rule, text, position)) {
      sink(context, rule->output);
      return end;
    }
  }
  return skip_unconvertible(text, position);
}

// Every step consumes at least one byte and none reaches past the
// terminator, so the loop ends exactly there; the trailing pad is always
// converted, by the space rule.
void convert_padded_text(const PaddedText& text, void* context, PhonemeSink sink) {
  std::size_t position = 1;
  do {
    const std::size_t list = rule_list_index(text[position]);
    const RuleMask candidates =
        english_rule_index.candidates(list, text[position - 1], text[position + 1]);
    position = apply_first_candidate(text, position, rule_lists[list], candidates, context, sink);
  } while (position < text.terminator());
}

}  // namespace romify
