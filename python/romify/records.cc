#include "python/romify/records.h"

#include <structmember.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/json.h"
#include "render/messages.h"
#include "render/reading.h"
#include "render/rule_trace.h"
#include "render/table.h"

namespace romify::python {
namespace {

// `optional` matters to to_dict() alone: the constructor and new_record() still need a value, None
// included, for such a field.
struct Field {
  const char* name;
  const char* doc;
  bool optional = false;  // left out of to_dict() when None
};

// `name` must contain a dot: add_record_types() takes what follows it as the attribute name in the
// module, and Python derives the type's __module__ from what precedes it.
struct Type {
  const char* name;
  const char* doc;
  std::initializer_list<Field> fields;
};

// The longest row, romify.Conversion, has seven fields. The arrays sized by this are indexed
// without a bounds check, so a row with more fields needs a higher value here.
constexpr std::size_t kMaxFields = 7;

// The record types, in the order of RecordType.
// clang-format off
const std::array<Type, 9> kTypes = {{
    {"romify.SkippedByte", "A byte of the text that no letter-to-sound rule reads, and so is skipped.", {
        {"offset", "where it stands: the code point that holds it in a str, its byte offset in bytes"},
        {"byte", "the byte, 0 to 255"}}},
    {"romify.InvalidByte", "A byte of the text that is not part of well-formed UTF-8, read as U+FFFD.", {
        {"offset", "its byte offset in the text (only bytes can hold one)"},
        {"byte", "the byte, 0 to 255"}}},
    {"romify.Rule", "A letter-to-sound rule: `match`, after a text that fits `left` and before one\n"
                    "that fits `right`, is written as `output`.", {
        {"list", "its rule list: 0 for the bytes that are no letter, 1 to 26 for A to Z"},
        {"place", "its place in that list, from 0; the first rule that fits wins"},
        {"left", "the left context pattern, read backwards; '' fits always"},
        {"match", "the text it reads, upper case"},
        {"right", "the right context pattern; '' fits always"},
        {"output", "the phonemes it writes"}}},
    {"romify.RuleStep", "One step of the letter-to-sound rules: text[begin:end] read by `rule`.", {
        {"begin", "the start of what the step read"},
        {"end", "its end; begin == end == len(text) for the word boundary after the text"},
        {"rule", "the Rule that fired, or None for a byte that no rule reads (skipped)"}}},
    {"romify.SyllableStep", "One step of the syllable mapping: phonemes[begin:end], and the row of the\n"
                            "syllable table that gave its syllable.", {
        {"begin", "the start of the phonemes that the step read"},
        {"end", "their end"},
        {"phonemes", "those phonemes"},
        {"syllable", "what the step wrote: the row's syllable, or ' ' where no row matches"},
        {"row", "the row of the syllable table from 0, or None where no row matches"}}},
    {"romify.Trace", "The steps of a text's classic reading.", {
        {"rules", "the letter-to-sound steps over the text, as RuleStep, in text order"},
        {"rows", "the syllable steps over the phonemes, as SyllableStep, in order"}}},
    {"romify.Conversion", "The classic reading of one text: every stage, and the bytes skipped on the way.", {
        {"text", "the text, as given (a bytearray or memoryview as bytes)"},
        {"phonemes", "the phoneme string"},
        {"syllables", "the syllable string"},
        {"romaji", "the romaji; '^' marks a long vowel"},
        {"katakana", "the romaji's katakana"},
        {"skipped", "the bytes that no rule reads, as SkippedByte, in text order"},
        {"trace", "the steps, as a Trace, from trace(); None from convert()", true}}},
    {"romify.Token", "One token of the loanword reading and how it was read.", {
        {"begin", "its start in the text"},
        {"end", "its end"},
        {"kind", "'word', 'number', 'punctuation', 'space' or 'other'"},
        {"source", "where its reading came from: 'lexicon', 'loanword', 'dictionary', 'base',\n"
                   "'acronym', 'number', 'rules', or 'text' for a token that is not read"},
        {"phonemes", "the ARPAbet phonemes its reading was made from, or ''"},
        {"katakana", "its part of the reading"},
        {"conventions", "the ids of the conventions of the loanword katakana that its reading\n"
                        "followed, in their table's order, as a tuple of str: for a word or number\n"
                        "read from phonemes, from read(conventions=True); else None", true}}},
    {"romify.Reading", "The loanword reading of one text, and every token of it.", {
        {"text", "the text, as given (a bytearray or memoryview as bytes)"},
        {"katakana", "the reading"},
        {"romaji", "its Hepburn romaji when read() was asked for it, else None", true},
        {"tokens", "the tokens, as Token, covering the whole text in order"},
        {"invalid", "the bytes that are not UTF-8, as InvalidByte, in text order"}}},
}};
// clang-format on

std::array<PyTypeObject*, kTypes.size()> types{};
// Interned names, filled by make_type() and kept from then on. They serve as the keyword lookup
// keys, the repr labels, the to_dict() keys and the items of __match_args__; a shorter row leaves
// its tail null.
std::array<std::array<PyObject*, kMaxFields>, kTypes.size()> field_names{};
// One entry more than kMaxFields, so that even a row of seven fields is followed by a zeroed
// entry, whose null name ends the list for Python.
std::array<std::array<PyMemberDef, kMaxFields + 1>, kTypes.size()> members{};

// A record is the object header and then its fields, each a reference.
constexpr Py_ssize_t field_offset(std::size_t i) {
  // With a header of 16 bytes and pointers of 8, field 0 is at 16 and field 2 at 32; passing the
  // field count gives the size of the whole object. It must agree with fields_of(), as attributes
  // are read through these offsets and the slots through that pointer.
  return static_cast<Py_ssize_t>(sizeof(PyObject) + i * sizeof(PyObject*));
}

PyObject** fields_of(PyObject* self) {
  return reinterpret_cast<PyObject**>(reinterpret_cast<char*>(self) + sizeof(PyObject));
}

// The index of a record type, or kTypes.size() for any other type.
std::size_t index_of(PyTypeObject* type) {
  // An exact match on the pointer is enough, because the types are made without
  // Py_TPFLAGS_BASETYPE and so cannot be subclassed.
  std::size_t i = 0;
  while (i < types.size() && types[i] != type) ++i;
  return i;
}

// Only for records: for another type index_of() gives kTypes.size(), which is past the end of the
// table.
std::size_t field_count(PyObject* self) { return kTypes[index_of(Py_TYPE(self))].fields.size(); }

// A field, or None for one cleared by the cycle collector.
PyObject* field(PyObject* self, std::size_t i) {
  // The result is borrowed in both cases; callers that keep it take their own reference.
  PyObject* value = fields_of(self)[i];
  return value != nullptr ? value : Py_None;
}

// A new tuple with its own references to the values, in field order. hash() and reduce() both work
// from it.
PyObject* fields_tuple(PyObject* self) {
  const std::size_t count = field_count(self);
  PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(count));
  if (tuple == nullptr) return nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    PyTuple_SET_ITEM(tuple, static_cast<Py_ssize_t>(i), Py_NewRef(field(self, i)));
  }
  return tuple;
}

