// The romify Python module over the library's conversions: one text a call,
// or a batch of texts a call with the GIL released while they convert.
//
// A text is a str, converted as its UTF-8, or a bytes object, taken as it
// stands. Offsets into a str count code points, offsets into bytes count
// bytes. Nothing is written to standard error: skipped bytes are data. The
// module keeps no state but constant objects made when it is imported, so
// its calls are safe from any thread.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/rule_matcher.h"
#include "letter_to_sound/rule_trace.h"
#include "pipeline/convert.h"
#include "romaji/katakana.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"
#include "romaji/syllable_trace.h"

namespace {

// Texts at least this long are converted with the GIL released, also one a
// call; for shorter ones releasing it would cost more than it frees.
constexpr std::size_t kReleaseGilBytes = 4096;

// ---------------------------------------------------------------------------
// Texts in, offsets out, strings out.

// The bytes that the library converts, and whether offsets into them are
// reported in code points (the UTF-8 of a str that is not pure ASCII) or as
// they stand.
struct Text {
  std::string_view bytes;
  bool counts_code_points = false;
};

bool get_text(PyObject* object, Text& text) {
  if (PyUnicode_Check(object)) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(object, &size);
    if (data == nullptr) return false;
    text = {{data, static_cast<std::size_t>(size)}, !PyUnicode_IS_ASCII(object)};
    return true;
  }
  if (PyBytes_Check(object)) {
    text = {{PyBytes_AS_STRING(object), static_cast<std::size_t>(PyBytes_GET_SIZE(object))}, false};
    return true;
  }
  PyErr_Format(PyExc_TypeError, "text must be str or bytes, not %.200s", Py_TYPE(object)->tp_name);
  return false;
}

// Byte offsets into a text turned into the offsets that Python sees: code
// points for the UTF-8 of a str, bytes otherwise. Cheapest for offsets that
// rise, as the library reports them; any order is right.
class Offsets {
 public:
  explicit Offsets(const Text& text) : bytes_(text.bytes), code_points_(text.counts_code_points) {}

  // The number of characters that begin before byte `offset`: the end of a
  // span.
  std::size_t before(std::size_t offset) {
    if (!code_points_) return offset;
    while (byte_ < offset) count_ += begins_character(bytes_[byte_++]);
    while (byte_ > offset) count_ -= begins_character(bytes_[--byte_]);
    return count_;
  }

  // The character that holds byte `offset` (the end of the text after its
  // last byte): a skipped byte, the start of a span.
  std::size_t holding(std::size_t offset) {
    std::size_t count = before(offset);
    return code_points_ && offset < bytes_.size() && !begins_character(bytes_[offset]) ? count - 1
                                                                                       : count;
  }

 private:
  static bool begins_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }

  std::string_view bytes_;
  bool code_points_;
  std::size_t byte_ = 0;
  std::size_t count_ = 0;
};

// A new str of UTF-8 text, made directly where the text is ASCII, as the
// library's phonemes, syllables and romaji are.
PyObject* new_str(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
    }
  }
  PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
  if (str != nullptr && !text.empty())
    std::memcpy(PyUnicode_1BYTE_DATA(str), text.data(), text.size());
  return str;
}

PyObject* new_size(std::size_t value) { return PyLong_FromSize_t(value); }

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

// ---------------------------------------------------------------------------
// The conversions, in C++, with no Python object touched.

// The stage that a call gives; Stage::kConvert gives them all.
enum class Stage { kPhonemes, kSyllables, kRomaji, kKatakana, kConvert };

// The output of `stage`, one of the four, for one text.
std::string convert_to(std::string_view text, Stage stage, romify::KatakanaOptions options) {
  std::vector<romify::SkippedByte> skipped;
  std::string phonemes = romify::english_to_phonemes(text, skipped);
  if (stage == Stage::kPhonemes) return phonemes;
  std::string syllables = romify::phonemes_to_syllables(phonemes);
  if (stage == Stage::kSyllables) return syllables;
  std::string romaji = romify::syllables_to_romaji(syllables);
  if (stage == Stage::kRomaji) return romaji;
  return romify::romaji_to_katakana(romaji, options);
}

// ---------------------------------------------------------------------------
// The result types: struct sequences, made when the module is imported.

