// The WebAssembly module's interface to JavaScript (romify.js): plain
// functions over buffers in the module's memory, so that many texts cross
// the boundary in one call and no string is passed one by one.
//
// The caller writes UTF-8 text into the input buffer (romify_input), and for
// a list of texts the end of each into the list of ends (romify_input_ends),
// then calls romify_run(). The results are one output buffer of UTF-8
// segments, the UTF-16 end of each segment, and a list of numbers, all
// described by the record that romify_run() returns. UTF-16 ends and offsets
// are what a JavaScript string counts in.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "letter_to_sound/english_rules.h"
#include "romaji/syllable_table.h"
#include "romify.h"
#include "wasm/utf16_offsets.h"

namespace romify {
namespace {

enum class Job : std::uint32_t {
  kPhonemes,   // one segment a text
  kSyllables,  // one segment a text
  kRomaji,     // one segment a text
  kTables,     // the rule lists and the syllable table; takes no text
  kKatakana,   // one segment a text
  kConvert,    // four segments a text (the stages), and the skipped bytes
  kTrace,      // one segment a text (the phonemes), and the steps
};

enum class Layout : std::uint32_t {
  kOne,    // the input is one text
  kLines,  // the input is texts separated by '\n'; a stage job's segments
           // are written the same way, as one segment
  kList,   // the input is the texts back to back, with a list of their ends
};

// Where JavaScript finds the results: addresses in the module's memory and
// counts.
struct Result {
  std::uint32_t data;
  std::uint32_t size;
  std::uint32_t ends;
  std::uint32_t end_count;
  std::uint32_t numbers;
  std::uint32_t number_count;
};

std::vector<char> input;
std::vector<std::uint32_t> input_ends;
std::string output;
std::vector<std::uint32_t> output_ends;
std::vector<std::uint32_t> numbers;
std::uint32_t output_units = 0;
std::uint32_t katakana_flags = 0;
Result result;

std::uint32_t address(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Appends `text` to the output as a segment of its own.
void add_segment(std::string_view text) {
  output.append(text);
  output_units += static_cast<std::uint32_t>(utf16_length(text));
  output_ends.push_back(output_units);
}

void add_number(std::size_t number) { numbers.push_back(static_cast<std::uint32_t>(number)); }

KatakanaOptions katakana_options() { return {.vu_as_bu = (katakana_flags & 1) != 0}; }

std::string stage_output(Job job, std::string_view text) {
  // The skipped bytes are dropped, not reported: the module writes nothing.
  static std::vector<SkippedByte> skipped;
  skipped.clear();
  std::string phonemes = english_to_phonemes(text, skipped);
  if (job == Job::kPhonemes) return phonemes;
  std::string syllables = phonemes_to_syllables(phonemes);
  if (job == Job::kSyllables) return syllables;
  std::string romaji = syllables_to_romaji(syllables);
  if (job == Job::kRomaji) return romaji;
  return romaji_to_katakana(romaji, katakana_options());
}

// A conversion: its four stages as segments; as numbers the count of
// skipped bytes, then for each the UTF-16 range of its character and its
// value.
void convert_text(std::string_view text) {
  const Conversion conversion = convert(text, katakana_options());
  add_segment(conversion.phonemes);
  add_segment(conversion.syllables);
  add_segment(conversion.romaji);
  add_segment(conversion.katakana);
  add_number(conversion.skipped.size());
  if (conversion.skipped.empty()) return;
  const Utf16Offsets offsets(text);
  for (const SkippedByte& byte : conversion.skipped) {
    add_number(offsets.begin(byte.offset));
    add_number(offsets.end(byte.offset + 1));
    add_number(byte.value);
  }
}

// A trace: the phonemes as a segment; as numbers the count of rule steps,
// then for each its UTF-16 range in the text, its list and its place (kNone
// for both where no rule converts the byte); then the count of syllable
// steps, and for each its range in the phonemes and its row (kNone where no
// row matches).
void trace_text(std::string_view text) {
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  const std::vector<RuleStep> steps = trace_rules(text);
  const Utf16Offsets offsets(text);
  std::string phonemes;
  add_number(steps.size());
  for (const RuleStep& step : steps) {
    add_number(offsets.begin(step.begin));
    add_number(offsets.end(step.end));
    if (step.rule == nullptr) {
      add_number(kNone);
      add_number(kNone);
    } else {
      add_number(step.list);
      add_number(step.place);
      phonemes.append(step.rule->output);
    }
  }
  add_segment(phonemes);
  const std::vector<SyllableStep> syllable_steps = trace_syllables(phonemes);
  add_number(syllable_steps.size());
  for (const SyllableStep& step : syllable_steps) {
    add_number(step.begin);
    add_number(step.end);
    add_number(step.row == nullptr ? kNone
                                   : static_cast<std::size_t>(step.row - syllable_table.data()));
  }
}

void run_text(Job job, std::string_view text) {
  switch (job) {
    case Job::kPhonemes:
    case Job::kSyllables:
    case Job::kRomaji:
    case Job::kKatakana:
      add_segment(stage_output(job, text));
      break;
    case Job::kConvert:
      convert_text(text);
      break;
    case Job::kTrace:
      trace_text(text);
      break;
    case Job::kTables:
      break;
  }
}

// Each rule as four segments (left, match, right, output), list by list,
// then each syllable row as two (phonemes, syllable); the numbers are the
// rule count of each list.
void write_tables() {
  for (const Rule* list : rule_lists) {
    add_number(rule_count(list));
    for (const Rule* rule = list; rule->match != nullptr; ++rule) {
      for (const char* field : {rule->left, rule->match, rule->right, rule->output}) {
        add_segment(field);
      }
    }
  }
  for (const SyllableRow& row : syllable_table) {
    add_segment(row.phonemes);
    add_segment(row.syllable);
  }
}

// Where the line that starts at `begin` ends. The lines of a batch are
// mostly a word long, and for so few bytes a plain loop is quicker than
// wasi-libc's memchr, which std::string_view::find calls.
std::size_t line_end(std::string_view all, std::size_t begin) {
  while (begin < all.size() && all[begin] != '\n') ++begin;
  return begin;
}

bool is_stage(Job job) { return job <= Job::kRomaji || job == Job::kKatakana; }

void run(Job job, Layout layout, std::string_view all, std::size_t count) {
  switch (layout) {
    case Layout::kOne:
      if (is_stage(job)) {
        // The common call for one text: its result is the output as it is,
        // a segment with no end given.
        output = stage_output(job, all);
      } else {
        run_text(job, all);
      }
      break;
    case Layout::kLines:
      for (std::size_t begin = 0;;) {
        const std::size_t end = line_end(all, begin);
        if (is_stage(job)) {
          output.append(stage_output(job, all.substr(begin, end - begin)));
          if (end == all.size()) break;
          output.push_back('\n');
        } else {
          run_text(job, all.substr(begin, end - begin));
          if (end == all.size()) break;
        }
        begin = end + 1;
      }
      break;
    case Layout::kList:
      for (std::size_t i = 0, begin = 0; i < count; ++i) {
        const std::size_t end = std::clamp<std::size_t>(input_ends[i], begin, all.size());
        run_text(job, all.substr(begin, end - begin));
        begin = end;
      }
      break;
  }
}

}  // namespace
}  // namespace romify

using namespace romify;

// A buffer for at least `size` bytes of input text, kept from call to call
// with what it holds. Its address changes only when it grows.
extern "C" __attribute__((export_name("romify_input"))) char* romify_input(std::size_t size) {
  if (size > input.size()) input.resize(size);
  return input.data();
}

// A list for the ends of at least `count` texts of input, in bytes from the
// input's start, kept as romify_input() keeps the text.
extern "C" __attribute__((export_name("romify_input_ends"))) std::uint32_t* romify_input_ends(
    std::size_t count) {
  if (count > input_ends.size()) input_ends.resize(count);
  return input_ends.data();
}

// Runs `job` over the first `size` bytes of the input, laid out as `layout`
// says (with `count` texts for a list), and returns the record of results.
// `flags` holds the katakana options: bit 0 is vu_as_bu.
extern "C" __attribute__((export_name("romify_run"))) const Result* romify_run(
    std::uint32_t job, std::uint32_t layout, std::size_t size, std::size_t count,
    std::uint32_t flags) {
  const std::string_view text(input.data(), std::min(size, input.size()));
  count = std::min(count, input_ends.size());
  output.clear();
  output_ends.clear();
  numbers.clear();
  output_units = 0;
  katakana_flags = flags;
  if (static_cast<Job>(job) == Job::kTables) {
    write_tables();
  } else {
    run(static_cast<Job>(job), static_cast<Layout>(layout), text, count);
  }
  result = {address(output.data()),      static_cast<std::uint32_t>(output.size()),
            address(output_ends.data()), static_cast<std::uint32_t>(output_ends.size()),
            address(numbers.data()),     static_cast<std::uint32_t>(numbers.size())};
  return &result;
}
