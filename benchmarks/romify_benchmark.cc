// Speed of each conversion stage and of the whole pipeline, on English words,
// prose and long runs of one letter, and of the loanword reading's tokens,
// beside a null converter measured in the same run; of the two readings that
// romify-kana gives, the classic one (the three stages and the katakana) and
// the loanword reading (with and without its tokens), on the words and the
// prose; and of the pronouncing dictionary's lookup of the words, beside a
// hash table of the same entries. After the usual table, every figure is
// printed again as a ratio to the null converter (or the hash table) on the
// same input, and the loanword reading's as a ratio to the classic one.
//
// The words come from ROMIFY_WORDS, else /usr/share/dict/words (ASCII
// letters only), else a short built-in list.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "letter_to_sound/rule_matcher.h"
#include "lexicon/internal/dictionary_blocks.h"
#include "lexicon/pronouncing_dictionary.h"
#include "loanword/compound_words.h"
#include "loanword/internal/entry_facts.h"
#include "loanword/loanword_reading.h"
#include "loanword/spelling_alignment.h"
#include "pipeline/convert.h"
#include "romaji/katakana.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"
#include "text/tokens.h"

namespace {

using romify::english_to_phonemes;
using romify::phonemes_to_syllables;
using romify::romaji_to_katakana;
using romify::syllables_to_romaji;

// The least a converter of this shape does per text: a padded, upper-cased
// working copy, then one table-looked-up byte per input byte into a new
// string.
constexpr std::array<char, 256> kNullTable = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<char>(c ^ 0x20);
  return table;
}();

std::string null_convert(const std::string& text) {
  std::string padded(text.size() + 2, ' ');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    padded[i + 1] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 1; i + 1 < padded.size(); ++i) {
    out.push_back(kNullTable[static_cast<unsigned char>(padded[i])]);
  }
  return out;
}

bool is_ascii_word(const std::string& line) {
  if (line.empty()) return false;
  for (const char c : line) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

std::vector<std::string> load_words() {
  const char* path = std::getenv("ROMIFY_WORDS");
  std::ifstream file(path != nullptr ? path : "/usr/share/dict/words");
  std::vector<std::string> words;
  for (std::string line; std::getline(file, line);) {
    if (is_ascii_word(line)) words.push_back(line);
  }
  if (words.empty()) {
    std::fprintf(stderr, "no word list found; using a built-in sample\n");
    words = {"computer", "cat",  "dog",    "hello", "world",   "making", "thing",    "music",
             "doctor",   "stop", "choose", "issue", "tsunami", "apple",  "statement"};
  }
  return words;
}

// Real English prose of over a megabyte: the file named by ROMIFY_PROSE,
// else the CMake manual (`cmake --help-full`, under CMake's BSD licence,
// on every machine that builds romify), a line a text; a few sentences of
// our own only where neither is there.
std::vector<std::string> prose_sentences() {
  std::vector<std::string> lines;
  const auto take = [&lines](std::istream& in) {
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) lines.push_back(line);
    }
  };
  if (const char* path = std::getenv("ROMIFY_PROSE"); path != nullptr) {
    std::ifstream file(path);
    take(file);
  } else if (FILE* manual = popen("cmake --help-full 2>/dev/null", "r"); manual != nullptr) {
    std::string text;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, manual)) > 0;)
      text.append(buffer, n);
    pclose(manual);
    std::istringstream in(text);
    take(in);
  }
  if (!lines.empty()) return lines;
  std::fprintf(stderr, "no prose found; using a few built-in sentences\n");
  return {
      "The quick brown fox jumps over the lazy dog.",
      "It was the best of times, it was the worst of times.",
      "Call me Ishmael. Some years ago, never mind how long precisely, I went to sea.",
      "Whether the weather be fine, or whether the weather be not, we'll weather it.",
      "She sells sea shells by the sea shore, doesn't she?",
      "All happy families are alike; each unhappy family is unhappy in its own way!",
      "In the beginning the universe was created. This has made a lot of people angry.",
      "A computer would deserve to be called intelligent if it could deceive a human.",
  };
}