PyTypeObject skipped_byte_type;
PyTypeObject conversion_type;
PyTypeObject rule_step_type;
PyTypeObject syllable_step_type;
PyTypeObject trace_type;

PyStructSequence_Field skipped_byte_fields[] = {
    {"offset", "where the byte stands: a code point offset into a str, a byte offset into bytes"},
    {"value", "the byte, 0 to 255"},
    {nullptr, nullptr},
};
PyStructSequence_Field conversion_fields[] = {
    {"phonemes", "the phoneme string"},
    {"syllables", "the syllable string"},
    {"romaji", "the romaji"},
    {"katakana", "the katakana"},
    {"skipped", "the bytes that no rule converts, as SkippedByte, in text order"},
    {nullptr, nullptr},
};
PyStructSequence_Field rule_step_fields[] = {
    {"begin", "the start of the text that the step consumed"},
    {"end", "the end of that text (begin == end for the word boundary after the text)"},
    {"left", "the rule's left context pattern, or None where no rule converts the byte"},
    {"match", "the text the rule matches, or None"},
    {"right", "the rule's right context pattern, or None"},
    {"output", "the phonemes the rule writes, or None"},
    {"list", "the rule's list: 0 for the non-letters, 1 to 26 for A to Z"},
    {"place", "the rule's place in its list, from 0; 0 where no rule converts the byte"},
    {nullptr, nullptr},
};
PyStructSequence_Field syllable_step_fields[] = {
    {"begin", "the start of the phonemes that the step consumed"},
    {"end", "the end of those phonemes"},
    {"phonemes", "the phonemes of the syllable table's row, or None where no row matches"},
    {"syllable", "the row's syllable, or None where no row matches (a space is written)"},
    {nullptr, nullptr},
};
PyStructSequence_Field trace_fields[] = {
    {"rules", "the letter-to-sound steps, as RuleStep, in text order"},
    {"syllables", "the syllable steps over the phonemes, as SyllableStep, in order"},
    {nullptr, nullptr},
};

// A result type of the module and what makes it.
struct ResultType {
  PyTypeObject* type;
  const char* name;
  const char* doc;
  PyStructSequence_Field* fields;
  int size;
};

const ResultType result_types[] = {
    {&skipped_byte_type, "romify.SkippedByte",
     "A byte of the text that no rule converts, and so is skipped.", skipped_byte_fields, 2},
    {&conversion_type, "romify.Conversion",
     "Every stage of one text, and the bytes skipped on the way.", conversion_fields, 5},
    {&rule_step_type, "romify.RuleStep", "One step of the letter-to-sound conversion.",
     rule_step_fields, 8},
    {&syllable_step_type, "romify.SyllableStep", "One step of the syllable mapping.",
     syllable_step_fields, 4},
    {&trace_type, "romify.Trace", "The steps of a text's conversion.", trace_fields, 2},
};

// A struct sequence of `type` holding `values`, which it takes over; null,
// and every value released, if one of them is null.
PyObject* new_record(PyTypeObject* type, std::initializer_list<PyObject*> values) {
  PyObject* record = PyStructSequence_New(type);
  Py_ssize_t index = 0;
  bool complete = record != nullptr;
  for (PyObject* value : values) {
    if (value == nullptr || record == nullptr) {
      complete = false;
      Py_XDECREF(value);
    } else {
      PyStructSequence_SET_ITEM(record, index, value);
    }
    ++index;
  }
  if (complete) return record;
  Py_XDECREF(record);
  return nullptr;
}

// The rules' texts and the syllable rows' texts as str, made once, so that a
// trace shares them.
std::array<std::vector<std::array<PyObject*, 4>>, romify::kRuleListCount> rule_texts;
std::array<std::array<PyObject*, 2>, romify::kSyllableRowCount> row_texts;