// An instance of a heap type owns a reference to its type, so the type is visited along with the
// fields. Py_VISIT skips null, which covers fields not yet filled in or already cleared.
int traverse(PyObject* self, visitproc visit, void* arg) {
  Py_VISIT(Py_TYPE(self));
  for (std::size_t i = 0, count = field_count(self); i < count; ++i) Py_VISIT(fields_of(self)[i]);
  return 0;
}

// Py_CLEAR nulls each slot before it drops the reference, so code run by that release finds null
// there and not a dying object. Both the collector and dealloc() call this.
int clear(PyObject* self) {
  for (std::size_t i = 0, count = field_count(self); i < count; ++i) Py_CLEAR(fields_of(self)[i]);
  return 0;
}

// The order matters: untracking first keeps the collector from visiting a half-cleared record, and
// the type is released last because clear() looks up the field count through it and tp_free is
// read from it. Untracking is harmless for records from new_record(), which were never tracked.
void dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  PyObject_GC_UnTrack(self);
  clear(self);
  type->tp_free(self);
  Py_DECREF(type);
}

// Made by the caller: every field given once, by position or by name; an
// optional one may be left out, for None.
PyObject* new_from_arguments(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  const Type& record_type = kTypes[index_of(type)];
  const auto count = static_cast<Py_ssize_t>(record_type.fields.size());
  const Py_ssize_t given = PyTuple_GET_SIZE(args);
  if (given > count) {
    PyErr_Format(PyExc_TypeError, "%s() takes %zd arguments (%zd given)", record_type.name, count,
                 given);
    return nullptr;
  }
  std::array<PyObject*, kMaxFields> values{};
  for (Py_ssize_t i = 0; i < given; ++i) values[i] = PyTuple_GET_ITEM(args, i);
  Py_ssize_t named = 0;
  for (Py_ssize_t i = 0; i < count; ++i) {
    PyObject* value = kwargs != nullptr
                          ? PyDict_GetItemWithError(kwargs, field_names[index_of(type)][i])
                          : nullptr;
    if (value == nullptr && PyErr_Occurred()) return nullptr;
    if (value == nullptr) continue;
    if (values[i] != nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", record_type.name,
                   record_type.fields.begin()[i].name);
      return nullptr;
    }
    values[i] = value;
    ++named;
  }
  if (kwargs != nullptr && named != PyDict_GET_SIZE(kwargs)) {
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    for (Py_ssize_t position = 0; PyDict_Next(kwargs, &position, &key, &value);) {
      bool known = false;
      for (Py_ssize_t i = 0; i < count && !known; ++i) {
        known = PyUnicode_Check(key) && PyUnicode_Compare(key, field_names[index_of(type)][i]) == 0;
      }
      if (!known) break;
    }
    PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument %R", record_type.name,
                 key);
    return nullptr;
  }
  for (Py_ssize_t i = 0; i < count; ++i) {
    if (values[i] == nullptr && record_type.fields.begin()[i].optional) values[i] = Py_None;
    if (values[i] == nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() missing argument '%s'", record_type.name,
                   record_type.fields.begin()[i].name);
      return nullptr;
    }
  }
  PyObject* self = type->tp_alloc(type, 0);
  if (self == nullptr) return nullptr;
  for (Py_ssize_t i = 0; i < count; ++i) fields_of(self)[i] = Py_NewRef(values[i]);
  return self;
}

