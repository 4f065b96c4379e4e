// The letter-to-sound conversion. The text is padded with a space on either
// side and its letters upper-cased. At each position the rule list of its
// byte is taken, and the first rule of it whose match text stands there and
// whose left and right patterns fit the text around it fires: its output is
// written, and the conversion goes on after its match text. A byte that no
// rule converts is skipped. The trailing pad is always converted, by the
// space rule, and no match text reaches past it, so the conversion ends
// exactly at the terminator.
//
// The rule index (internal/rule_index.h) leaves out of each list the rules
// that cannot fit at the position; the padded text notes its letter runs
// (internal/letter_runs.h) so that "#" and ":" stay linear.
#include "letter_to_sound/rule_scan.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/output_buffer.h"
#include "letter_to_sound/context_patterns.h"
#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/internal/rule_index.h"
#include "letter_to_sound/messages.h"

namespace romify {
namespace {

// fitting_end() (rule_scan.h), inline for the scan below.
inline std::size_t end_if_fits(const Rule& rule, const PaddedText& text, std::size_t position) {
  // The match text holds no NUL, so it never fits past the terminator.
  std::size_t end = position;
  for (const char* match = rule.match; *match != '\0'; ++match, ++end) {
    if (text[static_cast<std::ptrdiff_t>(end)] != static_cast<unsigned char>(*match)) return 0;
  }
  const auto before = static_cast<std::ptrdiff_t>(position) - 1;
  if (!left_context_matches(rule.left, text, before)) return 0;
  if (!right_context_matches(rule.right, text, end)) return 0;
  return end;
}

// Hands each step of the conversion to `steps`: fired(position, end, list,
// place) for rule `place` of list `list` that fired at `position` and
// consumed the text up to `end`, or skipped(position) for a byte that no
// rule converts.
template <typename Steps>
void scan(const PaddedText& text, Steps& steps) {
  std::size_t position = 1;
  do {
    const std::size_t list = rule_list_index(text[position]);
    std::size_t end = 0;
    for (const std::size_t place : english_rule_index.candidates(text, position)) {
      end = end_if_fits(rule_lists[list][place], text, position);
      if (end != 0) {
        steps.fired(position, end, list, place);
        break;
      }
    }
    if (end == 0) {
      steps.skipped(position);
      end = position + 1;
    }
    position = end;
  } while (position < text.terminator());
}

// Where the steps go.

const Rule& rule_at(std::size_t list, std::size_t place) { return rule_lists[list][place]; }

void report_skipped(const PaddedText& text, std::size_t position) {
  report_no_rule(static_cast<char>(text[position]), {text.c_str(), text.terminator()});
}

// Every rule output, into a buffer with room for all of them (no rule writes
// more for a byte it consumes than the index's bound); each skipped byte
// into `skipped`, or reported where it is null.
class PhonemeWriter {
 public:
  PhonemeWriter(const PaddedText& text, std::vector<SkippedByte>* skipped)
      : text_(text), skipped_(skipped), phonemes_(phoneme_bound(text)) {}

  void fired(std::size_t, std::size_t, std::size_t list, std::size_t place) {
    phonemes_.append(rule_at(list, place).output);
  }
  void skipped(std::size_t position) {
    if (skipped_ == nullptr) {
      report_skipped(text_, position);
    } else {
      skipped_->push_back({position - 1, text_[position]});
    }
  }
  std::string phonemes() const { return phonemes_.str(); }

 private:
  const PaddedText& text_;
  std::vector<SkippedByte>* skipped_;
  OutputBuffer phonemes_;
};

// Every rule output into the caller's buffer; each skipped byte to the
// caller's sink, if any.
class BufferWriter {
 public:
  BufferWriter(const PaddedText& text, OutputBuffer& phonemes, void* context, SkippedSink skipped)
      : text_(text), phonemes_(phonemes), context_(context), skipped_(skipped) {}

  void fired(std::size_t, std::size_t, std::size_t list, std::size_t place) {
    phonemes_.append(rule_at(list, place).output);
  }
  void skipped(std::size_t position) {
    if (skipped_ != nullptr) skipped_(context_, {position - 1, text_[position]});
  }

 private:
  const PaddedText& text_;
  OutputBuffer& phonemes_;
  void* context_;
  SkippedSink skipped_;
};

// Every rule output to a sink; each skipped byte reported.
class SinkWriter {
 public:
  SinkWriter(const PaddedText& text, void* context, PhonemeSink sink)
      : text_(text), context_(context), sink_(sink) {}

  void fired(std::size_t, std::size_t, std::size_t list, std::size_t place) {
    sink_(context_, rule_at(list, place).output);
  }
  void skipped(std::size_t position) { report_skipped(text_, position); }

 private:
  const PaddedText& text_;
  void* context_;
  PhonemeSink sink_;
};

// Every step, with offsets in the caller's text: the padded text holds it
// from index 1, and the trailing pad stands at its end. `Take` receives
// each step.
template <typename Take>
class StepMaker {
 public:
  StepMaker(const PaddedText& text, Take take) : length_(text.terminator() - 2), take_(take) {}

  void fired(std::size_t position, std::size_t end, std::size_t list, std::size_t place) {
    take_(RuleStep{offset(position), offset(end), &rule_at(list, place), list, place});
  }
  void skipped(std::size_t position) {
    take_(RuleStep{offset(position), offset(position + 1), nullptr, 0, 0});
  }

 private:
  std::size_t offset(std::size_t index) const { return index - 1 < length_ ? index - 1 : length_; }

  std::size_t length_;
  Take take_;
};

}  // namespace

std::size_t fitting_end(const Rule& rule, const PaddedText& text, std::size_t position) {
  return end_if_fits(rule, text, position);
}

std::string convert_padded_text(const PaddedText& text, std::vector<SkippedByte>* skipped) {
  PhonemeWriter writer(text, skipped);
  scan(text, writer);
  return writer.phonemes();
}

void convert_padded_text(const PaddedText& text, void* context, PhonemeSink sink) {
  SinkWriter writer(text, context, sink);
  scan(text, writer);
}

std::vector<RuleStep> trace_padded_text(const PaddedText& text) {
  std::vector<RuleStep> steps;
  StepMaker recorder(text, [&steps](const RuleStep& step) { steps.push_back(step); });
  scan(text, recorder);
  return steps;
}

std::size_t phoneme_bound(const PaddedText& text) {
  return (text.terminator() - 1) * english_rule_index.max_output_per_byte;
}

void convert_padded_text(const PaddedText& text, OutputBuffer& phonemes, void* context,
                         SkippedSink skipped) {
  BufferWriter writer(text, phonemes, context, skipped);
  scan(text, writer);
}

void trace_padded_text(const PaddedText& text, void* context, StepSink sink) {
  StepMaker maker(text, [context, sink](const RuleStep& step) { sink(context, step); });
  scan(text, maker);
}

}  // namespace romify
