// The WebAssembly module's interface to JavaScript (romify.js): plain
// functions over buffers in the module's memory, so that many texts cross
// the boundary in one call and no string is passed one by one.
//
// The caller writes UTF-8 text into the input buffer (romify_input), and for
// a list of texts the end of each into the list of ends (romify_input_ends),
// then calls romify_run(). The results are one output buffer of UTF-8
// segments, the UTF-16 and the UTF-8 end of each segment, and a list of
// numbers, all described by the record that romify_run() returns. UTF-16
// ends and offsets are what a JavaScript string counts in. The loanword
// reading's separator and lexicon are set apart, once for the calls after
// them (romify_reading_options, romify_add_lexicon).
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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kana/hepburn.h"
#include "letter_to_sound/english_rules.h"
#include "lexicon/pronouncing_dictionary.h"
#include "lexicon/unidic_table.h"
#include "loanword/conventions.h"
#include "loanword/pronunciation_model.h"
#include "loanword/spelling_alignment.h"
#include "romaji/syllable_table.h"
#include "romify.h"
#include "text/tokens.h"
#include "wasm/utf16_offsets.h"

namespace romify {
namespace {

// The stage jobs give one segment a text; the others a record each.
enum class Job : std::uint32_t {
  kPhonemes,         // the classic reading's phonemes of English text
  kSyllables,        // its syllables
  kRomaji,           // its romaji
  kTables,           // the rule lists and the syllable table; takes no text
  kKatakana,         // its katakana
  kConvert,          // four segments a text (the stages), and the skipped bytes
  kTrace,            // the same, and the rule and syllable steps
  kToSyllables,      // the syllables of a phoneme string
  kToRomaji,         // the romaji of a syllable string
  kToKatakana,       // the katakana of a romaji string
  kReadingKatakana,  // the loanword reading's katakana
  kReading,          // the loanword reading with its tokens
};
constexpr std::uint32_t kJobCount = 12;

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
  kRecords,    // more skipped bytes, steps and tokens than kMaxRecords
  kReading,    // the loanword reading of a text
  kLexicon,    // a lexicon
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

// The loanword reading. A byte of text gives at most this much katakana
// from what the library holds: the longest is ダブリュー (15 bytes), the
// letter W read alone or in an acronym; a number gives less a byte
// ("77%", セブンティーセブンパーセント, 42 bytes for 3), a Japanese mark 3
// bytes for 1, and a word that the rules read at most two phonemes a letter,
// each a kana and a mark. Taken at twice the longest.
constexpr std::uint64_t kReadingKanaPerByte = 32;
// And at most this much ARPAbet: "D AH1 B AH0 L Y UW0" (19 bytes) for W.
constexpr std::uint64_t kReadingPhonemesPerByte = 40;
// Beyond that a byte may give a reading of the user's lexicon (a word of
// one letter its whole reading) or the separator (one for each run of
// white space): `extra` is the longest of each, together.
constexpr std::uint64_t most_reading_kana(std::uint64_t n, std::uint64_t extra) {
  return (kReadingKanaPerByte + extra) * n;
}
// What reading one word of w bytes allocates at most, beside what it
// returns: the rules' steps over it and their phonemes, the phonemes as
// ARPAbet aligned with the spelling, and its katakana, its ARPAbet and the
// words of a number, each growing through three times its room.
constexpr std::uint64_t word_need(std::uint64_t w) {
  return trace_rules_need(w) + phonemes_need(w, w) +
         3 *
             (sizeof(loanword::AlignedPhoneme) * kPhonemesPerByte + kReadingKanaPerByte +
              kReadingPhonemesPerByte + 8) *
             (w + 1);
}
// What the reading of n bytes allocates at most, its longest word w bytes
// long: the tokens (at most one a byte), their folded text (at most 3 bytes
// a byte, as U+FFFD for a byte that is not UTF-8) and the bytes that are
// not UTF-8, each growing through three times its room; the katakana
// likewise; one word at a time; and for a trace each token's record, and
// its phonemes and katakana, each in a block of its own (at most 32 bytes
// more for each) and growing as they are written.
constexpr std::uint64_t reading_need(std::uint64_t n, std::uint64_t w, std::uint64_t extra,
                                     bool trace) {
  const std::uint64_t tokens = 3 * (3 + sizeof(text::Token) + sizeof(text::InvalidByte)) * n;
  const std::uint64_t kana = 3 * most_reading_kana(n, extra);
  if (!trace) return tokens + kana + word_need(w);
  const std::uint64_t records = (sizeof(loanword::ReadToken) + 2 * 32) * n +
                                3 * (kReadingPhonemesPerByte * n + most_reading_kana(n, extra));
  return tokens + kana + word_need(w) + records + offsets_need(n);
}
// The numbers of a token's conventions, where a trace names them: how many
// follow, and the set's bits in words of 32.
constexpr std::uint64_t kConventionWords = loanword::kMaxConventions / 32;
constexpr std::uint64_t kConventionNumbers = 1 + kConventionWords;
// The results of the reading of n bytes: the katakana, for a trace its
// romaji (never longer) and each token's phonemes and katakana, their ends
// and the numbers (with each token's conventions where they are named),
// each of which a growing buffer may allocate four times over.
constexpr std::uint64_t reading_results(std::uint64_t n, std::uint64_t extra, bool trace,
                                        bool conventions) {
  const std::uint64_t kana = most_reading_kana(n, extra);
  if (!trace) return 4 * (kana + 2 * sizeof(std::uint32_t));
  const std::uint64_t per_token = 6 + (conventions ? kConventionNumbers : 0);
  return 4 * (3 * kana + kReadingPhonemesPerByte * n + 2 * sizeof(std::uint32_t) * (2 + 2 * n) +
              sizeof(std::uint32_t) * (2 + per_token * n));
}
constexpr std::uint64_t worst_reading_bytes(std::uint64_t n, std::uint64_t extra, bool trace,
                                            bool conventions) {
  return reading_need(n, n, extra, trace) + reading_results(n, extra, trace, conventions);
}

// What making a lexicon of n bytes of text allocates at most: each entry
// takes a node of the table, its strings and its bucket, at most 64 bytes
// beyond the entry's text, and an entry takes 4 bytes at least; the
// lexicon is built apart and then swapped in.
constexpr std::uint64_t lexicon_need(std::uint64_t n) { return 2 * (16 + 2) * n + 4096; }

// The length of the longest run of bytes without ASCII white space, which
// no word of the loanword reading is longer than.
std::size_t longest_word(std::string_view text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (const char c : text) {
    const bool white = c == ' ' || (c >= '\t' && c <= '\r');
    run = white ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

std::vector<char> input;
std::vector<std::uint32_t> input_ends;
std::string output;
std::vector<std::uint32_t> output_ends;
std::vector<std::uint32_t> output_byte_ends;
std::vector<std::uint32_t> numbers;
std::vector<SkippedByte> skipped;
std::uint32_t output_units = 0;
std::uint32_t flags = 0;
std::size_t records = 0;

// A lexicon that JavaScript made, and the longest reading it may give: at
// most its longest line.
struct LoadedLexicon {
  lexicon::UserLexicon lexicon;
  std::size_t longest = 0;
};
// The lexicons, by their number less one; a dropped one is null.
std::vector<std::unique_ptr<LoadedLexicon>> lexicons;
// The separator and the lexicon of the loanword reading.
std::string separator = " ";
const LoadedLexicon* reading_lexicon = nullptr;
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

// The flags of a classic job: bit 0 is vu_as_bu.
KatakanaOptions katakana_options() { return {.vu_as_bu = (flags & 1) != 0}; }

// The flags of a loanword job: bit 0 is vu, bit 1 ascii_punctuation,
// bits 2 and 3 the romaji of a trace: none, or the long vowels as macrons,
// carets or doubled; bit 4 read_addresses; and bit 5 whether a trace names
// the conventions that its words followed.
loanword::LoanwordOptions loanword_options() {
  return {.separator = separator,
          .ascii_punctuation = (flags & 2) != 0,
          .vu = (flags & 1) != 0,
          .read_addresses = (flags & 16) != 0,
          .lexicon = reading_lexicon == nullptr ? nullptr : &reading_lexicon->lexicon};
}
std::uint32_t romaji_style() { return flags >> 2 & 3; }
bool conventions_asked() { return (flags & 32) != 0; }
constexpr kana::LongVowelStyle kRomajiStyles[] = {
    kana::LongVowelStyle::kMacron, kana::LongVowelStyle::kMacron, kana::LongVowelStyle::kCaret,
    kana::LongVowelStyle::kDoubled};

// The longest lexicon reading and separator that a byte of text may give.
std::uint64_t reading_extra() {
  return separator.size() + (reading_lexicon == nullptr ? 0 : reading_lexicon->longest);
}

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

bool syllables_of(std::string_view phonemes, std::string& syllables) {
  if (!fits(Limit::kSyllables, syllables_need(phonemes.size()))) return false;
  syllables = phonemes_to_syllables(phonemes);
  return true;
}

bool romaji_of(std::string_view syllables, std::string& romaji) {
  if (!fits(Limit::kRomaji, romaji_need(syllables.size()))) return false;
  romaji = syllables_to_romaji(syllables);
  return true;
}

bool katakana_of(std::string_view romaji, std::string& katakana) {
  if (!fits(Limit::kKatakana, katakana_need(romaji.size()))) return false;
  katakana = romaji_to_katakana(romaji, katakana_options());
  return true;
}

// Whether the loanword reading of `text` surely fits, where the call is
// checked; its longest word is sought only then.
bool reading_fits(std::string_view text, bool trace) {
  if (!checking) return result.limit == Limit::kNone;
  return fits(Limit::kReading,
              reading_need(text.size(), longest_word(text), reading_extra(), trace));
}

bool reading_katakana_of(std::string_view text, std::string& katakana) {
  if (!reading_fits(text, false)) return false;
  katakana = loanword::loanword_katakana(text, loanword_options());
  return true;
}

// The output of a stage job for one text, each stage's input released once
// the next is made.
bool stage_output(Job job, std::string_view text, std::string& out) {
  switch (job) {
    case Job::kToSyllables:
      return syllables_of(text, out);
    case Job::kToRomaji:
      return romaji_of(text, out);
    case Job::kToKatakana:
      return katakana_of(text, out);
    case Job::kReadingKatakana:
      return reading_katakana_of(text, out);
    default:
      break;
  }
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
// skipped bytes, then for each the UTF-16 offset of its character and its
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
  if (!make_room(numbers, 1 + 2 * skipped.size())) return false;
  add_number(skipped.size());
  if (skipped.empty()) return true;
  if (!fits(Limit::kResults, offsets_need(text.size()))) return false;
  const Utf16Offsets offsets(text);
  for (const SkippedByte& byte : skipped) {
    add_number(offsets.begin(byte.offset));
    add_number(byte.value);
  }
  return true;
}

// A trace: the conversion, then as numbers the count of rule steps, and for
// each its UTF-16 range in the text, its list and its place (kNone for both
// where no rule converts the byte); then the count of syllable steps, and
// for each its range in the phonemes and its row (kNone where no row
// matches).
bool trace_text(std::string_view text) {
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  if (!convert_text(text) || !fits(Limit::kTrace, trace_rules_need(text.size()))) return false;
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

// A token's conventions: 0 for a token not read through them, else the
// count of words that follow and the bits of its set in them, 32 a word,
// bit i for the row that Job::kTables names i-th.
void add_conventions(const loanword::ReadToken& token) {
  if (!token.from_phonemes) {
    add_number(0);
    return;
  }
  add_number(kConventionWords);
  for (std::size_t word = 0; word < kConventionWords; ++word) {
    std::uint32_t bits = 0;
    for (std::size_t bit = 0; bit < 32; ++bit) {
      if (token.conventions.test(32 * word + bit)) bits |= std::uint32_t{1} << bit;
    }
    add_number(bits);
  }
}

// The loanword reading with its tokens: the katakana as a segment, then its
// romaji where the flags ask for it, then each token's phonemes and
// katakana; as numbers the count of tokens, and for each its UTF-16 range in
// the text, its kind and its source, and where the flags ask for them, its
// conventions (add_conventions()); then the count of bytes that are not
// UTF-8, and for each its UTF-16 offset and its value.
bool read_text(std::string_view text) {
  if (!reading_fits(text, true)) return false;
  const bool conventions = conventions_asked();
  const loanword::LoanwordReading reading =
      loanword::trace_loanword_reading(text, loanword_options(), conventions);
  if (!add_records(reading.tokens.size() + reading.invalid.size()) ||
      !add_segment(reading.katakana)) {
    return false;
  }
  if (romaji_style() != 0 &&
      !add_segment(kana::katakana_to_hepburn(reading.katakana, kRomajiStyles[romaji_style()]))) {
    return false;
  }
  const std::size_t per_token = 4 + (conventions ? kConventionNumbers : 0);
  if (!make_room(numbers, 2 + per_token * reading.tokens.size() + 2 * reading.invalid.size())) {
    return false;
  }
  const Utf16Offsets offsets(text);
  add_number(reading.tokens.size());
  for (const loanword::ReadToken& token : reading.tokens) {
    if (!add_segment(token.phonemes) || !add_segment(token.katakana)) return false;
    add_number(offsets.begin(token.begin));
    add_number(offsets.end(token.end));
    add_number(static_cast<std::size_t>(token.kind));
    add_number(static_cast<std::size_t>(token.source));
    if (conventions) add_conventions(token);
  }
  add_number(reading.invalid.size());
  for (const text::InvalidByte& byte : reading.invalid) {
    add_number(offsets.begin(byte.offset));
    add_number(byte.value);
  }
  return true;
}

bool is_stage(Job job) {
  return job != Job::kConvert && job != Job::kTrace && job != Job::kReading && job != Job::kTables;
}

bool run_text(Job job, std::string_view text) {
  switch (job) {
    case Job::kConvert:
      return convert_text(text);
    case Job::kTrace:
      return trace_text(text);
    case Job::kReading:
      return read_text(text);
    case Job::kTables:
      return true;
    default: {
      std::string out;
      return stage_output(job, text, out) && add_segment(out);
    }
  }
}

// Each rule as four segments (left, match, right, output), list by list,
// then each syllable row as two (phonemes, syllable), then the names of the
// token kinds and of the sources in the order of their enums, then each
// convention's id; the numbers are the rule count of each list, then the
// counts of rows, kinds, sources and conventions.
void write_tables() {
  numbers.reserve(rule_lists.size() + 4);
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
  constexpr auto kKinds = static_cast<std::size_t>(text::TokenKind::kOther) + 1;
  for (std::size_t kind = 0; kind < kKinds; ++kind) {
    add_segment(text::token_kind_name(static_cast<text::TokenKind>(kind)));
  }
  constexpr auto kSources = static_cast<std::size_t>(loanword::Source::kText) + 1;
  for (std::size_t source = 0; source < kSources; ++source) {
    add_segment(loanword::source_name(static_cast<loanword::Source>(source)));
  }
  for (const loanword::Convention& convention : loanword::conventions()) {
    add_segment(convention.id);
  }
  add_number(syllable_table.size());
  add_number(kKinds);
  add_number(kSources);
  add_number(loanword::conventions().size());
}

// Where the line that starts at `begin` ends. The lines of a batch are
// mostly a word long, and for so few bytes a plain loop is quicker than
// wasi-libc's memchr, which std::string_view::find calls.
std::size_t line_end(std::string_view all, std::size_t begin) {
  while (begin < all.size() && all[begin] != '\n') ++begin;
  return begin;
}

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

// Whether the output of a stage job is ASCII: the classic reading's stages
// up to the romaji, whose rules write nothing else.
bool ascii_output(Job job) { return job <= Job::kRomaji; }

// The most that a call of `job` over `size` bytes in `texts` texts may
// allocate in all.
std::uint64_t worst_call_bytes(Job job, std::uint64_t size, std::uint64_t texts) {
  if (job == Job::kReading || job == Job::kReadingKatakana) {
    const bool trace = job == Job::kReading;
    const bool named = trace && conventions_asked();
    const std::uint64_t per_text = worst_reading_bytes(0, reading_extra(), trace, named);
    const std::uint64_t per_byte = worst_reading_bytes(1, reading_extra(), trace, named) - per_text;
    return per_byte * size + per_text * texts;
  }
  return kWorstPerByte * size + kWorstPerText * texts;
}

// Empties the results for a new call.
void start_results() {
  output.clear();
  output_ends.clear();
  output_byte_ends.clear();
  numbers.clear();
  output_units = 0;
  records = 0;
  result = {};
}

// The record of the results, for JavaScript.
const Result* finish_results() {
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
// `job_flags` holds the options: for a classic job bit 0 is vu_as_bu, for a
// loanword job see loanword_options(). A job or layout that romify.js never
// sends ends the module.
extern "C" __attribute__((export_name("romify_run"))) const Result* romify_run(
    std::uint32_t job, std::uint32_t layout, std::size_t size, std::size_t count,
    std::uint32_t job_flags) {
  if (job >= kJobCount || layout >= kLayoutCount) __builtin_trap();
  const std::string_view text(input.data(), std::min(size, input.size()));
  count = std::min(count, input_ends.size());
  start_results();
  flags = job_flags;
  // The texts of the call: one, the lines (at most one a byte and one), or
  // the list's.
  const std::uint64_t texts = layout == static_cast<std::uint32_t>(Layout::kOne) ? 1
                              : layout == static_cast<std::uint32_t>(Layout::kLines)
                                  ? text.size() + 1
                                  : count;
  checking =
      worst_call_bytes(static_cast<Job>(job), text.size(), texts) + kSlackBytes > memory_left();
  if (static_cast<Job>(job) == Job::kTables) {
    write_tables();
  } else {
    run(static_cast<Job>(job), static_cast<Layout>(layout), text, count);
  }
  if (static_cast<Layout>(layout) != Layout::kList && is_stage(static_cast<Job>(job))) {
    output_units = static_cast<std::uint32_t>(
        ascii_output(static_cast<Job>(job)) ? output.size() : utf16_length(output));
  }
  return finish_results();
}

// The file of the pronunciation model, UniDic's loanwords and the
// pronouncing dictionary, which JavaScript copies in: the model's file
// (loanword/internal/pronunciation_model_file.h), UniDic's
// (lexicon/internal/unidic_file.h), then the dictionary's
// (lexicon/internal/dictionary_data.h), as the package's
// romify-dictionary.bin holds them.
std::vector<char> dictionary_file;

// A buffer for a dictionary file of `size` bytes, in which JavaScript writes
// it for romify_load_dictionary(); null where the memory has no room for
// it. The dictionary, UniDic's table and the model loaded before are
// dropped: until the next are loaded the lookups find no word and unknown
// words are read by the rules.
extern "C" __attribute__((export_name("romify_dictionary_buffer"))) char* romify_dictionary_buffer(
    std::size_t size) {
  lexicon::unload_pronouncing_dictionary();
  lexicon::unload_unidic();
  loanword::unload_pronunciation_model();
  std::vector<char>().swap(dictionary_file);
  if (std::uint64_t{size} + kSlackBytes > memory_left()) return nullptr;
  dictionary_file.resize(size);
  return dictionary_file.data();
}

// Makes the `size` bytes at `file`, the buffer of romify_dictionary_buffer(),
// the pronunciation model, UniDic's loanwords and the pronouncing dictionary
// of the loanword reading (loanword/pronunciation_model.h,
// lexicon/unidic_table.h, lexicon/pronouncing_dictionary.h), one file after
// another: true, or false, with none loaded, where they are not the three
// files of this version. Bytes anywhere else end the module.
extern "C" __attribute__((export_name("romify_load_dictionary"))) bool romify_load_dictionary(
    const char* file, std::size_t size) {
  if (file != dictionary_file.data() || size != dictionary_file.size()) __builtin_trap();
  const std::string_view bytes(file, size);
  const std::size_t model_size = loanword::pronunciation_model_file_size(bytes);
  if (model_size == 0 || model_size > size) return false;
  const std::string_view after_model = bytes.substr(model_size);
  const std::size_t unidic_size = lexicon::unidic_file_size(after_model);
  if (unidic_size == 0 || unidic_size > after_model.size()) return false;
  const std::string_view dictionary = after_model.substr(unidic_size);
  if (loanword::load_pronunciation_model(bytes.substr(0, model_size))) {
    if (lexicon::load_unidic(after_model.substr(0, unidic_size))) {
      if (lexicon::load_pronouncing_dictionary({dictionary.data(), dictionary.size()})) return true;
      lexicon::unload_unidic();
    }
    loanword::unload_pronunciation_model();
  }
  return false;
}

// Sets the loanword reading's separator, the first `separator_size` bytes of
// the input, and its lexicon: a number that romify_add_lexicon() gave, or 0
// for none; for the calls after this one. A lexicon that is no more ends the
// module.
extern "C" __attribute__((export_name("romify_reading_options"))) void romify_reading_options(
    std::size_t separator_size, std::uint32_t lexicon_number) {
  separator.assign(input.data(), std::min(separator_size, input.size()));
  if (lexicon_number == 0) {
    reading_lexicon = nullptr;
    return;
  }
  if (lexicon_number > lexicons.size() || lexicons[lexicon_number - 1] == nullptr) {
    __builtin_trap();
  }
  reading_lexicon = lexicons[lexicon_number - 1].get();
}

// Whether a lexicon of `size` bytes of text may fit, as romify_add_lexicon()
// reckons it, in what the memory can grow by now, which never becomes more:
// where it surely does not, the record's limit says so, and JavaScript
// refuses the lexicon before its text is copied in.
extern "C" __attribute__((export_name("romify_lexicon_fits"))) const Result* romify_lexicon_fits(
    double size) {
  start_results();
  checking = true;
  fits(Limit::kLexicon, lexicon_need(static_cast<std::uint64_t>(size)));
  return finish_results();
}

// Makes a lexicon of the input: its first `name_size` bytes are the name
// that messages give it, the `text_size` bytes after them the lexicon's
// text (lexicon/user_lexicon.h). The record's numbers are the lexicon's number
// for romify_reading_options() and how many words it holds; where a line is
// malformed they are none, and its one segment is the message
// ("NAME:LINE: message").
extern "C" __attribute__((export_name("romify_add_lexicon"))) const Result* romify_add_lexicon(
    std::size_t name_size, std::size_t text_size) {
  start_results();
  name_size = std::min(name_size, input.size());
  text_size = std::min(text_size, input.size() - name_size);
  const std::string_view name(input.data(), name_size);
  const std::string_view text(input.data() + name_size, text_size);
  checking = true;
  if (fits(Limit::kLexicon, lexicon_need(text_size))) {
    auto made = std::make_unique<LoadedLexicon>();
    std::string error;
    if (made->lexicon.add_text(text, name, error)) {
      for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        made->longest = std::max(made->longest, end - begin);
        begin = end + 1;
      }
      numbers.push_back(static_cast<std::uint32_t>(made->lexicon.size()));
      lexicons.push_back(std::move(made));
      numbers.insert(numbers.begin(), static_cast<std::uint32_t>(lexicons.size()));
    } else {
      add_segment(error);
    }
  }
  return finish_results();
}

// Drops the lexicon numbered `lexicon_number`, and its memory.
extern "C" __attribute__((export_name("romify_drop_lexicon"))) void romify_drop_lexicon(
    std::uint32_t lexicon_number) {
  if (lexicon_number == 0 || lexicon_number > lexicons.size()) return;
  if (reading_lexicon == lexicons[lexicon_number - 1].get()) reading_lexicon = nullptr;
  lexicons[lexicon_number - 1].reset();
}