bool make_texts() {
  for (std::size_t list = 0; list < romify::kRuleListCount; ++list) {
    for (const romify::Rule* rule = romify::rule_lists[list]; rule->match != nullptr; ++rule) {
      std::array<PyObject*, 4> texts = {new_str(rule->left), new_str(rule->match),
                                        new_str(rule->right), new_str(rule->output)};
      rule_texts[list].push_back(texts);
      for (PyObject* text : texts) {
        if (text == nullptr) return false;
      }
    }
  }
  for (std::size_t row = 0; row < romify::kSyllableRowCount; ++row) {
    const romify::SyllableRow& table_row = romify::syllable_table[row];
    row_texts[row] = {new_str(table_row.phonemes), new_str(table_row.syllable)};
    if (row_texts[row][0] == nullptr || row_texts[row][1] == nullptr) return false;
  }
  return true;
}

PyObject* new_ref(PyObject* object) {
  Py_INCREF(object);
  return object;
}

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

PyObject* new_conversion(const romify::Conversion& conversion, const Text& text) {
  Offsets offsets(text);
  PyObject* skipped = new_tuple(conversion.skipped, [&](const romify::SkippedByte& byte) {
    return new_record(&skipped_byte_type,
                      {new_size(offsets.holding(byte.offset)), new_size(byte.value)});
  });
  return new_record(&conversion_type,
                    {new_str(conversion.phonemes), new_str(conversion.syllables),
                     new_str(conversion.romaji), new_str(conversion.katakana), skipped});
}

PyObject* new_rule_step(const romify::RuleStep& step, Offsets& offsets) {
  PyObject* begin = new_size(offsets.holding(step.begin));
  PyObject* end = new_size(offsets.before(step.end));
  std::array<PyObject*, 4> texts = {Py_None, Py_None, Py_None, Py_None};
  if (step.rule != nullptr) texts = rule_texts[step.list][step.place];
  return new_record(&rule_step_type,
                    {begin, end, new_ref(texts[0]), new_ref(texts[1]), new_ref(texts[2]),
                     new_ref(texts[3]), new_size(step.list), new_size(step.place)});
}

PyObject* new_syllable_step(const romify::SyllableStep& step) {
  std::array<PyObject*, 2> texts = {Py_None, Py_None};
  if (step.row != nullptr) {
    texts = row_texts[static_cast<std::size_t>(step.row - romify::syllable_table.data())];
  }
  return new_record(&syllable_step_type, {new_size(step.begin), new_size(step.end),
                                          new_ref(texts[0]), new_ref(texts[1])});
}

// ---------------------------------------------------------------------------
// Arguments.

// A keyword argument that a call takes, and where its value goes.
struct Keyword {
  const char* name;
  PyObject** value;
};

// Checks that a vectorcall has exactly one positional argument, and reads
// its keyword arguments into their places.

bool parse_arguments(const char* function, Py_ssize_t nargs, PyObject* const* args,
                     PyObject* kwnames, std::initializer_list<Keyword> keywords) {
  if (nargs != 1) {
    PyErr_Format(PyExc_TypeError, "%s() takes exactly one positional argument (%zd given)",
                 function, nargs);
    return false;
  }
  Py_ssize_t count = kwnames == nullptr ? 0 : PyTuple_GET_SIZE(kwnames);
  for (Py_ssize_t i = 0; i < count; ++i) {
    PyObject* name = PyTuple_GET_ITEM(kwnames, i);
    bool known = false;
    for (const Keyword& keyword : keywords) {
      if (PyUnicode_CompareWithASCIIString(name, keyword.name) == 0) {
        *keyword.value = args[nargs + i];
        known = true;
      }
    }
    if (!known) {
      PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", function, name);
      return false;
    }
  }
  return true;
}

// The katakana options from the value of `vu_as_bu`, or null for none given.
bool get_options(PyObject* vu_as_bu, romify::KatakanaOptions& options) {
  if (vu_as_bu == nullptr) return true;
  int truth = PyObject_IsTrue(vu_as_bu);
  if (truth < 0) return false;
  options.vu_as_bu = truth != 0;
  return true;
}

bool get_stage(PyObject* to, Stage& stage) {
  if (to == nullptr) return true;
  static constexpr std::pair<const char*, Stage> kStages[] = {
      {"phonemes", Stage::kPhonemes}, {"syllables", Stage::kSyllables}, {"romaji", Stage::kRomaji},
      {"katakana", Stage::kKatakana}, {"convert", Stage::kConvert},
  };
  if (PyUnicode_Check(to)) {
    for (const auto& [name, value] : kStages) {
      if (PyUnicode_CompareWithASCIIString(to, name) == 0) {
        stage = value;
        return true;
      }
    }
  }
  PyErr_Format(PyUnicode_Check(to) ? PyExc_ValueError : PyExc_TypeError,
               "to must be 'phonemes', 'syllables', 'romaji', 'katakana' or 'convert', not %R", to);
  return false;
}