// Collects one "name=repr" string per field and joins them with ", " inside the type's dotted name
// and parentheses. An error from the repr of a field's value ends the whole call with that error.
PyObject* repr(PyObject* self) {
  const std::size_t index = index_of(Py_TYPE(self));
  PyObject* parts = PyList_New(0);
  if (parts == nullptr) return nullptr;
  for (std::size_t i = 0; i < kTypes[index].fields.size(); ++i) {
    PyObject* part = PyUnicode_FromFormat("%U=%R", field_names[index][i], field(self, i));
    // PyList_Append takes a reference of its own, so `part` is released here on success as well as
    // on failure.
    if (part == nullptr || PyList_Append(parts, part) < 0) {
      Py_XDECREF(part);
      Py_DECREF(parts);
      return nullptr;
    }
    Py_DECREF(part);
  }
  PyObject* separator = PyUnicode_FromString(", ");
  PyObject* joined = separator != nullptr ? PyUnicode_Join(separator, parts) : nullptr;
  Py_XDECREF(separator);
  Py_DECREF(parts);
  if (joined == nullptr) return nullptr;
  PyObject* text = PyUnicode_FromFormat("%s(%U)", kTypes[index].name, joined);
  Py_DECREF(joined);
  return text;
}

// Only == and != between two records of the very same type are answered; for the rest Python gets
// NotImplemented and applies its own fallback, so records have no order.
PyObject* richcompare(PyObject* self, PyObject* other, int op) {
  if (Py_TYPE(other) != Py_TYPE(self) || (op != Py_EQ && op != Py_NE)) Py_RETURN_NOTIMPLEMENTED;
  bool equal = true;
  for (std::size_t i = 0, count = field_count(self); equal && i < count; ++i) {
    // This call treats identical objects as equal without asking their __eq__. The loop stops at
    // the first field that differs.
    const int result = PyObject_RichCompareBool(field(self, i), field(other, i), Py_EQ);
    if (result < 0) return nullptr;
    equal = result == 1;
  }
  // For != on differing records both sides are false, which gives True; for != on equal ones they
  // are true and false, which gives False.
  return PyBool_FromLong(equal == (op == Py_EQ));
}

