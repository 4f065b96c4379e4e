// The WebAssembly module's interface to JavaScript (romify.js): plain
// functions over buffers in the module's memory, so that many texts cross
// the boundary in one call and no string is passed one by one.
//
// The caller writes UTF-8 text into the input buffer (romify_input), and for
// a list of texts the end of each into the list of ends (romify_input_ends),
// then calls romify_run(). The results are one output buffer of UTF-8
// segments, the UTF-16 and the UTF-8 end of each segment, and a list of
// numbers, all described by the record that romify_run() returns. UTF-16
// ends and offsets are what a JavaScript string counts in.
//
// A wasm32 memory holds at most 4 GiB, and an allocation that finds no room
// ends the module (a trap). So before each stage of a text, and before the
// results grow, the module reckons what that step may allocate at most,
// from the length of what it reads and the stage's worst-case growth, and
// where the memory could not grow by that much it stops and says so in the
// record instead.
#include <algorithm>
#include <array>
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
constexpr std::uint32_t kJobCount = 7;

enum class Layout : std::uint32_t {
  kOne,    // the input is one text
  kLines,  // the input is texts separated by '\n'; a stage job's segments
           // are written the same way, as one segment
  kList,   // the input is the texts back to back, with a list of their ends
};
constexpr std::uint32_t kLayoutCount = 3;

// What a call stopped at, rather than run out of memory.
enum class Limit : std::uint32_t {
  kNone,       // nothing: the call is done
  kPhonemes,   // the letter-to-sound stage of a text
  kSyllables,  // the syllable stage of a text
  kRomaji,     // the romaji stage of a text
  kKatakana,   // the katakana stage of a text
  kTrace,      // the steps of a text's trace
  kResults,    // the results gathered for JavaScript
  kRecords,    // more skipped bytes and steps than kMaxRecords
};

// Where JavaScript finds the results: addresses in the module's memory and
// counts; and, where the call stopped, at what, with the bytes that step
// might have needed and the bytes the memory could still grow by, in KiB.
struct Result {
  std::uint32_t data;
  std::uint32_t size;
  std::uint32_t ends;       // the UTF-16 end of each segment
  std::uint32_t byte_ends;  // the UTF-8 end of each segment
  std::uint32_t end_count;
  std::uint32_t numbers;
  std::uint32_t number_count;
  std::uint32_t units;  // the UTF-16 length of the whole output
  Limit limit;
  std::uint32_t need_kib;
  std::uint32_t left_kib;
};

// A wasm32 memory: at most 65536 pages of 64 KiB.
constexpr std::uint64_t kPageBytes = 65536;
constexpr std::uint64_t kMaxPages = 65536;
// What the allocator may take in one step beyond the blocks asked for: a
// header for each block, and the memory's growth rounded up to pages.
constexpr std::uint64_t kSlackBytes = std::uint64_t{1} << 20;
// The most skipped bytes and steps that one call returns: each becomes a
// JavaScript object, and a JavaScript heap holds some tens of millions.
constexpr std::size_t kMaxRecords = std::size_t{1} << 24;

constexpr std::size_t length(const char* text) { return std::string_view(text).size(); }

// The most phoneme bytes that a rule writes for each byte it reads, so that
// n bytes of text give at most kPhonemesPerByte * (n + 1) phonemes, the
// word boundary after the text included.
constexpr std::size_t kPhonemesPerByte = [] {
  std::size_t most = 1;
  for (const Rule* list : rule_lists) {
    for (const Rule* rule = list; rule->match != nullptr; ++rule) {
      const std::size_t match = length(rule->match);
      most = std::max(most, (length(rule->output) + match - 1) / match);
    }
  }
  return most;
}();

// The most syllable bytes that a row writes for each phoneme byte it reads
// (a byte that no row reads gives one space).
constexpr std::size_t kSyllablesPerPhoneme = [] {
  std::size_t most = 1;
  for (const SyllableRow& row : syllable_table) {
    const std::size_t phonemes = length(row.phonemes);
    most = std::max(most, (length(row.syllable) + phonemes - 1) / phonemes);
  }
  return most;
}();

// The bytes that some rule always reads, whatever stands around them: those
// of a rule with no context that matches the byte alone (the text is
// upper-cased, so a lower-case letter counts as its capital). Any other
// byte may be skipped.
constexpr std::array<bool, 256> kAlwaysRead = [] {
  std::array<bool, 256> read{};
  for (const Rule* list : rule_lists) {
    for (const Rule* rule = list; rule->match != nullptr; ++rule) {
      if (*rule->left == '\0' && *rule->right == '\0' && length(rule->match) == 1) {
        const auto byte = static_cast<unsigned char>(rule->match[0]);
        read[byte] = true;
        if (byte >= 'A' && byte <= 'Z') read[byte - 'A' + 'a'] = true;
      }
    }
  }
  return read;
}();

