// The romify Python module over the library's two readings: one text a
// call, or a batch of texts a call with the GIL released while they convert.
//
// A text is a str, converted as its UTF-8, or bytes, a bytearray or a
// memoryview, taken as they stand (python/romify/text_arguments.h). Offsets
// into a str count code points, offsets into the others bytes. Nothing is
// written to standard error: skipped and invalid bytes are data. The module
// keeps no state but constant objects made when it is imported and each
// thread's buffer for katakana(), and a Lexicon is only read once made, so
// its calls are safe from any thread.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kana/hepburn.h"
#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/rule_matcher.h"
#include "letter_to_sound/rule_trace.h"
#include "loanword/loanword_reading.h"
#include "loanword/word_reading.h"
#include "pipeline/convert.h"
#include "python/romify/lexicon_object.h"
#include "python/romify/records.h"
#include "python/romify/text_arguments.h"
#include "render/reading.h"
#include "romaji/katakana.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"
#include "romaji/syllable_trace.h"

namespace romify::python {
namespace {

// Texts at least this long are converted with the GIL released, also one a
// call; for shorter ones releasing it would cost more than it frees.
constexpr std::size_t kReleaseGilBytes = 4096;

// ---------------------------------------------------------------------------
// The calls and their keyword arguments.

enum class Call : std::uint8_t {
  kPhonemes,
  kSyllables,
  kRomaji,
  kKatakana,
  kClassicKatakana,
  kConvert,
  kTrace,
  kRead,
  kPhonemesToSyllables,
  kSyllablesToRomaji,
  kRomajiToKatakana,
  kKatakanaToHepburn,
};

enum class Gives : std::uint8_t { kStr, kConversion, kReading };

// The keyword arguments, as bits of the set that a call takes.
enum Keyword : unsigned {
  kSeparator = 1U << 0,
  kAsciiPunctuation = 1U << 1,
  kVu = 1U << 2,
  kLexicon = 1U << 3,
  kRomajiStyle = 1U << 4,
  kVuAsBu = 1U << 5,
  kLongVowels = 1U << 6,
  kReadAddresses = 1U << 7,
  kConventions = 1U << 8,
};
constexpr unsigned kLoanword = kSeparator | kAsciiPunctuation | kReadAddresses | kVu | kLexicon;

struct KeywordName {
  Keyword keyword;
  const char* name;
};

constexpr KeywordName kKeywordNames[] = {
    {kSeparator, "separator"},
    {kAsciiPunctuation, "ascii_punctuation"},
    {kReadAddresses, "read_addresses"},
    {kVu, "vu"},
    {kLexicon, "lexicon"},
    {kRomajiStyle, "romaji"},
    {kVuAsBu, "vu_as_bu"},
    {kLongVowels, "long_vowels"},
    {kConventions, "conventions"},
};

struct CallForm {
  const char* name;
  const char* argument;  // the name of its one positional argument
  Gives gives;
  unsigned keywords;
  bool english;  // it reads English text, and so batch() can make it
};

// In the order of Call.
// clang-format off
constexpr CallForm kCalls[] = {
    // name                    argument     gives                keywords                   English
    {"phonemes",               "text",      Gives::kStr,         0,                         true},
    {"syllables",              "text",      Gives::kStr,         0,                         true},
    {"romaji",                 "text",      Gives::kStr,         0,                         true},
    {"katakana",               "text",      Gives::kStr,         kLoanword,                 true},
    {"classic_katakana",       "text",      Gives::kStr,         kVuAsBu,                   true},
    {"convert",                "text",      Gives::kConversion,  kVuAsBu,                   true},
    {"trace",                  "text",      Gives::kConversion,  kVuAsBu,                   true},
    {"read",                   "text",      Gives::kReading,     kLoanword | kRomajiStyle | kConventions, true},
    {"phonemes_to_syllables",  "phonemes",  Gives::kStr,         0,                         false},
    {"syllables_to_romaji",    "syllables", Gives::kStr,         0,                         false},
    {"romaji_to_katakana",     "romaji",    Gives::kStr,         kVuAsBu,                   false},
    {"katakana_to_hepburn",    "kana",      Gives::kStr,         kLongVowels,               false},
};
// clang-format on

const CallForm& form_of(Call call) { return kCalls[static_cast<std::size_t>(call)]; }

// What the keyword arguments of a call ask for.
struct Settings {
  KatakanaOptions classic;
  loanword::LoanwordOptions loanword;
  bool romaji = false;       // read(romaji=STYLE)
  bool conventions = false;  // read(conventions=True)
  kana::LongVowelStyle long_vowels = kana::LongVowelStyle::kMacron;
};

// Reads a long-vowel style, naming the argument in the error.
bool get_style(const char* function, const char* name, PyObject* value, bool none_allowed,
               kana::LongVowelStyle& style) {
  if (PyUnicode_Check(value)) {
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(value, &size);
    if (utf8 == nullptr) return false;
    if (kana::parse_long_vowel_style({utf8, static_cast<std::size_t>(size)}, style)) return true;
  }
  PyErr_Format(PyUnicode_Check(value) ? PyExc_ValueError : PyExc_TypeError,
               "%s() argument '%s' must be %s'macron', 'caret' or 'doubled', not %.200R", function,
               name, none_allowed ? "None, " : "", value);
  return false;
}

// Sets the setting of one keyword argument from its value.
bool set_keyword(const char* function, Keyword keyword, const char* name, PyObject* value,
                 Settings& settings) {
  int truth = 0;
  switch (keyword) {
    case kSeparator: {
      if (!PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "%s() argument 'separator' must be str, not %.200s", function,
                     Py_TYPE(value)->tp_name);
        return false;
      }
      Py_ssize_t size = 0;
      const char* utf8 = PyUnicode_AsUTF8AndSize(value, &size);
      if (utf8 == nullptr) return false;
      settings.loanword.separator = {utf8, static_cast<std::size_t>(size)};
      return true;
    }
    case kLexicon:
      if (value == Py_None) return true;
      settings.loanword.lexicon = lexicon_of(value);
      if (settings.loanword.lexicon != nullptr) return true;
      PyErr_Format(PyExc_TypeError,
                   "%s() argument 'lexicon' must be romify.Lexicon or None, not %.200s", function,
                   Py_TYPE(value)->tp_name);
      return false;
    case kRomajiStyle:
      settings.romaji = value != Py_None;
      return !settings.romaji || get_style(function, name, value, true, settings.long_vowels);
    case kLongVowels:
      return get_style(function, name, value, false, settings.long_vowels);
    case kAsciiPunctuation:
    case kReadAddresses:
    case kVu:
    case kVuAsBu:
    case kConventions:
      break;
  }
  if ((truth = PyObject_IsTrue(value)) < 0) return false;
  if (keyword == kAsciiPunctuation) settings.loanword.ascii_punctuation = truth != 0;
  if (keyword == kReadAddresses) settings.loanword.read_addresses = truth != 0;
  if (keyword == kVu) settings.loanword.vu = truth != 0;
  if (keyword == kVuAsBu) settings.classic.vu_as_bu = truth != 0;
  if (keyword == kConventions) settings.conventions = truth != 0;
  return true;
}

// The keyword of a name, or nullptr.
const KeywordName* find_keyword(PyObject* name) {
  for (const KeywordName& keyword : kKeywordNames) {
    if (PyUnicode_CompareWithASCIIString(name, keyword.name) == 0) return &keyword;
  }
  return nullptr;
}

// Reads the keyword arguments of a vectorcall that `allowed` lists into
// `settings`, passing over `skip` (batch()'s `to`). `call` is the call
// whose keywords they are, for the messages.
bool parse_keywords(const char* function, Call call, Py_ssize_t nargs, PyObject* const* args,
                    PyObject* kwnames, const char* skip, Settings& settings) {
  const unsigned allowed = form_of(call).keywords;
  const Py_ssize_t count = kwnames == nullptr ? 0 : PyTuple_GET_SIZE(kwnames);
  for (Py_ssize_t i = 0; i < count; ++i) {
    PyObject* name = PyTuple_GET_ITEM(kwnames, i);
    if (skip != nullptr && PyUnicode_CompareWithASCIIString(name, skip) == 0) continue;
    const KeywordName* keyword = find_keyword(name);
    if (keyword == nullptr || (allowed & keyword->keyword) == 0) {
      if (skip != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U' for to='%s'",
                     function, name, form_of(call).name);
      } else if (keyword != nullptr && keyword->keyword == kVuAsBu && (allowed & kVu) != 0) {
        PyErr_Format(PyExc_TypeError,
                     "%s() got an unexpected keyword argument 'vu_as_bu': it is the loanword "
                     "reading, whose option is vu; classic_katakana() takes vu_as_bu",
                     function);
      } else {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", function,
                     name);
      }
      return false;
    }
    if (!set_keyword(function, keyword->keyword, keyword->name, args[nargs + i], settings)) {
      return false;
    }
  }
  return true;
}