// Equal records have equal field tuples and so equal hashes. The type is not mixed in: a
// SkippedByte and an InvalidByte with the same values share a hash but are not equal. A field that
// cannot be hashed, such as a list, makes this return -1 with the error set.
Py_hash_t hash(PyObject* self) {
  PyObject* tuple = fields_tuple(self);
  if (tuple == nullptr) return -1;
  const Py_hash_t value = PyObject_Hash(tuple);
  Py_DECREF(tuple);
  return value;
}

// Gives the pair (type, field values), so unpickling calls the type with each field by position
// and goes through the checks of new_from_arguments(). That ties pickles to the field order in the
// table.
PyObject* reduce(PyObject* self, PyObject*) {
  PyObject* tuple = fields_tuple(self);
  if (tuple == nullptr) return nullptr;
  // "N" hands the tuple's reference over to the result, so it is not released here; "O" takes a
  // new one to the type.
  return Py_BuildValue("(ON)", Py_TYPE(self), tuple);
}

// Declared ahead because to_dict() and plain() call each other to go down through nested records.
PyObject* plain(PyObject* value);

// The unused second parameter is what METH_NOARGS passes; its default lets plain() call this with
// the record alone.
PyObject* to_dict(PyObject* self, PyObject* = nullptr) {
  const std::size_t index = index_of(Py_TYPE(self));
  PyObject* dict = PyDict_New();
  if (dict == nullptr) return nullptr;
  for (std::size_t i = 0; i < kTypes[index].fields.size(); ++i) {
    PyObject* value = field(self, i);
    // Only None in a field marked optional is dropped: a Conversion from convert() has no "trace"
    // key, while a RuleStep whose rule is None keeps "rule": None.
    if (value == Py_None && kTypes[index].fields.begin()[i].optional) continue;
    PyObject* item = plain(value);
    if (item == nullptr || PyDict_SetItem(dict, field_names[index][i], item) < 0) {
      Py_XDECREF(item);
      Py_DECREF(dict);
      return nullptr;
    }
    Py_DECREF(item);
  }
  return dict;
}

// A field's value as to_dict() gives it: a record as its dict, a tuple as a
// list of the plain values of its items, anything else as it is.
PyObject* plain(PyObject* value) {
  // Strings, numbers and None leave at once, before the recursion guard. A list is also returned
  // as the same object, and records inside it stay records.
  const bool record = index_of(Py_TYPE(value)) < types.size();
  if (!record && !PyTuple_Check(value)) return Py_NewRef(value);
  // Python code can construct records nested to any depth, so the depth is counted against the
  // interpreter's limit and ends in RecursionError rather than a stack overflow.
  if (Py_EnterRecursiveCall(" in to_dict()") != 0) return nullptr;
  PyObject* result = nullptr;
  if (record) {
    result = to_dict(value);
  } else if ((result = PyList_New(PyTuple_GET_SIZE(value))) != nullptr) {
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(value); ++i) {
      PyObject* item = plain(PyTuple_GET_ITEM(value, i));
      if (item == nullptr) {
        // The list may be released half filled: its remaining slots are null, and its deallocation
        // skips those.
        Py_CLEAR(result);
        break;
      }
      PyList_SET_ITEM(result, i, item);
    }
  }
  Py_LeaveRecursiveCall();
  return result;
}