// What each step allocates at most, from the length of what it reads, and
// the longest output of each stage.

// The letter-to-sound stage of n bytes: a padded copy of the text, two
// offsets a byte for the runs of letters, a buffer with room for the most
// phonemes and the copy of what it holds, and room for `may_skip` skipped
// bytes.
constexpr std::uint64_t most_phonemes(std::uint64_t n) { return kPhonemesPerByte * (n + 1); }
constexpr std::uint64_t phonemes_need(std::uint64_t n, std::uint64_t may_skip) {
  return (n + 8) + 2 * sizeof(std::size_t) * (n + 8) + 2 * most_phonemes(n) +
         sizeof(SkippedByte) * may_skip;
}
// The syllable stage of p phoneme bytes: the first row at every position (8
// bytes each), a buffer of 4 bytes a phoneme, and the copy of the syllables.
constexpr std::uint64_t most_syllables(std::uint64_t p) { return kSyllablesPerPhoneme * p; }
constexpr std::uint64_t syllables_need(std::uint64_t p) {
  return (8 + 4) * p + most_syllables(p) + 16;
}
// The romaji stage of s syllable bytes: a buffer of 3 bytes each, and the
// copy of the romaji, at most as long.
constexpr std::uint64_t most_romaji(std::uint64_t s) { return 3 * s; }
constexpr std::uint64_t romaji_need(std::uint64_t s) { return 2 * most_romaji(s); }
// The katakana stage of r romaji bytes: a buffer of 3 bytes each and a kana
// word, and the copy of the katakana, at most as long.
constexpr std::uint64_t most_katakana(std::uint64_t r) { return 3 * r; }
constexpr std::uint64_t katakana_need(std::uint64_t r) { return 2 * most_katakana(r) + 256; }
// The UTF-16 offsets of every byte of n, and of its end.
constexpr std::uint64_t offsets_need(std::uint64_t n) {
  return 2 * sizeof(std::uint32_t) * (n + 1);
}
// The rule steps of a trace of n bytes (at most one a byte and the
// boundary) grow in a vector, which may take twice their room more than
// once as it grows, beside the padded copy, the runs of letters, the
// offsets and the phonemes, which grow too.
constexpr std::uint64_t trace_rules_need(std::uint64_t n) {
  return (n + 8) + 2 * sizeof(std::size_t) * (n + 8) + 4 * sizeof(RuleStep) * (n + 2) +
         offsets_need(n) + 3 * most_phonemes(n);
}
// The syllable steps of p phoneme bytes (one a phoneme at most) likewise,
// beside the first row at every position.
constexpr std::uint64_t trace_syllables_need(std::uint64_t p) {
  return 8 * p + 4 * sizeof(SyllableStep) * (p + 1);
}

// The most that one text of n bytes may allocate in all, in any job: every
// stage at the longest its input can be, without reuse; its skipped bytes,
// the segments, their ends and the numbers, each of which a growing buffer
// may allocate four times over (the blocks it grows through, 1 + 2 + 4 and
// so on up to twice what it holds); and the steps of a trace.
constexpr std::uint64_t worst_text_bytes(std::uint64_t n) {
  const std::uint64_t p = most_phonemes(n);
  const std::uint64_t s = most_syllables(p);
  const std::uint64_t r = most_romaji(s);
  const std::uint64_t k = most_katakana(r);
  const std::uint64_t stages = phonemes_need(n, 0) + syllables_need(p) + romaji_need(s) +
                               katakana_need(r) + 4 * sizeof(SkippedByte) * n;
  const std::uint64_t results = 4 * (p + s + r + k) + 4 * 2 * sizeof(std::uint32_t) * 4 +
                                4 * sizeof(std::uint32_t) * (2 + 4 * (n + 1) + 3 * p) +
                                offsets_need(n);
  return stages + results + trace_rules_need(n) + trace_syllables_need(p);
}
// worst_text_bytes(n) is kWorstPerByte * n + kWorstPerText.
constexpr std::uint64_t kWorstPerText = worst_text_bytes(0);
constexpr std::uint64_t kWorstPerByte = worst_text_bytes(1) - kWorstPerText;
static_assert(worst_text_bytes(1000) == kWorstPerByte * 1000 + kWorstPerText);