// Prose as it is typed and typeset: curly quotes, dashes, accented letters,
// numbers, and Japanese beside it. For the tokenizer.
std::vector<std::string> typeset_sentences() {
  return {
      "\u201CIt\u2019s 9:30 a.m.,\u201D she said\u2014and the caf\u00E9 was full.",
      "The na\u00EFve r\u00E9sum\u00E9 cost $3.50 in the 1990s; now it\u2019s 1,000 yen\u2026",
      "Z\u00FCrich, \u0141\u00F3d\u017A and S\u00E3o Paulo are 1st, 2nd and 3rd.",
      "\u6771\u4EAC\u30BF\u30EF\u30FC is 333\u00A0m tall\u3002 \uFF21\uFF22\uFF23 "
      "\uFF11\uFF12\uFF13",
  };
}

// A text of `size` bytes made of `unit` repeated.
std::string run_of(const std::string& unit, std::size_t size) {
  std::string text;
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

using Stage = std::string (*)(const std::string&);

std::string pipeline(const std::string& text) {
  return syllables_to_romaji(phonemes_to_syllables(english_to_phonemes(text)));
}
std::string to_phonemes(const std::string& text) { return english_to_phonemes(text); }
std::string to_syllables(const std::string& text) { return phonemes_to_syllables(text); }
std::string to_romaji(const std::string& text) { return syllables_to_romaji(text); }
std::string to_katakana(const std::string& text) { return romaji_to_katakana(text); }
// The folded text, which the tokens point into.
std::string to_tokens(const std::string& text) { return romify::text::tokenize(text).text; }
// The readings of romify-kana: --classic, and the loanword reading as the
// library gives it, alone or with its tokens (as -p, -e and --json need).
std::string classic(const std::string& text) { return romify::convert(text).katakana; }
std::string loanword(const std::string& text) { return romify::loanword::loanword_katakana(text); }
std::string loanword_traced(const std::string& text) {
  return romify::loanword::trace_loanword_reading(text).katakana;
}

// Runs `stage` over every text of `inputs` per iteration.
void run_stage(benchmark::State& state, Stage stage, const std::vector<std::string>& inputs) {
  std::size_t bytes = 0;
  for (const std::string& text : inputs) bytes += text.size();
  for (auto _ : state) {
    for (const std::string& text : inputs) benchmark::DoNotOptimize(stage(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * inputs.size()));
}

// The inputs of the later stages are the outputs of the earlier ones.
std::vector<std::string> map_all(const std::vector<std::string>& inputs, Stage stage) {
  std::vector<std::string> outputs;
  outputs.reserve(inputs.size());
  for (const std::string& text : inputs) outputs.push_back(stage(text));
  return outputs;
}

void register_input(const std::string& name, const std::vector<std::string>& english) {
  const auto phonemes = map_all(english, to_phonemes);
  const auto syllables = map_all(phonemes, to_syllables);
  const auto romaji = map_all(syllables, to_romaji);
  struct Entry {
    const char* stage;
    Stage function;
    std::vector<std::string> inputs;
  };
  const std::vector<Entry> entries = {
      {"null", null_convert, english},    {"pipeline", pipeline, english},
      {"phonemes", to_phonemes, english}, {"syllables", to_syllables, phonemes},
      {"romaji", to_romaji, syllables},   {"katakana", to_katakana, romaji},
      {"tokens", to_tokens, english},
  };
  for (const Entry& entry : entries) {
    benchmark::RegisterBenchmark(
        (std::string(entry.stage) + "/" + name).c_str(),
        [entry](benchmark::State& state) { run_stage(state, entry.function, entry.inputs); });
  }
}

// The two readings of romify-kana on the same texts.
void register_readings(const std::string& name, const std::vector<std::string>& english) {
  for (const auto& [reading, function] : {std::pair<const char*, Stage>{"classic", classic},
                                          {"loanword", loanword},
                                          {"loanword_traced", loanword_traced}}) {
    benchmark::RegisterBenchmark(
        (std::string(reading) + "/" + name).c_str(),
        [function, english](benchmark::State& state) { run_stage(state, function, english); });
  }
}

void to_lower_case(std::string& word) {
  for (char& c : word) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The pronouncing dictionary's lookup of each word, beside the least that a
// lookup in a plain table does: a lower-case copy of the word, a hash table
// of the words the dictionary holds, the pronunciation copied out.
void register_dictionary(const std::vector<std::string>& english) {
  using romify::lexicon::find_pronunciation;
  using romify::lexicon::Pronunciation;
  using Table = std::unordered_map<std::string, Pronunciation>;
  const auto words = std::make_shared<const std::vector<std::string>>(english);
  const auto table = std::make_shared<Table>();
  for (const std::string& word : english) {
    Pronunciation pronunciation;
    if (!find_pronunciation(word, pronunciation)) continue;
    std::string key = word;
    to_lower_case(key);
    table->emplace(std::move(key), std::move(pronunciation));
  }
  std::size_t bytes = 0;
  for (const std::string& word : english) bytes += word.size();
  const auto count = [bytes, words](benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words->size()));
  };
  benchmark::RegisterBenchmark("null/dictionary", [words, table, count](benchmark::State& state) {
    std::string key;
    Pronunciation out;
    for (auto _ : state) {
      for (const std::string& word : *words) {
        key.assign(word);
        to_lower_case(key);
        const auto found = table->find(key);
        if (found != table->end()) out.assign(found->second.begin(), found->second.end());
        benchmark::DoNotOptimize(out.data());
      }
    }
    count(state);
  });
  benchmark::RegisterBenchmark("lookup/dictionary", [words, count](benchmark::State& state) {
    Pronunciation out;
    for (auto _ : state) {
      for (const std::string& word : *words)
        benchmark::DoNotOptimize(find_pronunciation(word, out));
    }
    count(state);
  });
}

// What the entry facts of the dictionary save (loanword/internal/entry_facts.h),
// on every word of the list that the dictionary holds: the alignment of its
// spelling searched for, beside the alignment in order where its facts tell
// that it will do; the search for a compound split, beside reading the facts
// and looking up the two parts of the compounds.
void register_entry_facts(const std::vector<std::string>& english) {
  using namespace romify::loanword;
  using romify::lexicon::find_pronunciation;
  using romify::lexicon::Pronunciation;
  struct Word {
    std::string spelling;
    Pronunciation pronunciation;
    internal::EntryFacts facts;
    romify::lexicon::DictionaryEntry place;
  };
  const auto words = std::make_shared<std::vector<Word>>();
  std::size_t bytes = 0;
  for (const std::string& english_word : english) {
    Word word{english_word, {}, {}, {}};
    to_lower_case(word.spelling);
    if (!romify::lexicon::find_dictionary_entry(word.spelling, word.place)) continue;
    romify::lexicon::read_entry_pronunciation(word.place, word.pronunciation);
    word.facts = internal::entry_facts(word.place);
    bytes += word.spelling.size();
    words->push_back(std::move(word));
  }
  const auto count = [bytes, words](benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words->size()));
  };
  benchmark::RegisterBenchmark("searched/alignment", [words, count](benchmark::State& state) {
    AlignedPronunciation out;
    for (auto _ : state) {
      for (const Word& w : *words) {
        align_spelling(w.spelling, w.pronunciation, out);
        benchmark::DoNotOptimize(out.data());
      }
    }
    count(state);
  });
  benchmark::RegisterBenchmark("facts/alignment", [words, count](benchmark::State& state) {
    AlignedPronunciation out;
    for (auto _ : state) {
      for (const Word& w : *words) {
        const internal::EntryFacts facts = internal::entry_facts(w.place);
        if (facts.aligns_in_order) {
          align_spelling_in_order(w.spelling, w.pronunciation, out);
        } else {
          align_spelling(w.spelling, w.pronunciation, out);
        }
        benchmark::DoNotOptimize(out.data());
      }
    }
    count(state);
  });
  benchmark::RegisterBenchmark("searched/compounds", [words, count](benchmark::State& state) {
    Pronunciation left;
    Pronunciation right;
    for (auto _ : state) {
      for (const Word& w : *words)
        benchmark::DoNotOptimize(compound_split(w.spelling, &w.pronunciation, left, right));
    }
    count(state);
  });
  benchmark::RegisterBenchmark("facts/compounds", [words, count](benchmark::State& state) {
    Pronunciation left;
    Pronunciation right;
    for (auto _ : state) {
      for (const Word& w : *words) {
        const std::size_t at = internal::entry_facts(w.place).compound_at;
        if (at != 0) {
          const std::string_view spelling = w.spelling;
          benchmark::DoNotOptimize(find_pronunciation(spelling.substr(0, at), left) &&
                                   find_pronunciation(spelling.substr(at), right));
        }
        benchmark::DoNotOptimize(at);
      }
    }
    count(state);
  });
}