// Appends a field's value as JSON, as the command line writes it
// (render/json.h): a record as an object of its fields, an optional one
// left out when None; a tuple as an array; a str as its UTF-8, bytes as
// they are, each byte that is not UTF-8 as \ufffd. False, with the error
// set, for a str that UTF-8 cannot hold or a value of any other type.
bool append_json(std::string& out, PyObject* value) {
  const std::size_t index = index_of(Py_TYPE(value));
  if (index < types.size()) {
    if (Py_EnterRecursiveCall(" in to_json()") != 0) return false;
    out += '{';
    bool first = true;
    bool ok = true;
    for (std::size_t i = 0; ok && i < kTypes[index].fields.size(); ++i) {
      PyObject* item = field(value, i);
      if (item == Py_None && kTypes[index].fields.begin()[i].optional) continue;
      if (!first) out += ',';
      first = false;
      render::append_json_string(out, kTypes[index].fields.begin()[i].name);
      out += ':';
      ok = append_json(out, item);
    }
    out += '}';
    Py_LeaveRecursiveCall();
    return ok;
  }
  if (PyTuple_Check(value)) {
    out += '[';
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(value); ++i) {
      if (i != 0) out += ',';
      if (!append_json(out, PyTuple_GET_ITEM(value, i))) return false;
    }
    out += ']';
    return true;
  }
  if (PyUnicode_Check(value)) {
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(value, &size);
    if (utf8 == nullptr) return false;
    render::append_json_string(out, {utf8, static_cast<std::size_t>(size)});
    return true;
  }
  if (PyBytes_Check(value)) {
    render::append_json_string(
        out, {PyBytes_AS_STRING(value), static_cast<std::size_t>(PyBytes_GET_SIZE(value))});
    return true;
  }
  if (value == Py_None) {
    out += "null";
    return true;
  }
  if (PyLong_Check(value)) {
    const std::size_t number = PyLong_AsSize_t(value);
    if (number == static_cast<std::size_t>(-1) && PyErr_Occurred()) return false;
    render::append_number(out, number);
    return true;
  }
  PyErr_Format(PyExc_TypeError, "to_json(): a field holds %.200s", Py_TYPE(value)->tp_name);
  return false;
}

PyObject* to_json(PyObject* self, PyObject* = nullptr) {
  std::string json;
  if (!append_json(json, self)) return nullptr;
  return PyUnicode_DecodeUTF8(json.data(), static_cast<Py_ssize_t>(json.size()), nullptr);
}

// A str field's UTF-8, which the str holds as long as it lives; false, with
// the error set, for any other value.
bool utf8_of(PyObject* value, std::string_view& text) {
  Py_ssize_t size = 0;
  const char* utf8 = PyUnicode_Check(value) ? PyUnicode_AsUTF8AndSize(value, &size) : nullptr;
  if (utf8 == nullptr) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "_explanation(): a field is no str");
    return false;
  }
  text = {utf8, static_cast<std::size_t>(size)};
  return true;
}

// A size field of a record; false, with the error set, for one that is no
// int of a size.
bool size_of(PyObject* value, std::size_t& size) {
  size = PyLong_AsSize_t(value);
  return !(size == static_cast<std::size_t>(-1) && PyErr_Occurred());
}

// The lines of -e for a Conversion from trace() of a text given as bytes,
// as romify-kana --classic writes them (render/rule_trace.h): a row for each
// step of the rules.
PyObject* rule_explanation(PyObject* self) {
  constexpr std::size_t kText = 0, kTrace = 6;
  constexpr std::size_t kRules = 0;                       // of a Trace
  constexpr std::size_t kBegin = 0, kEnd = 1, kRule = 2;  // of a RuleStep
  PyObject* text = field(self, kText);
  PyObject* trace = field(self, kTrace);
  if (!PyBytes_Check(text) ||
      Py_TYPE(trace) != types[static_cast<std::size_t>(RecordType::kTrace)] ||
      !PyTuple_Check(field(trace, kRules))) {
    PyErr_SetString(PyExc_TypeError, "_explanation(): a traced Conversion of bytes only");
    return nullptr;
  }
  const std::string_view bytes(PyBytes_AS_STRING(text),
                               static_cast<std::size_t>(PyBytes_GET_SIZE(text)));
  PyObject* steps = field(trace, kRules);
  std::vector<std::array<std::string, 4>> rows(static_cast<std::size_t>(PyTuple_GET_SIZE(steps)));
  std::array<std::size_t, 3> widths{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    PyObject* step = PyTuple_GET_ITEM(steps, static_cast<Py_ssize_t>(r));
    std::size_t begin = 0, end = 0;
    if (Py_TYPE(step) != types[static_cast<std::size_t>(RecordType::kRuleStep)] ||
        !size_of(field(step, kBegin), begin) || !size_of(field(step, kEnd), end)) {
      if (!PyErr_Occurred())
        PyErr_SetString(PyExc_TypeError, "_explanation(): a step is no RuleStep");
      return nullptr;
    }
    begin = std::min(begin, bytes.size());
    const std::string_view read = bytes.substr(begin, end > begin ? end - begin : 0);
    PyObject* rule = field(step, kRule);
    render::FiredRule fired{};
    const bool is_rule = rule != Py_None;
    if (is_rule) {
      std::array<std::string_view, 4> patterns;
      if (Py_TYPE(rule) != types[static_cast<std::size_t>(RecordType::kRule)] ||
          !size_of(field(rule, 0), fired.list) || !size_of(field(rule, 1), fired.place)) {
        if (!PyErr_Occurred())
          PyErr_SetString(PyExc_TypeError, "_explanation(): a rule is no Rule");
        return nullptr;
      }
      for (std::size_t k = 0; k < patterns.size(); ++k) {
        if (!utf8_of(field(rule, 2 + k), patterns[k])) return nullptr;
      }
      fired.left = patterns[0];
      fired.match = patterns[1];
      fired.right = patterns[2];
      fired.output = patterns[3];
    }
    const std::size_t padded = render::set_rule_cells(rows[r], read, is_rule ? &fired : nullptr);
    const std::array<std::string_view, 4> cells = {rows[r][0], rows[r][1], rows[r][2], rows[r][3]};
    render::widen(std::span(widths).first(padded), cells);
  }
  std::string lines;
  for (const auto& row : rows) {
    const std::array<std::string_view, 4> cells = {row[0], row[1], row[2], row[3]};
    render::append_row(lines, cells, widths);
  }
  return PyBytes_FromStringAndSize(lines.data(), static_cast<Py_ssize_t>(lines.size()));
}