std::vector<char> input;
std::vector<std::uint32_t> input_ends;
std::string output;
std::vector<std::uint32_t> output_ends;
std::vector<std::uint32_t> output_byte_ends;
std::vector<std::uint32_t> numbers;
std::vector<SkippedByte> skipped;
std::uint32_t output_units = 0;
std::uint32_t katakana_flags = 0;
std::size_t records = 0;
// Whether this call's steps are checked: only where the most that the whole
// call may allocate might not fit.
bool checking = false;
Result result;

std::uint32_t address(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

std::uint32_t kib(std::uint64_t bytes) { return static_cast<std::uint32_t>((bytes + 1023) / 1024); }

// The bytes by which the memory can still grow.
std::uint64_t memory_left() {
  return (kMaxPages - static_cast<std::uint64_t>(__builtin_wasm_memory_size(0))) * kPageBytes;
}

// Whether a step that allocates at most `bytes` in all surely fits: the
// memory can grow by that much, whatever blocks are free now. Where it
// cannot, notes the limit in the result, and every later step is refused.
bool fits(Limit step, std::uint64_t bytes) {
  if (result.limit != Limit::kNone) return false;
  if (!checking) return true;
  const std::uint64_t need = bytes + kSlackBytes;
  const std::uint64_t left = memory_left();
  if (need <= left) return true;
  result.limit = step;
  result.need_kib = kib(need);
  result.left_kib = kib(left);
  return false;
}

// Counts `count` more skipped bytes or steps; false beyond kMaxRecords.
bool add_records(std::size_t count) {
  records += count;
  if (records <= kMaxRecords) return true;
  if (result.limit == Limit::kNone) result.limit = Limit::kRecords;
  return false;
}

// Makes room in `container` for `extra` more elements, growing it as
// push_back would (to twice its capacity at least), where that fits.
template <typename Container>
bool make_room(Container& container, std::size_t extra) {
  if (!checking || extra <= container.capacity() - container.size()) return true;
  const std::uint64_t wanted = std::max<std::uint64_t>(2 * std::uint64_t{container.capacity()},
                                                       std::uint64_t{container.size()} + extra);
  // More elements than the memory holds bytes is surely refused.
  const std::uint64_t bytes = wanted <= container.max_size()
                                  ? wanted * sizeof(typename Container::value_type)
                                  : kPageBytes * kMaxPages;
  if (!fits(Limit::kResults, bytes)) return false;
  container.reserve(static_cast<std::size_t>(wanted));
  return true;
}

// Appends `text` to the output as a segment of its own.
bool add_segment(std::string_view text) {
  if (!make_room(output, text.size()) || !make_room(output_ends, 1) ||
      !make_room(output_byte_ends, 1)) {
    return false;
  }
  output.append(text);
  output_units += static_cast<std::uint32_t>(utf16_length(text));
  output_ends.push_back(output_units);
  output_byte_ends.push_back(static_cast<std::uint32_t>(output.size()));
  return true;
}

// Appends numbers; the caller has made room for them.
void add_number(std::size_t number) { numbers.push_back(static_cast<std::uint32_t>(number)); }

KatakanaOptions katakana_options() { return {.vu_as_bu = (katakana_flags & 1) != 0}; }

// Frees a string's memory for the stages after it.
void release(std::string& text) { std::string().swap(text); }

// The stages, each with what it allocates at most: true with its output in
// the last argument, or false, its limit noted, where that might not fit.

// The phonemes of `text`, its skipped bytes in `skipped`, which is given
// room, where the call is checked, for every byte that no rule always reads.
bool phonemes_of(std::string_view text, std::string& phonemes) {
  skipped.clear();
  if (checking) {
    const auto may_skip =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
          return !kAlwaysRead[static_cast<unsigned char>(c)];
        }));
    if (!fits(Limit::kPhonemes, phonemes_need(text.size(), may_skip))) return false;
    skipped.reserve(may_skip);
  }
  phonemes = english_to_phonemes(text, skipped);
  return true;
}

bool syllables_of(const std::string& phonemes, std::string& syllables) {
  if (!fits(Limit::kSyllables, syllables_need(phonemes.size()))) return false;
  syllables = phonemes_to_syllables(phonemes);
  return true;
}

bool romaji_of(const std::string& syllables, std::string& romaji) {
  if (!fits(Limit::kRomaji, romaji_need(syllables.size()))) return false;
  romaji = syllables_to_romaji(syllables);
  return true;
}