bool check_one_positional(const char* function, Py_ssize_t nargs) {
  if (nargs == 1) return true;
  PyErr_Format(PyExc_TypeError, "%s() takes exactly one positional argument (%zd given)", function,
               nargs);
  return false;
}

// ---------------------------------------------------------------------------
// The conversions, in C++, with no Python object touched.

// The str that a call giving one makes of a text. `scratch` takes the
// skipped bytes, which the strs leave out.
std::string string_of(Call call, std::string_view text, const Settings& settings,
                      std::vector<SkippedByte>& scratch) {
  switch (call) {
    case Call::kKatakana:
      return loanword::loanword_katakana(text, settings.loanword);
    case Call::kPhonemesToSyllables:
      return phonemes_to_syllables(text);
    case Call::kSyllablesToRomaji:
      return syllables_to_romaji(text);
    case Call::kRomajiToKatakana:
      return romaji_to_katakana(text, settings.classic);
    case Call::kKatakanaToHepburn:
      return kana::katakana_to_hepburn(text, settings.long_vowels);
    default:
      break;
  }
  scratch.clear();
  std::string phonemes = english_to_phonemes(text, scratch);
  if (call == Call::kPhonemes) return phonemes;
  std::string syllables = phonemes_to_syllables(phonemes);
  if (call == Call::kSyllables) return syllables;
  std::string romaji = syllables_to_romaji(syllables);
  if (call == Call::kRomaji) return romaji;
  return romaji_to_katakana(romaji, settings.classic);
}

// What a call giving a record reads of one text.
struct Outcome {
  Conversion conversion;              // convert(), trace()
  std::vector<RuleStep> rules;        // trace()
  std::vector<SyllableStep> rows;     // trace()
  loanword::LoanwordReading reading;  // read()
  std::string romaji;                 // read(romaji=...)
};