// The lines of -e for a Reading of a text given as bytes, as the command
// line writes them (render/reading.h): a row for each token, and under a
// word read through the conventions a line that names them; for a traced
// Conversion, rule_explanation()'s.
PyObject* explanation(PyObject* self, PyObject* = nullptr) {
  if (Py_TYPE(self) == types[static_cast<std::size_t>(RecordType::kConversion)]) {
    return rule_explanation(self);
  }
  constexpr std::size_t kText = 0, kTokens = 3;
  constexpr std::size_t kBegin = 0, kEnd = 1, kKind = 2, kConventions = 6;
  PyObject* text = field(self, kText);
  PyObject* tokens = field(self, kTokens);
  if (Py_TYPE(self) != types[static_cast<std::size_t>(RecordType::kReading)] ||
      !PyBytes_Check(text) || !PyTuple_Check(tokens)) {
    PyErr_SetString(PyExc_TypeError, "_explanation(): a Reading of bytes only");
    return nullptr;
  }
  const std::string_view bytes(PyBytes_AS_STRING(text),
                               static_cast<std::size_t>(PyBytes_GET_SIZE(text)));
  struct Row {
    std::string quoted;
    std::array<std::string_view, render::ExplanationRow::kPadded + 1> cells;
    PyObject* conventions;
  };
  std::vector<Row> rows(static_cast<std::size_t>(PyTuple_GET_SIZE(tokens)));
  std::array<std::size_t, render::ExplanationRow::kPadded> widths{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    PyObject* token = PyTuple_GET_ITEM(tokens, static_cast<Py_ssize_t>(r));
    if (Py_TYPE(token) != types[static_cast<std::size_t>(RecordType::kToken)]) {
      PyErr_SetString(PyExc_TypeError, "_explanation(): a token is no Token");
      return nullptr;
    }
    const std::size_t begin = PyLong_AsSize_t(field(token, kBegin));
    const std::size_t end = PyLong_AsSize_t(field(token, kEnd));
    if (PyErr_Occurred()) return nullptr;
    Row& row = rows[r];
    render::append_quoted(
        row.quoted, bytes.substr(std::min(begin, bytes.size()), end > begin ? end - begin : 0));
    row.cells[0] = row.quoted;
    for (std::size_t k = 1; k < row.cells.size(); ++k) {
      if (!utf8_of(field(token, kKind + k - 1), row.cells[k])) return nullptr;
    }
    if (row.cells[3].empty()) row.cells[3] = "-";
    row.conventions = field(token, kConventions);
    render::widen(widths, row.cells);
  }
  std::string lines;
  for (const Row& row : rows) {
    render::append_row(lines, row.cells, widths);
    if (!PyTuple_Check(row.conventions)) continue;
    bool ok = true;
    render::append_conventions_line(lines, widths[0], [&](auto add) {
      for (Py_ssize_t i = 0; ok && i < PyTuple_GET_SIZE(row.conventions); ++i) {
        std::string_view id;
        ok = utf8_of(PyTuple_GET_ITEM(row.conventions, i), id);
        if (ok) add(id);
      }
    });
    if (!ok) return nullptr;
  }
  return PyBytes_FromStringAndSize(lines.data(), static_cast<Py_ssize_t>(lines.size()));
}