bool katakana_of(const std::string& romaji, std::string& katakana) {
  if (!fits(Limit::kKatakana, katakana_need(romaji.size()))) return false;
  katakana = romaji_to_katakana(romaji, katakana_options());
  return true;
}

// The output of a stage job for one text, each stage's input released once
// the next is made.
bool stage_output(Job job, std::string_view text, std::string& out) {
  std::string phonemes;
  if (!phonemes_of(text, phonemes)) return false;
  if (job == Job::kPhonemes) {
    out = std::move(phonemes);
    return true;
  }
  std::string syllables;
  if (!syllables_of(phonemes, syllables)) return false;
  release(phonemes);
  if (job == Job::kSyllables) {
    out = std::move(syllables);
    return true;
  }
  std::string romaji;
  if (!romaji_of(syllables, romaji)) return false;
  release(syllables);
  if (job == Job::kRomaji) {
    out = std::move(romaji);
    return true;
  }
  return katakana_of(romaji, out);
}

// A conversion: its four stages as segments; as numbers the count of
// skipped bytes, then for each the UTF-16 range of its character and its
// value.
bool convert_text(std::string_view text) {
  std::string phonemes;
  std::string syllables;
  std::string romaji;
  std::string katakana;
  if (!phonemes_of(text, phonemes) || !add_records(skipped.size()) || !add_segment(phonemes) ||
      !syllables_of(phonemes, syllables)) {
    return false;
  }
  release(phonemes);
  if (!add_segment(syllables) || !romaji_of(syllables, romaji)) return false;
  release(syllables);
  if (!add_segment(romaji) || !katakana_of(romaji, katakana) || !add_segment(katakana)) {
    return false;
  }
  if (!make_room(numbers, 1 + 3 * skipped.size())) return false;
  add_number(skipped.size());
  if (skipped.empty()) return true;
  if (!fits(Limit::kResults, offsets_need(text.size()))) return false;
  const Utf16Offsets offsets(text);
  for (const SkippedByte& byte : skipped) {
    add_number(offsets.begin(byte.offset));
    add_number(offsets.end(byte.offset + 1));
    add_number(byte.value);
  }
  return true;
}

// A trace: the phonemes as a segment; as numbers the count of rule steps,
// then for each its UTF-16 range in the text, its list and its place (kNone
// for both where no rule converts the byte); then the count of syllable
// steps, and for each its range in the phonemes and its row (kNone where no
// row matches).
bool trace_text(std::string_view text) {
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  if (!fits(Limit::kTrace, trace_rules_need(text.size()))) return false;
  const std::vector<RuleStep> steps = trace_rules(text);
  if (!add_records(steps.size()) || !make_room(numbers, 1 + 4 * steps.size())) return false;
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
  if (!add_segment(phonemes)) return false;
  if (!fits(Limit::kTrace, trace_syllables_need(phonemes.size()))) return false;
  const std::vector<SyllableStep> syllable_steps = trace_syllables(phonemes);
  if (!add_records(syllable_steps.size()) || !make_room(numbers, 1 + 3 * syllable_steps.size())) {
    return false;
  }
  add_number(syllable_steps.size());
  for (const SyllableStep& step : syllable_steps) {
    add_number(step.begin);
    add_number(step.end);
    add_number(step.row == nullptr ? kNone
                                   : static_cast<std::size_t>(step.row - syllable_table.data()));
  }
  return true;
}

bool run_text(Job job, std::string_view text) {
  switch (job) {
    case Job::kPhonemes:
    case Job::kSyllables:
    case Job::kRomaji:
    case Job::kKatakana: {
      std::string out;
      return stage_output(job, text, out) && add_segment(out);
    }
    case Job::kConvert:
      return convert_text(text);
    case Job::kTrace:
      return trace_text(text);
    case Job::kTables:
      break;
  }
  return true;
}