void read_outcome(Call call, std::string_view text, const Settings& settings, Outcome& outcome) {
  if (call == Call::kRead) {
    outcome.reading =
        loanword::trace_loanword_reading(text, settings.loanword, settings.conventions);
    if (settings.romaji) {
      outcome.romaji = kana::katakana_to_hepburn(outcome.reading.katakana, settings.long_vowels);
    }
    return;
  }
  outcome.conversion = romify::convert(text, settings.classic);
  if (call == Call::kTrace) {
    outcome.rules = trace_rules(text);
    outcome.rows = trace_syllables(outcome.conversion.phonemes);
  }
}

// ---------------------------------------------------------------------------
// The records of the outcomes.

// Constant objects, made once when the module is first imported and shared
// by every record: a Rule for each rule, the texts of each row of the
// syllable table, the names of token kinds and sources, and " ".
std::array<std::vector<PyObject*>, kRuleListCount> rule_records;
std::array<std::array<PyObject*, 2>, kSyllableRowCount> row_texts;
std::array<PyObject*, 5> kind_names;  // in the order of text::TokenKind
// In the order of loanword::Source, kText its last.
std::array<PyObject*, static_cast<std::size_t>(loanword::Source::kText) + 1> source_names;
PyObject* space = nullptr;

bool make_constants() {
  for (std::vector<PyObject*>& list : rule_records) list.clear();  // after a failed import
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    std::size_t place = 0;
    for (const Rule* rule = rule_lists[list]; rule->match != nullptr; ++rule, ++place) {
      PyObject* record =
          new_record(RecordType::kRule,
                     {PyLong_FromSize_t(list), PyLong_FromSize_t(place), new_str(rule->left),
                      new_str(rule->match), new_str(rule->right), new_str(rule->output)});
      if (record == nullptr) return false;
      rule_records[list].push_back(record);
    }
  }
  for (std::size_t row = 0; row < kSyllableRowCount; ++row) {
    row_texts[row] = {new_str(syllable_table[row].phonemes), new_str(syllable_table[row].syllable)};
    if (row_texts[row][0] == nullptr || row_texts[row][1] == nullptr) return false;
  }
  for (std::size_t kind = 0; kind < kind_names.size(); ++kind) {
    kind_names[kind] = new_str(text::token_kind_name(static_cast<text::TokenKind>(kind)));
    if (kind_names[kind] == nullptr) return false;
    PyUnicode_InternInPlace(&kind_names[kind]);
  }
  for (std::size_t source = 0; source < source_names.size(); ++source) {
    const std::string_view name = loanword::source_name(static_cast<loanword::Source>(source));
    source_names[source] = new_str(name);
    if (source_names[source] == nullptr) return false;
    PyUnicode_InternInPlace(&source_names[source]);
  }
  return (space = PyUnicode_InternFromString(" ")) != nullptr;
}

PyObject* new_size(std::size_t value) { return PyLong_FromSize_t(value); }

// A tuple of what `make` makes of each item, or null.
template <typename Item, typename Make>
PyObject* new_tuple(const std::vector<Item>& items, Make make) {
  PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(items.size()));
  if (tuple == nullptr) return nullptr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    PyObject* item = make(items[i]);
    if (item == nullptr) {
      Py_DECREF(tuple);
      return nullptr;
    }
    PyTuple_SET_ITEM(tuple, static_cast<Py_ssize_t>(i), item);
  }
  return tuple;
}

PyObject* new_trace(const Outcome& outcome, const Text& text) {
  Offsets offsets(text);
  PyObject* rules = new_tuple(outcome.rules, [&](const RuleStep& step) {
    PyObject* rule = step.rule != nullptr ? rule_records[step.list][step.place] : Py_None;
    return new_record(RecordType::kRuleStep, {new_size(offsets.holding(step.begin)),
                                              new_size(offsets.before(step.end)), Py_NewRef(rule)});
  });
  const std::string_view phonemes = outcome.conversion.phonemes;
  PyObject* rows = new_tuple(outcome.rows, [&](const SyllableStep& step) {
    if (step.row == nullptr) {
      return new_record(RecordType::kSyllableStep,
                        {new_size(step.begin), new_size(step.end),
                         new_str(phonemes.substr(step.begin, step.end - step.begin)),
                         Py_NewRef(space), Py_NewRef(Py_None)});
    }
    const auto row = static_cast<std::size_t>(step.row - syllable_table.data());
    return new_record(RecordType::kSyllableStep,
                      {new_size(step.begin), new_size(step.end), Py_NewRef(row_texts[row][0]),
                       Py_NewRef(row_texts[row][1]), new_size(row)});
  });
  return new_record(RecordType::kTrace, {rules, rows});
}

PyObject* new_conversion(Call call, const Outcome& outcome, const HeldText& text) {
  const Conversion& conversion = outcome.conversion;
  Offsets offsets(text.text());
  PyObject* skipped = new_tuple(conversion.skipped, [&](const SkippedByte& byte) {
    return new_record(RecordType::kSkippedByte,
                      {new_size(offsets.holding(byte.offset)), new_size(byte.value)});
  });
  PyObject* trace = call == Call::kTrace ? new_trace(outcome, text.text()) : Py_NewRef(Py_None);
  return new_record(
      RecordType::kConversion,
      {text.record_text(), new_str(conversion.phonemes), new_str(conversion.syllables),
       new_str(conversion.romaji), new_str(conversion.katakana), skipped, trace});
}

// The ids of the conventions that a token's reading followed, as a tuple of
// str, for a token read through them when they were asked for; else None.
PyObject* new_conventions(const loanword::ReadToken& token, bool asked) {
  if (!asked || !token.from_phonemes) return Py_NewRef(Py_None);
  std::vector<std::string_view> ids;
  render::for_each_convention(token.conventions, [&](std::string_view id) { ids.push_back(id); });
  return new_tuple(ids, [](std::string_view id) { return new_str(id); });
}