// ---------------------------------------------------------------------------
// One text a call.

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

PyObject* convert_one(PyObject* object, Stage stage, romify::KatakanaOptions options) {
  Text text;
  if (!get_text(object, text)) return nullptr;
  try {
    std::string result;
    run(text.bytes.size() >= kReleaseGilBytes,
        [&] { result = convert_to(text.bytes, stage, options); });
    return new_str(result);
  } catch (...) {
    set_error(std::current_exception());
    return nullptr;
  }
}

PyObject* phonemes(PyObject*, PyObject* text) { return convert_one(text, Stage::kPhonemes, {}); }
PyObject* syllables(PyObject*, PyObject* text) { return convert_one(text, Stage::kSyllables, {}); }
PyObject* romaji(PyObject*, PyObject* text) { return convert_one(text, Stage::kRomaji, {}); }

PyObject* katakana(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* vu_as_bu = nullptr;
  romify::KatakanaOptions options;
  if (!parse_arguments("katakana", nargs, args, kwnames, {{"vu_as_bu", &vu_as_bu}})) return nullptr;
  if (!get_options(vu_as_bu, options)) return nullptr;
  return convert_one(args[0], Stage::kKatakana, options);
}

PyObject* convert(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* vu_as_bu = nullptr;
  romify::KatakanaOptions options;
  Text text;
  if (!parse_arguments("convert", nargs, args, kwnames, {{"vu_as_bu", &vu_as_bu}})) return nullptr;
  if (!get_options(vu_as_bu, options) || !get_text(args[0], text)) return nullptr;
  try {
    romify::Conversion conversion;
    run(text.bytes.size() >= kReleaseGilBytes,
        [&] { conversion = romify::convert(text.bytes, options); });
    return new_conversion(conversion, text);
  } catch (...) {
    set_error(std::current_exception());
    return nullptr;
  }
}

