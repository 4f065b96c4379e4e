#include "letter_to_sound/rule_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/output_buffer.h"
#include "common/scratch_array.h"
#include "letter_to_sound/context_patterns.h"
#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/messages.h"
#include "letter_to_sound/rule_index.h"

namespace romify {
namespace {

// Where `rule` fits at `position`, returns the index after its match text;
// elsewhere 0. The first `compared` bytes of the match text are known to
// stand there. The left pattern is tested only once the match text is found,
// and the right pattern only once the left one fits, which decides which
// pattern messages can be written.
std::size_t fitting_end(const Rule& rule, const RuleShape& shape, const PaddedText& text,
                        std::size_t position, std::size_t compared = 0) {
  // The match text holds no NUL, so the comparison stops at the terminator.
  for (std::size_t i = compared; i < shape.match; ++i) {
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

// apply_first_rule() over the rules that `candidates` keeps of the list
// for the byte at `position`, whose class is `key`.
std::size_t apply_first_candidate(const PaddedText& text, std::size_t position, std::size_t key,
                                  RuleMask candidates, void* context, PhonemeSink sink) {
  const std::size_t list = list_of_class(key);
  const RuleMask decided = english_rule_index.decided[key];
  const RuleMask compared = english_rule_index.match_compared[key];
  for (; candidates != 0; candidates &= candidates - 1) {
    const int i = std::countr_zero(candidates);
    const RuleShape& shape = english_rule_index.shape(list, i);
    const Rule& rule = rule_lists[list][i];
    const std::size_t end = (decided >> i) & 1
                                ? next_position(position, shape)
                                : fitting_end(rule, shape, text, position,
                                              (compared >> i) & 1 ? kMatchBytesIndexed : 0);
    if (end != 0) {
      deliver(rule, shape, context, sink);
      return end;
    }
  }
  return skip_unconvertible(text, position);
}

// The position after a decided rule whose match text is longer than one
// byte. Kept out of line so that the walk below takes the common advance of
// one byte as a branch, not as a select: the next step then need not wait
// for this one's look-up.
[[gnu::noinline]] std::size_t past_longer_match(std::size_t position, std::size_t advance) {
  return position + advance;
}

// What the index alone says of every position from 1 to the terminator, each
// looked up on its own, whether or not the conversion will stop there, so
// that no position waits for the one before. The classes around the
// position move along in a window, the one before it marked.
void find_decided_steps(const PaddedText& text, DecidedRuleTable::Entry* entries) {
  const unsigned char* const bytes = text.bytes();
  const std::size_t terminator = text.terminator();
  // Index -1 holds NUL, which clears the mark.
  bool vowel_before = has_vowel_before(false, kByteClasses[bytes[0]]);
  std::uint8_t window[5] = {kByteClasses[bytes[-1]],
                            DecidedRuleTable::marked_class(kByteClasses[bytes[0]], vowel_before),
                            kByteClasses[bytes[1]], kByteClasses[bytes[2]], 0};
  for (std::size_t position = 1; position < terminator; ++position) {
    window[4] = kByteClasses[bytes[position + 2]];
    entries[position] = english_decided_rules.at(window + 2);
    vowel_before = has_vowel_before(vowel_before, window[2]);
    window[0] = kByteClasses[bytes[position - 1]];
    window[1] = DecidedRuleTable::marked_class(window[2], vowel_before);
    for (std::size_t k = 2; k < 4; ++k) window[k] = window[k + 1];
  }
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
    const std::size_t key = kByteClasses[text[position]];
    const RuleMask candidates = english_rule_index.candidates(text, position);
    position = apply_first_candidate(text, position, key, candidates, context, sink);
  } while (position < text.terminator());
}

// Two passes: the look-up of every position, then a walk that writes what the
// look-ups decide and scans the lists where they decide nothing. The walk
// keeps the buffer's end in a local: every byte stored through it could
// alias the buffer's own members, which would be reloaded each time.
void convert_padded_text(const PaddedText& text, OutputBuffer& phonemes) {
  ScratchArray<DecidedRuleTable::Entry, 64> steps(text.terminator());
  DecidedRuleTable::Entry* const entries = &steps[0];
  find_decided_steps(text, entries);
  const std::size_t terminator = text.terminator();
  char* out = phonemes.end();
  std::size_t position = 1;
  do {
    const DecidedRuleTable::Entry entry = entries[position];
    if (const std::size_t advance = DecidedRuleTable::advance(entry); advance != 0) {
      const RuleShape& shape = english_rule_index.shapes[DecidedRuleTable::shape(entry)];
      std::memcpy(out, shape.output_word, sizeof(shape.output_word));
      out += shape.output;
      position = advance == 1 ? position + 1 : past_longer_match(position, advance);
    } else {
      phonemes.set_end(out);
      const RuleMask candidates = english_rule_index.candidates(text, position);
      position = apply_first_candidate(text, position, kByteClasses[text[position]], candidates,
                                       &phonemes, append_to_buffer);
      out = phonemes.end();
    }
  } while (position < terminator);
  phonemes.set_end(out);
}

}  // namespace romify