PyObject* new_reading(const Outcome& outcome, const HeldText& text, const Settings& settings) {
  const loanword::LoanwordReading& reading = outcome.reading;
  Offsets offsets(text.text());
  PyObject* tokens = new_tuple(reading.tokens, [&](const loanword::ReadToken& token) {
    return new_record(
        RecordType::kToken,
        {new_size(offsets.before(token.begin)), new_size(offsets.before(token.end)),
         Py_NewRef(kind_names[static_cast<std::size_t>(token.kind)]),
         Py_NewRef(source_names[static_cast<std::size_t>(token.source)]), new_str(token.phonemes),
         new_str(token.katakana), new_conventions(token, settings.conventions)});
  });
  Offsets invalid_offsets(text.text());
  PyObject* invalid = new_tuple(reading.invalid, [&](const text::InvalidByte& byte) {
    return new_record(RecordType::kInvalidByte,
                      {new_size(invalid_offsets.holding(byte.offset)), new_size(byte.value)});
  });
  return new_record(
      RecordType::kReading,
      {text.record_text(), new_str(reading.katakana),
       settings.romaji ? new_str(outcome.romaji) : Py_NewRef(Py_None), tokens, invalid});
}

PyObject* new_outcome_record(Call call, const Outcome& outcome, const HeldText& text,
                             const Settings& settings) {
  if (call == Call::kRead) return new_reading(outcome, text, settings);
  return new_conversion(call, outcome, text);
}

// ---------------------------------------------------------------------------
// One text a call.

// Sets the Python error for a C++ exception caught at the module's edge.
void set_error(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& e) {
    PyErr_SetString(PyExc_RuntimeError, e.what());
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "romify: unknown C++ exception");
  }
}

// Runs `work`, with the GIL released where `release` is set, and passes on
// what it throws once the GIL is held again.
template <typename Work>
void run(bool release, Work work) {
  if (!release) return work();
  std::exception_ptr error;
  PyThreadState* state = PyEval_SaveThread();
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
  PyEval_RestoreThread(state);
  if (error) std::rethrow_exception(error);
}

// Takes the text argument of a call, naming it in the error.
bool take_argument(const CallForm& form, PyObject* object, HeldText& text) {
  switch (text.take(object)) {
    case HeldText::Status::kTaken:
      return true;
    case HeldText::Status::kNoText: {
      const std::string what = std::string(form.name) + "() argument '" + form.argument + "'";
      set_no_text_error(what.c_str(), object);
      return false;
    }
    case HeldText::Status::kError:
      break;
  }
  return false;
}

// A long text's loanword reading, with the GIL released, takes the GIL
// back for a moment after each kSignalBytes of katakana, to act on a
// signal that came meanwhile, as batch() does between its chunks: so
// Ctrl-C stops one long call too. The reading stops by the exception
// Interrupted, which the caller turns into the error the handler raised.
constexpr std::size_t kSignalBytes = std::size_t{1} << 20;

struct Interrupted {};

class SignalCheckingSink : public loanword::LoanwordSink {
 public:
  // Gathers the katakana into `katakana`, and where `reading` is given, the
  // tokens and invalid bytes into it too.
  SignalCheckingSink(PyThreadState*& state, std::string& katakana,
                     loanword::LoanwordReading* reading)
      : state_(state), katakana_(katakana), reading_(reading) {}

  void write(std::string_view katakana) override {
    katakana_ += katakana;
    if (katakana_.size() >= next_check_) check();
  }
  void token(const loanword::ReadToken& token) override { reading_->tokens.push_back(token); }
  void invalid(text::InvalidByte byte) override { reading_->invalid.push_back(byte); }
  bool tokens() const override { return reading_ != nullptr; }

 private:
  void check() {
    next_check_ = katakana_.size() + kSignalBytes;
    PyEval_RestoreThread(state_);
    const bool raised = PyErr_CheckSignals() < 0;
    state_ = PyEval_SaveThread();
    if (raised) throw Interrupted{};
  }

  PyThreadState*& state_;
  std::string& katakana_;
  loanword::LoanwordReading* reading_;
  std::size_t next_check_ = kSignalBytes;
};

// The loanword reading of a long text, into `katakana` and, for read(),
// into `reading`, with the GIL released; false, with the error of the
// signal's handler set, where a signal stopped it.
bool read_long_loanwords(std::string_view text, const Settings& settings, std::string& katakana,
                         loanword::LoanwordReading* reading) {
  std::exception_ptr error;
  bool interrupted = false;
  PyThreadState* state = PyEval_SaveThread();
  try {
    SignalCheckingSink sink(state, katakana, reading);
    loanword::read_loanwords(text, settings.loanword, sink);
  } catch (const Interrupted&) {
    interrupted = true;
  } catch (...) {
    error = std::current_exception();
  }
  PyEval_RestoreThread(state);
  if (error) std::rethrow_exception(error);
  return !interrupted;
}

// The calls of the loanword reading on a text long enough to be stopped.
template <Call call>
PyObject* one_long_loanword_text(const HeldText& text, const Settings& settings) {
  if constexpr (call == Call::kKatakana) {
    std::string katakana;
    if (!read_long_loanwords(text.text().bytes, settings, katakana, nullptr)) return nullptr;
    return new_str(katakana);
  } else {
    Outcome outcome;
    if (!read_long_loanwords(text.text().bytes, settings, outcome.reading.katakana,
                             &outcome.reading)) {
      return nullptr;
    }
    if (settings.romaji) {
      const std::string& kana = outcome.reading.katakana;
      run(true, [&] { outcome.romaji = kana::katakana_to_hepburn(kana, settings.long_vowels); });
    }
    return new_outcome_record(call, outcome, text, settings);
  }
}