PyObject* trace(PyObject*, PyObject* object) {
  Text text;
  if (!get_text(object, text)) return nullptr;
  try {
    std::vector<romify::RuleStep> rule_steps = romify::trace_rules(text.bytes);
    std::string phonemes;
    for (const romify::RuleStep& step : rule_steps) {
      if (step.rule != nullptr) phonemes += step.rule->output;
    }
    std::vector<romify::SyllableStep> syllable_steps = romify::trace_syllables(phonemes);
    Offsets offsets(text);
    PyObject* rules = new_tuple(
        rule_steps, [&](const romify::RuleStep& step) { return new_rule_step(step, offsets); });
    return new_record(&trace_type, {rules, new_tuple(syllable_steps, new_syllable_step)});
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

// Says in the error that get_text() set which text of the batch it was: a
// TypeError is made anew, and a str that does not encode (a lone surrogate)
// keeps its UnicodeEncodeError, with the text's index added to its reason.
void name_failed_text(PyObject* object, std::size_t index) {
  if (PyErr_ExceptionMatches(PyExc_TypeError)) {
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "batch(): text %zu must be str or bytes, not %.200s", index,
                 Py_TYPE(object)->tp_name);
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

// One chunk: the texts, holding a reference to each, and their results:
// the strings end to end in `strings`, or one conversion a text with
// Stage::kConvert.
class Chunk {
 public:
  Chunk() = default;
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  ~Chunk() { clear(); }

  // Takes texts from `iterator` until the chunk is full or the iterator is
  // done; false on an error. `first` is the place of the first in the batch.
  bool fill(PyObject* iterator, std::size_t first) {
    std::size_t bytes = 0;
    while (objects_.size() < kChunkTexts && bytes < kChunkBytes) {
      PyObject* object = PyIter_Next(iterator);
      if (object == nullptr) return PyErr_Occurred() == nullptr;
      objects_.push_back(object);
      texts_.emplace_back();
      if (!get_text(object, texts_.back())) {
        name_failed_text(object, first + objects_.size() - 1);
        return false;
      }
      bytes += texts_.back().bytes.size();
    }
    return true;
  }

  bool empty() const { return texts_.empty(); }
  std::size_t size() const { return texts_.size(); }

  void convert(Stage stage, romify::KatakanaOptions options) {
    if (stage == Stage::kConvert) {
      for (const Text& text : texts_) conversions_.push_back(romify::convert(text.bytes, options));
      return;
    }
    for (const Text& text : texts_) {
      strings_ += convert_to(text.bytes, stage, options);
      ends_.push_back(strings_.size());
    }
  }

  // Appends the results to `list`; false on an error.
  bool append_to(PyObject* list, Stage stage) const {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      PyObject* item = stage == Stage::kConvert ? new_conversion(conversions_[i], texts_[i])
                                                : new_str(string(i));
      if (item == nullptr) return false;
      int appended = PyList_Append(list, item);
      Py_DECREF(item);
      if (appended < 0) return false;
    }
    return true;
  }

  // Drops the texts and the results, keeping the buffers.
  void clear() {
    for (PyObject* object : objects_) Py_DECREF(object);
    objects_.clear();
    texts_.clear();
    strings_.clear();
    ends_.clear();
    conversions_.clear();
  }

 private:
  std::string_view string(std::size_t i) const {
    std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(strings_).substr(begin, ends_[i] - begin);
  }

  std::vector<PyObject*> objects_;
  std::vector<Text> texts_;
  std::string strings_;
  std::vector<std::size_t> ends_;
  std::vector<romify::Conversion> conversions_;
};

PyObject* batch(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* to = nullptr;
  PyObject* vu_as_bu = nullptr;
  Stage stage = Stage::kRomaji;
  romify::KatakanaOptions options;
  if (!parse_arguments("batch", nargs, args, kwnames, {{"to", &to}, {"vu_as_bu", &vu_as_bu}}))
    return nullptr;
  if (!get_stage(to, stage) || !get_options(vu_as_bu, options)) return nullptr;
  if (PyUnicode_Check(args[0]) || PyBytes_Check(args[0])) {
    PyErr_SetString(PyExc_TypeError, "batch() takes an iterable of texts, not one text");
    return nullptr;
  }
  PyObject* iterator = PyObject_GetIter(args[0]);
  if (iterator == nullptr) return nullptr;
  PyObject* list = PyList_New(0);
  bool complete = list != nullptr;
  try {
    Chunk chunk;
    std::size_t done = 0;
    while (complete && (complete = chunk.fill(iterator, done)) && !chunk.empty()) {
      run(true, [&] { chunk.convert(stage, options); });
      complete = chunk.append_to(list, stage);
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

PyMethodDef methods[] = {
    {"phonemes", phonemes, METH_O,
     "phonemes($module, text, /)\n--\n\n"
     "The phoneme string of an English text: the outputs of the letter-to-sound\n"
     "rules, always ending in a space.\n\n"
     ">>> romify.phonemes('cat, dog')\n'k&t  d0g '\n"},
    {"syllables", syllables, METH_O,
     "syllables($module, text, /)\n--\n\n"
     "The syllable string of an English text: its phonemes rewritten as\n"
     "Japanese syllables, consonants bare.\n\n"
     ">>> romify.syllables('cat, dog')\n'kyat  dog '\n"},
    {"romaji", romaji, METH_O,
     "romaji($module, text, /)\n--\n\n"
     "The romaji of an English text; '^' marks a long vowel.\n\n"
     ">>> romify.romaji('computer')\n'konpyu^ta^'\n"
     ">>> romify.romaji(b'cat, dog')\n'kyatto dogu'\n"},
    {"katakana", ROMIFY_FASTCALL(katakana), METH_FASTCALL | METH_KEYWORDS,
     "katakana($module, text, /, *, vu_as_bu=False)\n--\n\n"
     "The katakana of an English text. With vu_as_bu, a v is written in the\n"
     "ba row (\u30d0 \u30d3 \u30d6 \u30d9 \u30dc) instead of with \u30f4.\n\n"
     ">>> romify.katakana('computer')\n'\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc'\n"
     ">>> romify.katakana('violin'), romify.katakana('violin', vu_as_bu=True)\n"
     "('\u30f4\u30a3\u30aa\u30ea\u30f3', '\u30d3\u30aa\u30ea\u30f3')\n"},
    {"convert", ROMIFY_FASTCALL(convert), METH_FASTCALL | METH_KEYWORDS,
     "convert($module, text, /, *, vu_as_bu=False)\n--\n\n"
     "Every stage of an English text, and the bytes that no rule converts, as\n"
     "a Conversion. Each skipped byte comes with its offset: a code point\n"
     "offset into a str (every byte of a skipped character has the\n"
     "character's offset), a byte offset into bytes.\n\n"
     ">>> c = romify.convert('R2')\n>>> c.romaji, c.katakana, c.skipped\n"
     "('ru', '\u30eb', (romify.SkippedByte(offset=1, value=50),))\n"
     ">>> romify.convert('caf\u00e9!').skipped\n"
     "(romify.SkippedByte(offset=3, value=195), romify.SkippedByte(offset=3, value=169))\n"},
    {"trace", trace, METH_O,
     "trace($module, text, /)\n--\n\n"
     "The steps of a text's conversion, as a Trace: .rules holds a RuleStep\n"
     "for every letter-to-sound rule that fired, with the span of the text it\n"
     "consumed (code points of a str, bytes of bytes) and the rule's texts;\n"
     ".syllables a SyllableStep for every step of the syllable mapping over\n"
     "the phoneme string, with its span there and the row's texts.\n\n"
     ">>> t = romify.trace('cat')\n"
     ">>> [(s.begin, s.end, s.match, s.output) for s in t.rules]\n"
     "[(0, 1, 'C', 'k'), (1, 2, 'A', '&'), (2, 3, 'T', 't'), (3, 3, ' ', ' ')]\n"
     ">>> [(s.begin, s.end, s.phonemes, s.syllable) for s in t.syllables]\n"
     "[(0, 2, 'k&', 'kya'), (2, 3, 't', 't'), (3, 4, None, None)]\n"},
    {"batch", ROMIFY_FASTCALL(batch), METH_FASTCALL | METH_KEYWORDS,
     "batch($module, texts, /, *, to='romaji', vu_as_bu=False)\n--\n\n"
     "Converts every text of an iterable in one call, with the GIL released\n"
     "while they convert, and returns a list of the results in order: strs\n"
     "of the stage named by `to`: 'phonemes', 'syllables', 'romaji' or\n"
     "'katakana' (with vu_as_bu as for katakana()), or Conversion objects\n"
     "for to='convert'.\n\n"
     "A text that is neither str nor bytes is a TypeError, a str that does\n"
     "not encode as UTF-8 (a lone surrogate) a UnicodeEncodeError, each\n"
     "naming the text's index; a `to` that is no str is a TypeError, an\n"
     "unknown name a ValueError. Ctrl-C (SIGINT) stops a long batch between\n"
     "two of its chunks, with KeyboardInterrupt.\n\n"
     ">>> romify.batch(['cat', 'dog'])\n['kyatto', 'dogu']\n"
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

}  // namespace

// The name that Python looks for, reserved identifier though it is.
PyMODINIT_FUNC PyInit__romify() {  // NOLINT(bugprone-reserved-identifier)
  for (const ResultType& result : result_types) {
    if (Py_IS_TYPE(result.type, &PyType_Type)) continue;  // made by an earlier import
    PyStructSequence_Desc desc = {result.name, result.doc, result.fields, result.size};
    if (PyStructSequence_InitType2(result.type, &desc) < 0) return nullptr;
  }
  if (rule_texts[0].empty() && !make_texts()) return nullptr;
  PyObject* module = PyModule_Create(&module_def);
  if (module == nullptr) return nullptr;
  for (const ResultType& result : result_types) {
    const char* name = std::strchr(result.name, '.') + 1;
    if (PyModule_AddObjectRef(module, name, reinterpret_cast<PyObject*>(result.type)) < 0) {
      Py_DECREF(module);
      return nullptr;
    }
  }
  if (PyModule_AddStringConstant(module, "__version__", ROMIFY_VERSION) < 0) {
    Py_DECREF(module);
    return nullptr;
  }
  return module;
}