// Each rule as four segments (left, match, right, output), list by list,
// then each syllable row as two (phonemes, syllable); the numbers are the
// rule count of each list.
void write_tables() {
  numbers.reserve(rule_lists.size());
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
        stage_output(job, all, output);
      } else {
        run_text(job, all);
      }
      break;
    case Layout::kLines:
      for (std::size_t begin = 0;;) {
        const std::size_t end = line_end(all, begin);
        const std::string_view line = all.substr(begin, end - begin);
        if (is_stage(job)) {
          std::string out;
          if (!stage_output(job, line, out) || !make_room(output, out.size() + 1)) break;
          output.append(out);
          if (end == all.size()) break;
          output.push_back('\n');
        } else if (!run_text(job, line) || end == all.size()) {
          break;
        }
        begin = end + 1;
      }
      break;
    case Layout::kList:
      for (std::size_t i = 0, begin = 0; i < count; ++i) {
        const std::size_t end = std::clamp<std::size_t>(input_ends[i], begin, all.size());
        if (!run_text(job, all.substr(begin, end - begin))) break;
        begin = end;
      }
      break;
  }
}

// Grows `buffer` to hold at least `count` elements, keeping what it holds;
// null where the memory has no room for it.
template <typename T>
T* grown(std::vector<T>& buffer, std::size_t count) {
  if (count > buffer.size()) {
    // The new block, and the old one while it is copied.
    if (count > buffer.max_size() ||
        std::uint64_t{count} * sizeof(T) + kSlackBytes > memory_left()) {
      return nullptr;
    }
    // A block of exactly that size: resize() alone may take twice as much.
    buffer.reserve(count);
    buffer.resize(count);
  }
  return buffer.data();
}

}  // namespace
}  // namespace romify

using namespace romify;

// A buffer for at least `size` bytes of input text, kept from call to call
// with what it holds; null where the memory has no room for it. Its
// address changes only when it grows.
extern "C" __attribute__((export_name("romify_input"))) char* romify_input(std::size_t size) {
  return grown(input, size);
}

// A list for the ends of at least `count` texts of input, in bytes from the
// input's start, kept as romify_input() keeps the text; null where the
// memory has no room for it.
extern "C" __attribute__((export_name("romify_input_ends"))) std::uint32_t* romify_input_ends(
    std::size_t count) {
  return grown(input_ends, count);
}

// Whether a text of `units` UTF-16 code units can be converted at all: its
// UTF-8 (a byte a unit at least) and its letter-to-sound stage must fit in
// what the memory can still grow by. A call for a larger text is refused
// before the text is copied in.
extern "C" __attribute__((export_name("romify_text_fits"))) bool romify_text_fits(double units) {
  const auto per_unit = static_cast<double>(1 + phonemes_need(1, 0) - phonemes_need(0, 0));
  return units * per_unit + static_cast<double>(phonemes_need(0, 0) + kSlackBytes) <=
         static_cast<double>(memory_left());
}

// Runs `job` over the first `size` bytes of the input, laid out as `layout`
// says (with `count` texts for a list), and returns the record of results.
// `flags` holds the katakana options: bit 0 is vu_as_bu. A job or layout
// that romify.js never sends ends the module.
extern "C" __attribute__((export_name("romify_run"))) const Result* romify_run(
    std::uint32_t job, std::uint32_t layout, std::size_t size, std::size_t count,
    std::uint32_t flags) {
  if (job >= kJobCount || layout >= kLayoutCount) __builtin_trap();
  const std::string_view text(input.data(), std::min(size, input.size()));
  count = std::min(count, input_ends.size());
  output.clear();
  output_ends.clear();
  output_byte_ends.clear();
  numbers.clear();
  output_units = 0;
  records = 0;
  katakana_flags = flags;
  result = {};
  // The texts of the call: one, the lines (at most one a byte and one), or
  // the list's.
  const std::uint64_t texts = layout == static_cast<std::uint32_t>(Layout::kOne) ? 1
                              : layout == static_cast<std::uint32_t>(Layout::kLines)
                                  ? text.size() + 1
                                  : count;
  checking = kWorstPerByte * text.size() + kWorstPerText * texts + kSlackBytes > memory_left();
  if (static_cast<Job>(job) == Job::kTables) {
    write_tables();
  } else {
    run(static_cast<Job>(job), static_cast<Layout>(layout), text, count);
  }
  if (static_cast<Layout>(layout) != Layout::kList && is_stage(static_cast<Job>(job))) {
    output_units = static_cast<std::uint32_t>(
        static_cast<Job>(job) == Job::kKatakana ? utf16_length(output) : output.size());
  }
  result.data = address(output.data());
  result.size = static_cast<std::uint32_t>(output.size());
  result.ends = address(output_ends.data());
  result.byte_ends = address(output_byte_ends.data());
  result.end_count = static_cast<std::uint32_t>(output_ends.size());
  result.numbers = address(numbers.data());
  result.number_count = static_cast<std::uint32_t>(numbers.size());
  result.units = output_units;
  return &result;
}