// Gathers the katakana of the loanword reading into a string, piece by
// piece, as loanword_katakana() gathers them into the string it gives.
class KatakanaSink : public loanword::LoanwordSink {
 public:
  explicit KatakanaSink(std::string& katakana) : katakana_(katakana) {}
  void write(std::string_view katakana) override { katakana_ += katakana; }

 private:
  std::string& katakana_;
};

// A thread keeps its katakana() buffer from call to call up to this size.
constexpr std::size_t kKeptKatakanaBytes = std::size_t{64} << 10;

// katakana() of a text shorter than kSignalBytes. It is
// loanword_katakana(): the same read_loanwords() into a sink that appends
// each piece to a string, but that string is this thread's, cleared and
// kept from one call to the next, so that a call allocates none.
PyObject* new_katakana(std::string_view text, const Settings& settings, bool release) {
  thread_local std::string katakana;
  katakana.clear();
  KatakanaSink sink(katakana);
  run(release, [&] { loanword::read_loanwords(text, settings.loanword, sink); });
  PyObject* str = new_str(katakana);
  if (katakana.capacity() > kKeptKatakanaBytes) std::string().swap(katakana);
  return str;
}

template <Call call>
PyObject* one_text(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  const CallForm& form = form_of(call);
  Settings settings;
  if (!check_one_positional(form.name, nargs) ||
      !parse_keywords(form.name, call, nargs, args, kwnames, nullptr, settings)) {
    return nullptr;
  }
  try {
    HeldText text;
    if (!take_argument(form, args[0], text)) return nullptr;
    const bool release = text.text().bytes.size() >= kReleaseGilBytes;
    if constexpr (call == Call::kKatakana || call == Call::kRead) {
      if (text.text().bytes.size() >= kSignalBytes)
        return one_long_loanword_text<call>(text, settings);
    }
    if constexpr (call == Call::kKatakana)
      return new_katakana(text.text().bytes, settings, release);
    if (form.gives == Gives::kStr) {
      std::string result;
      std::vector<SkippedByte> scratch;
      run(release, [&] { result = string_of(call, text.text().bytes, settings, scratch); });
      return new_str(result);
    }
    Outcome outcome;
    run(release, [&] { read_outcome(call, text.text().bytes, settings, outcome); });
    return new_outcome_record(call, outcome, text, settings);
  } catch (...) {
    set_error(std::current_exception());
    return nullptr;
  }
}

// ---------------------------------------------------------------------------
// A batch of texts a call.
//
// The texts are taken from the iterable in chunks: each chunk converts with
// the GIL released, into buffers that the next chunk reuses, and then gives
// its Python objects. So a batch of any size works in a little memory that
// stays in the cache, and releases the GIL only a few times.

// A chunk ends after this many texts, or after the text that brings it to
// this many bytes.
constexpr std::size_t kChunkTexts = 16384;
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

// Says in the error of a text that could not be taken which text of the
// batch it was: a TypeError is made anew, and a str that does not encode (a
// lone surrogate) keeps its UnicodeEncodeError, with the text's index added
// to its reason.
void name_failed_text(HeldText::Status status, PyObject* object, std::size_t index) {
  if (status == HeldText::Status::kNoText) {
    const std::string what = "batch(): text " + std::to_string(index);
    set_no_text_error(what.c_str(), object);
    return;
  }
  if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return;
#if PY_VERSION_HEX >= 0x030C0000
  PyObject* error = PyErr_GetRaisedException();
#else
  PyObject* type = nullptr;
  PyObject* error = nullptr;
  PyObject* traceback = nullptr;
  PyErr_Fetch(&type, &error, &traceback);
  PyErr_NormalizeException(&type, &error, &traceback);
#endif
  if (PyObject* reason = PyUnicodeEncodeError_GetReason(error); reason != nullptr) {
    PyObject* named = PyUnicode_FromFormat("%U in batch() text %zu", reason, index);
    const char* utf8 = named == nullptr ? nullptr : PyUnicode_AsUTF8(named);
    if (utf8 != nullptr) PyUnicodeEncodeError_SetReason(error, utf8);
    Py_XDECREF(named);
    Py_DECREF(reason);
  }
  PyErr_Clear();  // what a failed renaming left: the error stays as it was
#if PY_VERSION_HEX >= 0x030C0000
  PyErr_SetRaisedException(error);
#else
  PyErr_Restore(type, error, traceback);
#endif
}

// One chunk: the texts, held, and their results: the strs end to end in
// `strings_`, or one outcome a text for a call that gives records.
class Chunk {
 public:
  Chunk(Call call, const Settings& settings) : call_(call), settings_(settings) {}

  // Takes texts from `iterator` until the chunk is full or the iterator is
  // done; false on an error. `first` is the place of the first in the batch.
  bool fill(PyObject* iterator, std::size_t first) {
    std::size_t bytes = 0;
    while (texts_.size() < kChunkTexts && bytes < kChunkBytes) {
      PyObject* object = PyIter_Next(iterator);
      if (object == nullptr) return PyErr_Occurred() == nullptr;
      texts_.emplace_back();
      const HeldText::Status status = texts_.back().take(object);
      if (status != HeldText::Status::kTaken) name_failed_text(status, object, first + size() - 1);
      Py_DECREF(object);
      if (status != HeldText::Status::kTaken) return false;
      bytes += texts_.back().text().bytes.size();
    }
    return true;
  }

