#include "letter_to_sound/rule_scan.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/output_buffer.h"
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
std::size_t fitting_end(const Rule& rule, const RuleShape& shape, const PaddedText& text,
                        std::size_t position) {
  // The match text holds no NUL, so the comparison stops at the terminator.
  for (std::size_t i = 0; i < shape.match; ++i) {
    if (text[position + i] != static_cast<unsigned char>(rule.match[i])) return 0;
  }
  const std::size_t end = position + shape.match;
  const auto before = static_cast<std::ptrdiff_t>(position) - 1;
  if (shape.left != 0 && !left_context_matches({rule.left, shape.left}, text, before)) return 0;
  if (shape.right != 0 && !right_context_matches({rule.right, shape.right}, text, end)) return 0;
  return end;
}

// The position after a rule's match text. Most match texts are one byte
// long: written as a branch rather than an addition, the next position is
// known, and the next scan under way, before the rule is.
std::size_t next_position(std::size_t position, const RuleShape& shape) {
  return shape.match == 1 ? position + 1 : position + shape.match;
}

// Hands a rule's output to the sink. The sink of english_to_phonemes() is
// called directly, with the output copied as one word where it can be.
void deliver(const Rule& rule, const RuleShape& shape, void* context, PhonemeSink sink) {
  if (sink == append_to_buffer && shape.has_output_word()) {
    static_cast<OutputBuffer*>(context)->append_word(shape.output_word, shape.output);
  } else {
    sink(context, rule.output);
  }
}

std::size_t skip_unconvertible(const PaddedText& text, std::size_t position) {
  report_no_rule(static_cast<char>(text[position]), text.c_str());
  return position + 1;
}

// apply_first_rule() over the rules of list `list` of the English table
// that `candidates` keeps.
std::size_t apply_first_candidate(const PaddedText& text, std::size_t position, std::size_t list,
                                  RuleMask candidates, void* context, PhonemeSink sink) {
  const RuleMask decided = english_rule_index.decided[list];
  for (; candidates != 0; candidates &= candidates - 1) {
    const int i = std::countr_zero(candidates);
    const RuleShape& shape = english_rule_index.shape(list, i);
    const Rule& rule = rule_lists[list][i];
    std::size_t end = 0;
    if ((decided >> i) & 1) {
      if (text[position] == static_cast<unsigned char>(shape.first)) {
        end = next_position(position, shape);
      }
    } else {
      end = fitting_end(rule, shape, text, position);
    }
    if (end != 0) {
      deliver(rule, shape, context, sink);
      return end;
    }
  }
  return skip_unconvertible(text, position);
}

}  // namespace

void append_to_buffer(void* context, const char* output) {
  static_cast<OutputBuffer*>(context)->append(output);
}

std::size_t phoneme_bound(std::size_t length) {
  // Positions 1 to length + 1 are converted, and a whole word may be copied
  // at the last.
  return (length + 1) * english_rule_index.max_output_per_byte + RuleShape::kWordSize;
}

std::size_t apply_first_rule(const PaddedText& text, std::size_t position, const Rule* list,
                             void* context, PhonemeSink sink) {
  for (const Rule* rule = list; rule->match != nullptr; ++rule) {
    const RuleShape shape = shape_of(*rule);
    if (const std::size_t end = fitting_end(*rule, shape, text, position)) {
      deliver(*rule, shape, context, sink);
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
    const RuleMask candidates = english_rule_index.candidates(list, text, position);
    position = apply_first_candidate(text, position, list, candidates, context, sink);
  } while (position < text.terminator());
}

}  // namespace romify