// The messages of a Conversion's skipped bytes, or of a Reading's bytes that
// are not UTF-8, of a text given as bytes, as the command line writes them
// (render/messages.h), naming the program and the place given:
// _messages(program, kind, number).
PyObject* messages(PyObject* self, PyObject* args) {
  const char* program = nullptr;
  const char* kind = nullptr;
  Py_ssize_t number = 0;
  if (!PyArg_ParseTuple(args, "ssn:_messages", &program, &kind, &number)) return nullptr;
  const bool conversion = Py_TYPE(self) == types[static_cast<std::size_t>(RecordType::kConversion)];
  constexpr std::size_t kText = 0, kSkipped = 5, kInvalid = 4;
  PyObject* text = field(self, kText);
  PyObject* bytes_list = field(self, conversion ? kSkipped : kInvalid);
  if ((!conversion && Py_TYPE(self) != types[static_cast<std::size_t>(RecordType::kReading)]) ||
      !PyBytes_Check(text) || !PyTuple_Check(bytes_list)) {
    PyErr_SetString(PyExc_TypeError, "_messages(): a Conversion or Reading of bytes only");
    return nullptr;
  }
  const std::string_view bytes(PyBytes_AS_STRING(text),
                               static_cast<std::size_t>(PyBytes_GET_SIZE(text)));
  const render::Place place = {kind, static_cast<std::size_t>(number)};
  render::SkippedMessages skipped(bytes, place, program);
  std::string out;
  render::Message message;
  for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(bytes_list); ++i) {
    PyObject* item = PyTuple_GET_ITEM(bytes_list, i);
    std::size_t offset = 0, value = 0;
    const RecordType type = conversion ? RecordType::kSkippedByte : RecordType::kInvalidByte;
    if (Py_TYPE(item) != types[static_cast<std::size_t>(type)] ||
        !size_of(field(item, 0), offset) || !size_of(field(item, 1), value)) {
      if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "_messages(): a byte is no record");
      return nullptr;
    }
    const auto byte = static_cast<unsigned char>(value);
    if (!conversion) {
      out += render::invalid_byte_message(place, {offset, byte}, program).text();
    } else if (skipped.next({offset, byte}, message)) {
      out += message.text();
    }
  }
  return PyBytes_FromStringAndSize(out.data(), static_cast<Py_ssize_t>(out.size()));
}