  bool empty() const { return texts_.empty(); }
  std::size_t size() const { return texts_.size(); }

  // Converts the texts; touches no Python object, so that it runs with the
  // GIL released.
  void convert() {
    if (form_of(call_).gives != Gives::kStr) {
      outcomes_.resize(texts_.size());
      for (std::size_t i = 0; i < texts_.size(); ++i) {
        read_outcome(call_, texts_[i].text().bytes, settings_, outcomes_[i]);
      }
      return;
    }
    for (const HeldText& text : texts_) {
      strings_ += string_of(call_, text.text().bytes, settings_, scratch_);
      ends_.push_back(strings_.size());
    }
  }

  // Appends the results to `list`; false on an error.
  bool append_to(PyObject* list) const {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      PyObject* item = form_of(call_).gives != Gives::kStr
                           ? new_outcome_record(call_, outcomes_[i], texts_[i], settings_)
                           : new_str(string(i));
      if (item == nullptr) return false;
      const int appended = PyList_Append(list, item);
      Py_DECREF(item);
      if (appended < 0) return false;
    }
    return true;
  }

  // Drops the texts and the results, keeping the buffers of the strs.
  void clear() {
    texts_.clear();
    strings_.clear();
    ends_.clear();
    outcomes_.clear();
  }

 private:
  std::string_view string(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(strings_).substr(begin, ends_[i] - begin);
  }

  Call call_;
  const Settings& settings_;
  std::vector<HeldText> texts_;
  std::string strings_;
  std::vector<std::size_t> ends_;
  std::vector<Outcome> outcomes_;
  std::vector<SkippedByte> scratch_;
};

// The call that batch()'s `to` names: a call of English text.
bool get_batch_call(PyObject* to, Call& call) {
  if (PyUnicode_Check(to)) {
    for (std::size_t i = 0; i < std::size(kCalls); ++i) {
      if (kCalls[i].english && PyUnicode_CompareWithASCIIString(to, kCalls[i].name) == 0) {
        call = static_cast<Call>(i);
        return true;
      }
    }
  }
  PyErr_Format(PyUnicode_Check(to) ? PyExc_ValueError : PyExc_TypeError,
               "batch() argument 'to' must be 'phonemes', 'syllables', 'romaji', 'katakana', "
               "'classic_katakana', 'convert', 'trace' or 'read', not %.200R",
               to);
  return false;
}

PyObject* batch(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  Call call = Call::kRomaji;
  const Py_ssize_t count = kwnames == nullptr ? 0 : PyTuple_GET_SIZE(kwnames);
  for (Py_ssize_t i = 0; i < count; ++i) {
    if (PyUnicode_CompareWithASCIIString(PyTuple_GET_ITEM(kwnames, i), "to") == 0 &&
        !get_batch_call(args[nargs + i], call)) {
      return nullptr;
    }
  }
  Settings settings;
  if (!check_one_positional("batch", nargs) ||
      !parse_keywords("batch", call, nargs, args, kwnames, "to", settings)) {
    return nullptr;
  }
  PyObject* texts = args[0];
  if (PyUnicode_Check(texts) || PyBytes_Check(texts) || PyByteArray_Check(texts) ||
      PyMemoryView_Check(texts)) {
    PyErr_SetString(PyExc_TypeError, "batch() takes an iterable of texts, not one text");
    return nullptr;
  }
  PyObject* iterator = PyObject_GetIter(texts);
  if (iterator == nullptr) return nullptr;
  PyObject* list = PyList_New(0);
  bool complete = list != nullptr;
  try {
    Chunk chunk(call, settings);
    std::size_t done = 0;
    while (complete && (complete = chunk.fill(iterator, done)) && !chunk.empty()) {
      run(true, [&] { chunk.convert(); });
      complete = chunk.append_to(list);
      done += chunk.size();
      chunk.clear();
      // A signal that came while the chunk converted is acted on now, once
      // the GIL is held again: Ctrl-C stops a long batch within a chunk.
      if (complete && PyErr_CheckSignals() < 0) complete = false;
    }
  } catch (...) {
    set_error(std::current_exception());
    complete = false;
  }
  Py_DECREF(iterator);
  if (complete) return list;
  Py_XDECREF(list);
  return nullptr;
}

// ---------------------------------------------------------------------------
// The module.

#define ROMIFY_FASTCALL(function) \
  reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function))

#define ROMIFY_CALL(call) ROMIFY_FASTCALL(one_text<call>), METH_FASTCALL | METH_KEYWORDS