// The usual console table, then each figure as a ratio to the null
// converter on the same input, each long run's speed as a ratio to the
// same run at 1 KiB (1.0 is linear time), and the time of the loanword
// reading as a multiple of the classic reading's on the same input, and of
// the work that the entry facts leave as a multiple of the work they spare
// ("facts/alignment" of "searched/alignment").
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const auto found = run.counters.find("bytes_per_second");
      if (found != run.counters.end()) rates_.emplace_back(run.benchmark_name(), found->second);
    }
  }

  void Finalize() override {
    std::map<std::string, double> by_name(rates_.begin(), rates_.end());
    std::printf("\n%-36s %12s %10s %12s %12s\n", "benchmark", "MB/s", "vs null", "vs 1 KiB",
                "time/base");
    for (const auto& [name, rate] : rates_) {
      const std::string input = name.substr(name.find('/') + 1);
      const auto null = by_name.find("null/" + input);
      const std::string small = same_run_at_1k(name);
      const auto base = small.empty() ? by_name.end() : by_name.find(small);
      const auto classic = name.starts_with("loanword") ? by_name.find("classic/" + input)
                           : name.starts_with("facts/") ? by_name.find("searched/" + input)
                                                        : by_name.end();
      std::printf("%-36s %12.1f", name.c_str(), rate / 1e6);
      print_ratio(null != by_name.end() ? rate / null->second : 0);
      print_ratio(base != by_name.end() ? rate / base->second : 0);
      print_ratio(classic != by_name.end() ? classic->second / rate : 0);
      std::printf("\n");
    }
    ConsoleReporter::Finalize();
  }

 private:
  static void print_ratio(double ratio) {
    if (ratio > 0) {
      std::printf(" %10.2f", ratio);
    } else {
      std::printf(" %10s", "");
    }
  }

  // "stage/run_e/131072" gives "stage/run_e/1024".
  static std::string same_run_at_1k(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (name.find("/run_") == std::string::npos || slash == std::string::npos) return "";
    return name.substr(0, slash) + "/1024";
  }

  std::vector<std::pair<std::string, double>> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  // No-rule messages would only slow the figures down.
  if (std::freopen("/dev/null", "w", stderr) == nullptr) return 1;
  const std::vector<std::string> words = load_words();
  register_input("words", words);
  register_readings("words", words);
  register_dictionary(words);
  register_entry_facts(words);
  const std::vector<std::string> prose = prose_sentences();
  register_input("prose", prose);
  register_readings("prose", prose);
  const std::vector<std::string> typeset = typeset_sentences();
  for (const auto& [stage, function] :
       {std::pair<const char*, Stage>{"null", null_convert}, {"tokens", to_tokens}}) {
    benchmark::RegisterBenchmark(
        (std::string(stage) + "/typeset").c_str(),
        [function, typeset](benchmark::State& state) { run_stage(state, function, typeset); });
  }
  for (const char* unit : {"e", "i", "y", "s", "eyes"}) {
    for (const std::size_t size : {1024, 16 * 1024, 128 * 1024}) {
      register_input(std::string("run_") + unit + "/" + std::to_string(size), {run_of(unit, size)});
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