PyMethodDef methods[] = {
    {"_explanation", explanation, METH_NOARGS, nullptr},
    {"_messages", messages, METH_VARARGS, nullptr},
    {"to_json", to_json, METH_NOARGS,
     "to_json($self, /)\n--\n\n"
     "The record as the command line's JSON writes it, a str of one line: the\n"
     "fields of to_dict(), and a text given as bytes with each byte that is not\n"
     "UTF-8 as \\ufffd."},
    {"to_dict", to_dict, METH_NOARGS,
     "to_dict($self, /)\n--\n\n"
     "The record as plain dicts and lists, with the field names and nesting of\n"
     "the command line's JSON: json.dumps(record.to_dict()) writes it."},
    {"__reduce__", reduce, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// Makes the type of one table row and returns a new reference, or null with the error set. It also
// fills that row of `members` and `field_names`, on which the slot functions depend.
PyObject* make_type(std::size_t index) {
  const Type& record_type = kTypes[index];
  for (std::size_t i = 0; i < record_type.fields.size(); ++i) {
    const Field& field = record_type.fields.begin()[i];
    // T_OBJECT_EX raises AttributeError for a null field, whereas field() reports such a field as
    // None.
    members[index][i] = {field.name, T_OBJECT_EX, field_offset(i), READONLY, field.doc};
    field_names[index][i] = PyUnicode_InternFromString(field.name);
    if (field_names[index][i] == nullptr) return nullptr;
  }
  PyType_Slot slots[] = {
      {Py_tp_doc, const_cast<char*>(record_type.doc)},
      {Py_tp_dealloc, reinterpret_cast<void*>(dealloc)},
      {Py_tp_traverse, reinterpret_cast<void*>(traverse)},
      {Py_tp_clear, reinterpret_cast<void*>(clear)},
      {Py_tp_new, reinterpret_cast<void*>(new_from_arguments)},
      {Py_tp_repr, reinterpret_cast<void*>(repr)},
      {Py_tp_richcompare, reinterpret_cast<void*>(richcompare)},
      {Py_tp_hash, reinterpret_cast<void*>(hash)},
      {Py_tp_members, members[index].data()},
      {Py_tp_methods, methods},
      {0, nullptr},
  };
  // The basic size covers the header and exactly this row's fields; the item size is 0, as no
  // record varies in length.
  PyType_Spec type_slots = {
      record_type.name, static_cast<int>(field_offset(record_type.fields.size())), 0,
      Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_IMMUTABLETYPE, slots};
  PyObject* type = PyType_FromSpec(&type_slots);
  if (type == nullptr) return nullptr;
  // The type is immutable to Python code; its dict is filled in here, once.
  PyObject* match_args = PyTuple_New(static_cast<Py_ssize_t>(record_type.fields.size()));
  if (match_args == nullptr) {
    Py_DECREF(type);
    return nullptr;
  }
  for (std::size_t i = 0; i < record_type.fields.size(); ++i) {
    PyTuple_SET_ITEM(match_args, static_cast<Py_ssize_t>(i), Py_NewRef(field_names[index][i]));
  }
  PyTypeObject* type_object = reinterpret_cast<PyTypeObject*>(type);
  // Py_TPFLAGS_IMMUTABLETYPE makes ordinary attribute assignment on the type fail, so the entry
  // goes straight into its dict. That bypasses the attribute cache, hence PyType_Modified() below.
  const int set = PyDict_SetItemString(type_object->tp_dict, "__match_args__", match_args);
  Py_DECREF(match_args);
  if (set < 0) {
    Py_DECREF(type);
    return nullptr;
  }
  PyType_Modified(type_object);
  return type;
}

}  // namespace

bool add_record_types(PyObject* module) {
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    // A type already made is reused, also after a call that failed partway. A second set would
    // break index_of(), which knows one pointer per row.
    if (types[i] == nullptr) {
      PyObject* type = make_type(i);
      if (type == nullptr) return false;
      types[i] = reinterpret_cast<PyTypeObject*>(type);
    }
    // "romify.Token" becomes "Token". PyModule_AddObjectRef takes its own reference, so the one in
    // `types` lasts independently of the module.
    const char* name = std::strchr(kTypes[i].name, '.') + 1;
    if (PyModule_AddObjectRef(module, name, reinterpret_cast<PyObject*>(types[i])) < 0)
      return false;
  }
  return true;
}

PyObject* new_record(RecordType type, std::initializer_list<PyObject*> values) {
  const auto index = static_cast<std::size_t>(type);
  // PyObject_GC_New does not clear the fields, so it is called only when the values will fill
  // every one of them; with a wrong count no object is made.
  PyObject* self = values.size() == kTypes[index].fields.size()
                       ? PyObject_GC_New(PyObject, types[index])
                       : nullptr;
  // A failed allocation has already set its error, so only a wrong count with no error pending is
  // reported here.
  if (self == nullptr && !PyErr_Occurred()) {
    PyErr_Format(PyExc_SystemError, "%s made with %zu values", kTypes[index].name, values.size());
  }
  std::size_t i = 0;
  bool complete = self != nullptr;
  // A null is stored like any other value and the loop goes on, so that each value ends up owned
  // by the record or released. Callers can thus pass the results of calls that make objects
  // without checking them first; releasing an incomplete record runs dealloc(), which skips the
  // nulls.
  for (PyObject* value : values) {
    complete = complete && value != nullptr;
    if (self != nullptr) {
      fields_of(self)[i++] = value;
    } else {
      Py_XDECREF(value);
    }
  }
  if (complete) return self;
  Py_XDECREF(self);
  return nullptr;
}

}  // namespace romify::python