PyMethodDef methods[] = {
    {"phonemes", ROMIFY_CALL(Call::kPhonemes),
     "phonemes($module, text, /)\n--\n\n"
     "The first stage of the classic reading: the phoneme string of an English\n"
     "text, the outputs of the letter-to-sound rules, always ending in a space.\n\n"
     ">>> romify.phonemes('cat, dog')\n'k&t  d0g '\n"},
    {"syllables", ROMIFY_CALL(Call::kSyllables),
     "syllables($module, text, /)\n--\n\n"
     "The syllable string of an English text in the classic reading: its\n"
     "phonemes rewritten as Japanese syllables, consonants bare.\n\n"
     ">>> romify.syllables('cat, dog')\n'kyat  dog '\n"},
    {"romaji", ROMIFY_CALL(Call::kRomaji),
     "romaji($module, text, /)\n--\n\n"
     "The romaji of an English text in the classic reading; '^' marks a long\n"
     "vowel.\n\n"
     ">>> romify.romaji('computer')\n'konpyu^ta^'\n"
     ">>> romify.romaji(b'cat, dog')\n'kyatto dogu'\n"},
    {"katakana", ROMIFY_CALL(Call::kKatakana),
     "katakana($module, text, /, *, separator=' ', ascii_punctuation=False,\n"
     "         read_addresses=False, vu=False, lexicon=None)\n--\n\n"
     "The loanword reading of an English text: its katakana as Japanese writes\n"
     "the words it borrows, each word from the first source that has it (the\n"
     "lexicon, a table of loanwords, the pronouncing dictionary, letter names\n"
     "for acronyms, the letter-to-sound rules), numbers as number words. Words\n"
     "are written `separator` apart, and , . ! ? : ; ( ) [ ] \" as\n"
     "\u3001\u3002\uff01\uff1f\uff1a\uff1b\uff08\uff09\uff3b\uff3d\u300c\u300d unless\n"
     "ascii_punctuation; read_addresses reads URLs, e-mail addresses and paths\n"
     "out rather than keeping them; vu writes v as \u30f4 and its row, not the\n"
     "\u30d0 row; lexicon is a romify.Lexicon of your own words, read first.\n"
     "Japanese and other text is kept as it is.\n\n"
     ">>> romify.katakana('computer')\n'\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc'\n"
     ">>> romify.katakana('I love New York', separator='\u30fb')\n"
     "'\u30a2\u30a4\u30fb\u30e9\u30d6\u30fb\u30cb\u30e5\u30fc\u30e8\u30fc\u30af'\n"
     ">>> romify.katakana('violin'), romify.katakana('violin', vu=True)\n"
     "('\u30d0\u30a4\u30aa\u30ea\u30f3', '\u30f4\u30a1\u30a4\u30aa\u30ea\u30f3')\n"},
    {"classic_katakana", ROMIFY_CALL(Call::kClassicKatakana),
     "classic_katakana($module, text, /, *, vu_as_bu=False)\n--\n\n"
     "The katakana of the classic reading: the romaji of romaji() in katakana,\n"
     "every word as it is spelled (romify-kana --classic). With vu_as_bu, a v\n"
     "is written in the \u30d0 row (\u30d0 \u30d3 \u30d6 \u30d9 \u30dc) instead of with "
     "\u30f4.\n\n"
     ">>> romify.classic_katakana('computer')\n'\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc'\n"
     ">>> romify.classic_katakana('violin'), romify.classic_katakana('violin', vu_as_bu=True)\n"
     "('\u30f4\u30a3\u30aa\u30ea\u30f3', '\u30d3\u30aa\u30ea\u30f3')\n"},
    {"convert", ROMIFY_CALL(Call::kConvert),
     "convert($module, text, /, *, vu_as_bu=False)\n--\n\n"
     "The classic reading of an English text, every stage, as a Conversion,\n"
     "with the bytes that no rule reads, each with its offset: the code point\n"
     "that holds it in a str (both bytes of an \u00e9 at its offset), its byte\n"
     "offset in bytes.\n\n"
     ">>> c = romify.convert('R2')\n>>> c.romaji, c.katakana, c.skipped\n"
     "('ru', '\u30eb', (romify.SkippedByte(offset=1, byte=50),))\n"
     ">>> romify.convert('caf\u00e9!').skipped\n"
     "(romify.SkippedByte(offset=3, byte=195), romify.SkippedByte(offset=3, byte=169))\n"
     ">>> romify.convert('R2').to_dict()\n"
     "{'text': 'R2', 'phonemes': 'r ', 'syllables': 'r ', 'romaji': 'ru', 'katakana': "
     "'\u30eb', 'skipped': [{'offset': 1, 'byte': 50}]}\n"},
    {"trace", ROMIFY_CALL(Call::kTrace),
     "trace($module, text, /, *, vu_as_bu=False)\n--\n\n"
     "The classic reading of an English text as convert() gives it, and its\n"
     "steps as .trace: .trace.rules a RuleStep for every letter-to-sound rule\n"
     "that fired, with the span of the text it read (code points of a str,\n"
     "bytes otherwise) and its Rule, None for a skipped byte; .trace.rows a\n"
     "SyllableStep for every step of the syllable mapping over the phonemes,\n"
     "with its span there and the row of the syllable table, from 0.\n\n"
     ">>> t = romify.trace('cat').trace\n"
     ">>> [(s.begin, s.end, s.rule.match, s.rule.output) for s in t.rules]\n"
     "[(0, 1, 'C', 'k'), (1, 2, 'A', '&'), (2, 3, 'T', 't'), (3, 3, ' ', ' ')]\n"
     ">>> [(s.phonemes, s.syllable) for s in t.rows]\n"
     "[('k&', 'kya'), ('t', 't'), (' ', ' ')]\n"
     ">>> romify.trace('R2').trace.rules[1]\n"
     "romify.RuleStep(begin=1, end=2, rule=None)\n"},
    {"read", ROMIFY_CALL(Call::kRead),
     "read($module, text, /, *, separator=' ', ascii_punctuation=False,\n"
     "     read_addresses=False, vu=False, lexicon=None, romaji=None,\n"
     "     conventions=False)\n--\n\n"
     "The loanword reading of an English text as katakana() gives it, with\n"
     "every token, as a Reading: each Token with its span (code points of a\n"
     "str, bytes otherwise), kind, source, the phonemes it was read from and\n"
     "its katakana; and the bytes that are not UTF-8 (only bytes can hold\n"
     "them), each read as U+FFFD. With romaji='macron', 'caret' or 'doubled',\n"
     ".romaji is the Hepburn romaji of the katakana, its long vowels so\n"
     "written. With conventions=True, each word or number read from phonemes\n"
     "has in .conventions the ids of the conventions of the loanword katakana\n"
     "that its reading followed.\n\n"
     ">>> r = romify.read('cat 2', romaji='macron')\n"
     ">>> r.katakana, r.romaji\n"
     "('\u30ad\u30e3\u30c3\u30c8 \u30c8\u30a5\u30fc', 'kyatto tū')\n"
     ">>> [(t.kind, t.source, t.phonemes) for t in r.tokens]\n"
     "[('word', 'unidic', ''), ('space', 'text', ''), ('number', 'number', 'T UW1')]\n"
     ">>> romify.read(b'caf\\xc3\\xa9 \\xff').invalid\n"
     "(romify.InvalidByte(offset=6, byte=255),)\n"},
    {"phonemes_to_syllables", ROMIFY_CALL(Call::kPhonemesToSyllables),
     "phonemes_to_syllables($module, phonemes, /)\n--\n\n"
     "The second stage of the classic reading on its own: a phoneme string as\n"
     "phonemes() gives it rewritten as Japanese syllables.\n\n"
     ">>> romify.phonemes_to_syllables('k0mpjut3 ')\n'kompyu^ta^ '\n"},
    {"syllables_to_romaji", ROMIFY_CALL(Call::kSyllablesToRomaji),
     "syllables_to_romaji($module, syllables, /)\n--\n\n"
     "The third stage of the classic reading on its own: a syllable string\n"
     "assembled into romaji.\n\n"
     ">>> romify.syllables_to_romaji('kompyu^ta^ ')\n'konpyu^ta^'\n"},
    {"romaji_to_katakana", ROMIFY_CALL(Call::kRomajiToKatakana),
     "romaji_to_katakana($module, romaji, /, *, vu_as_bu=False)\n--\n\n"
     "The classic reading's last step on its own: romaji in katakana, \u30f4 for v\n"
     "or, with vu_as_bu, the \u30d0 row. A byte with no kana passes through.\n\n"
     ">>> romify.romaji_to_katakana('konpyu^ta^')\n"
     "'\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc'\n"
     ">>> romify.romaji_to_katakana('vyu^', vu_as_bu=True)\n'\u30d3\u30e5\u30fc'\n"},
    {"katakana_to_hepburn", ROMIFY_CALL(Call::kKatakanaToHepburn),
     "katakana_to_hepburn($module, kana, /, *, long_vowels='macron')\n--\n\n"
     "The modified Hepburn romaji of katakana (and hiragana), its long vowels\n"
     "written with a macron ('macron'), a circumflex ('caret') or doubled\n"
     "('doubled'); Japanese punctuation as ASCII, anything else as it is.\n\n"
     ">>> romify.katakana_to_hepburn('\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc')\n"
     "'konpy\u016bt\u0101'\n"
     ">>> romify.katakana_to_hepburn('\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc', "
     "long_vowels='doubled')\n'konpyuutaa'\n"},
    {"batch", ROMIFY_FASTCALL(batch), METH_FASTCALL | METH_KEYWORDS,
     "batch($module, texts, /, *, to='romaji', **options)\n--\n\n"
     "Converts every text of an iterable in one call, with the GIL released\n"
     "while they convert, and returns a list of the results in order:\n"
     "batch(texts, to=NAME, **options) gives [romify.NAME(text, **options) for\n"
     "text in texts], NAME being 'phonemes', 'syllables', 'romaji',\n"
     "'katakana', 'classic_katakana', 'convert', 'trace' or 'read', and the\n"
     "options those of that call.\n\n"
     "A text that is no text is a TypeError, a str that does not encode as\n"
     "UTF-8 (a lone surrogate) a UnicodeEncodeError, each naming the text's\n"
     "index; a `to` that is no str is a TypeError, an unknown name a\n"
     "ValueError, an option that the call does not take a TypeError. Ctrl-C\n"
     "(SIGINT) stops a long batch between two of its chunks, with\n"
     "KeyboardInterrupt.\n\n"
     ">>> romify.batch(['cat', 'dog'])\n['kyatto', 'dogu']\n"
     ">>> romify.batch(['cat', 'dog'], to='katakana', separator='')\n"
     "['\u30ad\u30e3\u30c3\u30c8', '\u30c9\u30c3\u30b0']\n"
     ">>> romify.batch([b'cat'], to='phonemes')\n['k&t ']\n"},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT,
    "romify._romify",
    "The conversions of the romify library; import them from romify.",
    -1,
    methods,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

PyObject* make_module() {
  PyObject* module = PyModule_Create(&module_def);
  if (module == nullptr) return nullptr;
  if (!add_record_types(module) || !add_lexicon_type(module) ||
      (space == nullptr && !make_constants()) ||
      PyModule_AddStringConstant(module, "__version__", ROMIFY_VERSION) < 0) {
    Py_DECREF(module);
    return nullptr;
  }
  return module;
}

}  // namespace
}  // namespace romify::python

// The name that Python looks for, reserved identifier though it is.
PyMODINIT_FUNC PyInit__romify() {  // NOLINT(bugprone-reserved-identifier)
  return romify::python::make_module();
}
