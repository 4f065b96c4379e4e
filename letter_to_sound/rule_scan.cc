#include "letter_to_sound/rule_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_buffer.h"
#include "common/scratch_array.h"
#include "letter_to_sound/context_patterns.h"
#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/messages.h"
#include "letter_to_sound/rule_index.h"
#include "letter_to_sound/rule_trace.h"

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

// Hands a rule's output to the sink.
void deliver(const Rule& rule, void* context, PhonemeSink sink) { sink(context, rule.output); }

std::size_t skip_unconvertible(const PaddedText& text, std::size_t position) {
  report_no_rule(static_cast<char>(text[position]), {text.c_str(), text.terminator()});
  return position + 1;
}

// Where the steps of a scan go. A step is a rule that fired at `position`
// and consumed up to `end`, rule `place` of rule list `list`, or a byte at
// `position` that no rule converts.

// Appends the phonemes to a buffer with room for phoneme_bound() bytes; the
// skipped bytes go to `skipped`, or are reported on standard error where it
// is null. The end of the buffer is kept here while the scan writes, as every
// byte stored through the buffer's own member could alias the buffer.
class BufferWriter {
 public:
  BufferWriter(OutputBuffer& buffer, std::vector<SkippedByte>* skipped)
      : buffer_(buffer), out_(buffer.end()), skipped_(skipped) {}
  ~BufferWriter() { buffer_.set_end(out_); }
  BufferWriter(const BufferWriter&) = delete;
  BufferWriter& operator=(const BufferWriter&) = delete;

  void fired(std::size_t, std::size_t, std::size_t, std::size_t, const Rule& rule,
             const RuleShape& shape) {
    if (shape.has_output_word()) {
      std::memcpy(out_, shape.output_word, sizeof(shape.output_word));
      out_ += shape.output;
    } else {
      for (const char* output = rule.output; *output != '\0'; ++output) *out_++ = *output;
    }
  }
  void skipped(const PaddedText& text, std::size_t position) {
    if (skipped_ == nullptr) {
      skip_unconvertible(text, position);
    } else {
      skipped_->push_back({position - 1, text[position]});
    }
  }

 private:
  OutputBuffer& buffer_;
  char* out_;
  std::vector<SkippedByte>* skipped_;
};

// Hands each output to a sink and reports the skipped bytes.
class SinkWriter {
 public:
  SinkWriter(void* context, PhonemeSink sink) : context_(context), sink_(sink) {}
  void fired(std::size_t, std::size_t, std::size_t, std::size_t, const Rule& rule,
             const RuleShape&) {
    deliver(rule, context_, sink_);
  }
  void skipped(const PaddedText& text, std::size_t position) { skip_unconvertible(text, position); }

 private:
  void* context_;
  PhonemeSink sink_;
};

// Records every step, with offsets in the caller's text: the padded text
// holds it from index 1, and the trailing pad counts as its end.
class StepRecorder {
 public:
  StepRecorder(std::vector<RuleStep>& steps, std::size_t length) : steps_(steps), length_(length) {}
  void fired(std::size_t position, std::size_t end, std::size_t list, std::size_t place,
             const Rule& rule, const RuleShape&) {
    steps_.push_back({offset(position), offset(end), &rule, list, place});
  }
  void skipped(const PaddedText&, std::size_t position) {
    steps_.push_back({offset(position), offset(position + 1), nullptr, 0, 0});
  }

 private:
  std::size_t offset(std::size_t index) const { return index - 1 < length_ ? index - 1 : length_; }
  std::vector<RuleStep>& steps_;
  std::size_t length_;
};

// apply_first_rule() over the rules that `candidates` keeps of the list
// for the byte at `position`, whose class is `key`.
template <typename Steps>
std::size_t apply_first_candidate(const PaddedText& text, std::size_t position, std::size_t key,
                                  RuleMask candidates, Steps& steps) {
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
      steps.fired(position, end, list, static_cast<std::size_t>(i), rule, shape);
      return end;
    }
  }
  steps.skipped(text, position);
  return position + 1;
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

// The conversion of the padded text from index 1 to its terminator, each
// step handed to `steps`. Two passes: the look-up of every position, then a
// walk that takes what the look-ups decide and scans the lists where they
// decide nothing. Every step consumes at least one byte and none reaches
// past the terminator, so the walk ends exactly there; the trailing pad is
// always converted, by the space rule.
template <typename Steps>
void scan_padded_text(const PaddedText& text, Steps& steps) {
  ScratchArray<DecidedRuleTable::Entry, 64> decided(text.terminator());
  DecidedRuleTable::Entry* const entries = &decided[0];
  find_decided_steps(text, entries);
  const std::size_t terminator = text.terminator();
  std::size_t position = 1;
  do {
    const DecidedRuleTable::Entry entry = entries[position];
    if (const std::size_t advance = DecidedRuleTable::advance(entry); advance != 0) {
      const std::size_t shape_index = DecidedRuleTable::shape(entry);
      const std::size_t list = list_of_class(kByteClasses[text[position]]);
      const std::size_t place = shape_index - english_rule_index.first_shape[list];
      const std::size_t end = advance == 1 ? position + 1 : past_longer_match(position, advance);
      steps.fired(position, end, list, place, rule_lists[list][place],
                  english_rule_index.shapes[shape_index]);
      position = end;
    } else {
      const RuleMask candidates = english_rule_index.candidates(text, position);
      position =
          apply_first_candidate(text, position, kByteClasses[text[position]], candidates, steps);
    }
  } while (position < terminator);
}

}  // namespace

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
      deliver(*rule, context, sink);
      return end;
    }
  }
  return skip_unconvertible(text, position);
}

void convert_padded_text(const PaddedText& text, void* context, PhonemeSink sink) {
  SinkWriter steps(context, sink);
  scan_padded_text(text, steps);
}

void convert_padded_text(const PaddedText& text, OutputBuffer& phonemes,
                         std::vector<SkippedByte>* skipped) {
  BufferWriter steps(phonemes, skipped);
  scan_padded_text(text, steps);
}

void trace_padded_text(const PaddedText& text, std::vector<RuleStep>& steps) {
  StepRecorder recorder(steps, text.terminator() - 2);
  scan_padded_text(text, recorder);
}

}  // namespace romify
