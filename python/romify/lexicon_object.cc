#include "python/romify/lexicon_object.h"

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "python/romify/text_arguments.h"

namespace romify::python {
namespace {

// The name that the lines made of a mapping's entries go by in messages.
constexpr char kEntriesName[] = "<entries>";

struct LexiconObject {
  PyObject_HEAD lexicon::UserLexicon* lexicon;
  // The texts it was built from, a tuple of (bytes, name) pairs in order,
  // which it is pickled as.
  PyObject* sources;
};

// Set once by add_lexicon_type and kept from then on; the reference held here is not released.
PyTypeObject* lexicon_type = nullptr;

LexiconObject* as_lexicon(PyObject* self) { return reinterpret_cast<LexiconObject*>(self); }

// Also runs on objects that new_lexicon gives up half built, hence the null-tolerant releases. An
// instance of a heap type holds a reference to its type, so the type is read before the memory is
// freed and released only afterwards.
void dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  delete as_lexicon(self)->lexicon;
  Py_XDECREF(as_lexicon(self)->sources);
  type->tp_free(self);
  Py_DECREF(type);
}

// A lexicon of the texts of `sources`, a list of (bytes, name) pairs, each
// added in turn; null, with a ValueError holding the library's
// "NAME:LINE: message", for a malformed line.
PyObject* new_lexicon(PyObject* sources) {
  PyObject* self = lexicon_type->tp_alloc(lexicon_type, 0);
  if (self == nullptr) return nullptr;
  LexiconObject* object = as_lexicon(self);
  object->sources = PyList_AsTuple(sources);
  try {
    object->lexicon = new lexicon::UserLexicon;
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  }
  if (object->sources == nullptr || object->lexicon == nullptr) {
    Py_DECREF(self);
    return nullptr;
  }
  for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(object->sources); ++i) {
    PyObject* text = PyTuple_GET_ITEM(PyTuple_GET_ITEM(object->sources, i), 0);
    PyObject* name = PyTuple_GET_ITEM(PyTuple_GET_ITEM(object->sources, i), 1);
    Py_ssize_t name_size = 0;
    const char* name_utf8 = PyUnicode_AsUTF8AndSize(name, &name_size);
    if (name_utf8 == nullptr) {
      Py_DECREF(self);
      return nullptr;
    }
    std::string error;
    bool added = false;
    try {
      added = object->lexicon->add_text(
          {PyBytes_AS_STRING(text), static_cast<std::size_t>(PyBytes_GET_SIZE(text))},
          {name_utf8, static_cast<std::size_t>(name_size)}, error);
    } catch (const std::bad_alloc&) {
      Py_DECREF(self);
      return PyErr_NoMemory();
    }
    if (!added) {
      PyErr_SetString(PyExc_ValueError, error.c_str());
      Py_DECREF(self);
      return nullptr;
    }
  }
  return self;
}

// Appends the pair (text, name) to `sources`; false on an error.
bool append_source(PyObject* sources, PyObject* text, PyObject* name) {
  // A null text or name counts as failure, so callers can pass on the result of a failed call
  // unchecked, its error still set. The pair takes its own references; callers still release
  // theirs.
  PyObject* pair = text != nullptr && name != nullptr ? PyTuple_Pack(2, text, name) : nullptr;
  const bool appended = pair != nullptr && PyList_Append(sources, pair) == 0;
  // The list holds its own reference by now, so this one goes whether or not the append worked.
  Py_XDECREF(pair);
  return appended;
}

// Checks what the lines of a lexicon file would read otherwise than as the
// entry (word, reading), the entry's line number being `line`: a line break
// or a tab in the word, a line break in the reading, and a word that would
// make the line blank or a comment. The rest the library checks. False,
// with a ValueError in the library's words, for such an entry.
bool check_entry(std::string_view word, std::string_view reading, std::size_t line) {
  std::string problem;
  // Joined as the line will be written, so that byte positions count through the word, the tab and
  // the reading. For the word "tv" and a reading of "a", a line feed and "b", the line feed is at
  // index 4 and is reported as U+000A at byte 5.
  const std::string entry = std::string(word) + '\t' + std::string(reading);
  // Only spaces are skipped. The result is npos for an empty or all-space word, which must be
  // ruled out before word[first] is read below.
  const std::size_t first = word.find_first_not_of(' ');
  if (const std::size_t end = entry.find_first_of("\r\n"); end != std::string::npos) {
    problem = std::string("control character U+000") + (entry[end] == '\r' ? 'D' : 'A') +
              " at byte " + std::to_string(end + 1);
  } else if (const std::size_t tab = word.find('\t'); tab != std::string_view::npos) {
    problem = "tab inside the word at byte " + std::to_string(tab + 1);
  } else if (first == std::string_view::npos) {
    problem = "empty word";
  } else if (word[first] == '#' || (line == 1 && word.starts_with("\xEF\xBB\xBF"))) {
    const std::size_t length = word[first] == '#' ? 1 : 3;
    problem = "not a word: \"" + std::string(word) + "\" holds \"" +
              std::string(word.substr(first, length)) + "\" (a word is ASCII letters, ' and -)";
  } else {
    return true;
  }
  PyErr_Format(PyExc_ValueError, "%s:%zu: %s", kEntriesName, line, problem.c_str());
  return false;
}

// Appends the line of one entry, a (word, reading) pair of strs, to
// `lines`; false, with the error set, for any other entry.
bool append_entry(std::string& lines, PyObject* entry, std::size_t line) {
  // A str is itself a sequence, so without the exclusion "ab" would pass as the word "a" with the
  // reading "b".
  PyObject* pair =
      PySequence_Check(entry) && !PyUnicode_Check(entry) ? PySequence_Tuple(entry) : nullptr;
  // A failed conversion keeps its own error. An entry that is no sequence leaves pair null with no
  // error set and gets the TypeError below.
  if (pair == nullptr && PyErr_Occurred()) return false;
  PyObject* word = nullptr;
  PyObject* reading = nullptr;
  if (pair != nullptr && PyTuple_GET_SIZE(pair) == 2) {
    // Borrowed from pair, which therefore stays alive until the UTF-8 views of both strings have
    // been used.
    word = PyTuple_GET_ITEM(pair, 0);
    reading = PyTuple_GET_ITEM(pair, 1);
  }
  bool appended = false;
  Py_ssize_t word_size = 0;
  Py_ssize_t reading_size = 0;
  const char* word_utf8 = nullptr;
  const char* reading_utf8 = nullptr;
  // word and reading are set together, so testing word for null covers both before the type checks
  // touch them.
  if (word == nullptr || !PyUnicode_Check(word) || !PyUnicode_Check(reading)) {
    PyErr_Format(PyExc_TypeError,
                 "Lexicon() entry %zu must be a word and its reading, two strs, not %.200R", line,
                 entry);
  } else if ((word_utf8 = PyUnicode_AsUTF8AndSize(word, &word_size)) != nullptr &&
             (reading_utf8 = PyUnicode_AsUTF8AndSize(reading, &reading_size)) != nullptr) {
    const std::string_view word_text(word_utf8, static_cast<std::size_t>(word_size));
    const std::string_view reading_text(reading_utf8, static_cast<std::size_t>(reading_size));
    appended = check_entry(word_text, reading_text, line);
    // One entry gives exactly one line, ("tv", "x") becoming "tv", a tab, "x" and a line feed.
    // Since check_entry refuses line breaks, the library's line numbers match the entry numbers.
    if (appended) lines.append(word_text).append(1, '\t').append(reading_text).append(1, '\n');
  }
  Py_XDECREF(pair);
  return appended;
}

// Lexicon(entries=(), /): from a mapping of words to readings, or an
// iterable of (word, reading) pairs.
PyObject* new_from_entries(PyTypeObject*, PyObject* args, PyObject* kwargs) {
  PyObject* entries = nullptr;
  if ((kwargs != nullptr && PyDict_GET_SIZE(kwargs) != 0) ||
      !PyArg_UnpackTuple(args, "Lexicon", 0, 1, &entries)) {
    // PyArg_UnpackTuple sets its own error for a wrong argument count, so with none set the cause
    // is a keyword.
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "Lexicon() takes no keyword arguments");
    return nullptr;
  }
  // Both types are iterable and would otherwise be walked item by item, ending in a confusing
  // message about entry 1.
  if (entries != nullptr && (PyUnicode_Check(entries) || PyBytes_Check(entries))) {
    PyErr_SetString(PyExc_TypeError,
                    "Lexicon() takes a mapping or an iterable of (word, reading) pairs, not a "
                    "text; Lexicon.from_text() reads the text of a lexicon file");
    return nullptr;
  }
  // Each branch yields a new reference, so a single release below fits them all. PyMapping_Check
  // also accepts lists, as they support subscripting; the test for "items" sends those to the last
  // branch.
  PyObject* items = entries == nullptr      ? PyTuple_New(0)
                    : PyDict_Check(entries) ? PyDict_Items(entries)
                    : PyMapping_Check(entries) && PyObject_HasAttrString(entries, "items")
                        ? PyMapping_Items(entries)
                        : Py_NewRef(entries);
  if (items == nullptr) return nullptr;
  PyObject* iterator = PyObject_GetIter(items);
  Py_DECREF(items);
  if (iterator == nullptr) return nullptr;
  std::string lines;
  bool complete = true;
  try {
    std::size_t line = 0;
    // complete is tested first, so no further entry is fetched after a bad one. The line number is
    // raised before use and so starts at 1.
    for (PyObject* entry; complete && (entry = PyIter_Next(iterator)) != nullptr;) {
      complete = append_entry(lines, entry, ++line);
      Py_DECREF(entry);
    }
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    complete = false;
  }
  Py_DECREF(iterator);
  // PyIter_Next returns null both at the end and on an error; only the error indicator tells them
  // apart.
  if (!complete || PyErr_Occurred()) return nullptr;
  // The entries become a single source, so the object is pickled as the generated text and not as
  // the caller's mapping.
  PyObject* sources = PyList_New(0);
  if (sources == nullptr) return nullptr;
  PyObject* text = PyBytes_FromStringAndSize(lines.data(), static_cast<Py_ssize_t>(lines.size()));
  PyObject* name = PyUnicode_FromString(kEntriesName);
  PyObject* lexicon = append_source(sources, text, name) ? new_lexicon(sources) : nullptr;
  Py_XDECREF(text);
  Py_XDECREF(name);
  Py_DECREF(sources);
  return lexicon;
}

// The bytes of a text argument, as a new bytes object.
PyObject* text_bytes(PyObject* object, const char* what) {
  try {
    HeldText held;
    switch (held.take(object)) {
      case HeldText::Status::kTaken:
        // The bytes are copied while held is still in scope, so the result does not depend on it.
        return PyBytes_FromStringAndSize(held.text().bytes.data(),
                                         static_cast<Py_ssize_t>(held.text().bytes.size()));
      case HeldText::Status::kNoText:
        set_no_text_error(what, object);
        return nullptr;
      case HeldText::Status::kError:
        break;
    }
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  }
  return nullptr;
}

// The type argument goes unused, because new_lexicon allocates from lexicon_type. The empty
// keyword makes the text positional-only, and "U" insists that name is a str.
PyObject* from_text(PyObject*, PyObject* args, PyObject* kwargs) {
  static const char* keywords[] = {"", "name", nullptr};
  PyObject* text = nullptr;
  PyObject* name = nullptr;
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|U:from_text", const_cast<char**>(keywords),
                                   &text, &name)) {
    return nullptr;
  }
  PyObject* sources = PyList_New(0);
  if (sources == nullptr) return nullptr;
  PyObject* bytes = text_bytes(text, "from_text() argument 'text'");
  PyObject* given_name = name != nullptr ? Py_NewRef(name) : PyUnicode_FromString("<text>");
  // If text_bytes failed, bytes is null and append_source turns that into a null result.
  PyObject* lexicon = append_source(sources, bytes, given_name) ? new_lexicon(sources) : nullptr;
  Py_XDECREF(bytes);
  Py_XDECREF(given_name);
  Py_DECREF(sources);
  return lexicon;
}

// The whole of the file at `path` as bytes, read by Python's own open(), so
// that a path may be str, bytes or os.PathLike and a failure is the OSError
// that open() and read() raise.
PyObject* read_file(PyObject* path) {
  PyObject* io = PyImport_ImportModule("io");
  if (io == nullptr) return nullptr;
  PyObject* file = PyObject_CallMethod(io, "open", "Os", path, "rb");
  Py_DECREF(io);
  if (file == nullptr) return nullptr;
  PyObject* text = PyObject_CallMethod(file, "read", nullptr);
  // The file is closed in any case, an error of read() kept over one of
  // close().
  PyObject* type = nullptr;
  PyObject* value = nullptr;
  PyObject* traceback = nullptr;
  // The pending error is set aside because close() runs Python code, which must not be called with
  // an exception set.
  if (text == nullptr) PyErr_Fetch(&type, &value, &traceback);
  PyObject* closed = PyObject_CallMethod(file, "close", nullptr);
  Py_DECREF(file);
  if (text == nullptr) {
    Py_XDECREF(closed);
    // Drops any error from close() before the one from read() is put back.
    PyErr_Clear();
    PyErr_Restore(type, value, traceback);
    return nullptr;
  }
  // A failed close() makes the whole read fail, with the error of close() left set.
  if (closed == nullptr) Py_CLEAR(text);
  Py_XDECREF(closed);
  return text;
}

// Each file becomes a source of its own, so a malformed line is reported under its path. The
// contents are what gets kept, so unpickling doesn't open the files again.
PyObject* from_file(PyObject*, PyObject* paths) {
  if (PyTuple_GET_SIZE(paths) == 0) {
    PyErr_SetString(PyExc_TypeError, "from_file() takes one or more paths (0 given)");
    return nullptr;
  }
  PyObject* sources = PyList_New(0);
  // If the list could not be made, this skips both the loop and new_lexicon.
  bool complete = sources != nullptr;
  for (Py_ssize_t i = 0; complete && i < PyTuple_GET_SIZE(paths); ++i) {
    // Gives a str or bytes for a str, bytes or os.PathLike argument, and an error for anything
    // else.
    PyObject* path = PyOS_FSPath(PyTuple_GET_ITEM(paths, i));
    PyObject* name = nullptr;
    PyObject* text = nullptr;
    if (path != nullptr) {
      // Source names have to be str, so a bytes path is decoded with the file system encoding.
      name = PyBytes_Check(path)
                 ? PyUnicode_DecodeFSDefaultAndSize(PyBytes_AS_STRING(path), PyBytes_GET_SIZE(path))
                 : Py_NewRef(path);
      text = read_file(path);
    }
    complete = text != nullptr && PyBytes_Check(text) && append_source(sources, text, name);
    Py_XDECREF(path);
    Py_XDECREF(name);
    Py_XDECREF(text);
  }
  PyObject* lexicon = complete ? new_lexicon(sources) : nullptr;
  Py_XDECREF(sources);
  return lexicon;
}

// The lexicon of the pairs that __reduce__ gives.
PyObject* from_sources(PyObject*, PyObject* sources) {
  // A new list, so the checks below and new_lexicon see the same items whatever happens to the
  // argument.
  PyObject* list = PySequence_List(sources);
  if (list == nullptr) return nullptr;
  for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list); ++i) {
    PyObject* pair = PyList_GET_ITEM(list, i);
    // new_lexicon reads the pairs through unchecked macros, so a wrong shape or type has to be
    // stopped here.
    if (!PyTuple_Check(pair) || PyTuple_GET_SIZE(pair) != 2 ||
        !PyBytes_Check(PyTuple_GET_ITEM(pair, 0)) || !PyUnicode_Check(PyTuple_GET_ITEM(pair, 1))) {
      PyErr_SetString(PyExc_TypeError, "_from_sources() takes (bytes, str) pairs");
      Py_DECREF(list);
      return nullptr;
    }
  }
  PyObject* lexicon = new_lexicon(list);
  Py_DECREF(list);
  return lexicon;
}

// Pickles the source texts, which are parsed anew on loading. Lexicon({'tv': 'x'}) gives
// _from_sources and the arguments (((b'tv\tx\n', '<entries>'),),).
PyObject* reduce(PyObject* self, PyObject*) {
  PyObject* constructor =
      PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(self)), "_from_sources");
  if (constructor == nullptr) return nullptr;
  // N hands over the reference to constructor, while O adds one to sources, which the object
  // keeps. The inner parentheses make sources the one argument of the call.
  return Py_BuildValue("(N(O))", constructor, as_lexicon(self)->sources);
}

// The reading of a word given as a str, or nullptr: with no error set for
// a word that the lexicon does not hold or an object that is no str.
const std::string* find(PyObject* self, PyObject* word) {
  // No error is set, so for a key such as 5, get() gives its default, `in` gives False and
  // subscripting raises KeyError.
  if (!PyUnicode_Check(word)) return nullptr;
  Py_ssize_t size = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(word, &size);
  if (utf8 == nullptr) {
    PyErr_Clear();  // a lone surrogate: no word of a lexicon
    return nullptr;
  }
  return as_lexicon(self)->lexicon->find({utf8, static_cast<std::size_t>(size)});
}

// METH_FASTCALL passes a bare array with its length, so the argument count has to be checked
// before args is indexed.
PyObject* get(PyObject* self, PyObject* const* args, Py_ssize_t nargs) {
  if (nargs < 1 || nargs > 2) {
    PyErr_Format(PyExc_TypeError, "get() takes 1 or 2 arguments (%zd given)", nargs);
    return nullptr;
  }
  const std::string* reading = find(self, args[0]);
  // The default is borrowed from the caller and the result must be a new reference.
  if (reading == nullptr) return Py_NewRef(nargs == 2 ? args[1] : Py_None);
  return new_str(*reading);
}

PyObject* subscript(PyObject* self, PyObject* word) {
  const std::string* reading = find(self, word);
  if (reading != nullptr) return new_str(*reading);
  PyErr_SetObject(PyExc_KeyError, word);
  return nullptr;
}

// Does not return -1, the error value of this slot, because find leaves no error set.
int contains(PyObject* self, PyObject* word) { return find(self, word) != nullptr ? 1 : 0; }

Py_ssize_t length(PyObject* self) {
  return static_cast<Py_ssize_t>(as_lexicon(self)->lexicon->size());
}

// The plural is chosen by count: "1 word", but "0 words" and "2 words".
PyObject* repr(PyObject* self) {
  const Py_ssize_t words = length(self);
  return PyUnicode_FromFormat("<romify.Lexicon of %zd word%s>", words, words == 1 ? "" : "s");
}

// The method table stores one function type whatever the real signature; the interpreter picks the
// call by the METH_ flags, so these must match the function. The step through void (*)() avoids
// compiler warnings about mismatched function types.
#define ROMIFY_FASTCALL(function) \
  reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function))

// Must have static storage, since the type keeps pointing at this table after it is created.
PyMethodDef methods[] = {
    {"from_text", ROMIFY_FASTCALL(from_text), METH_VARARGS | METH_KEYWORDS | METH_CLASS,
     "from_text($type, text, /, name='<text>')\n--\n\n"
     "A lexicon of the text of a lexicon file (str, bytes, bytearray or\n"
     "memoryview): lines of a word, a tab and its reading; '#' starts a\n"
     "comment. A malformed line is a ValueError that names it by `name`:\n\n"
     ">>> romify.Lexicon.from_text('# ours\\ntv\\t\u30c6\u30ec\u30d3\\n')['TV']\n"
     "'\u30c6\u30ec\u30d3'\n"
     ">>> romify.Lexicon.from_text('tv\\n', name='mine.tsv')\n"
     "Traceback (most recent call last):\n"
     "ValueError: mine.tsv:1: no tab between the word and its reading\n"},
    {"from_file", from_file, METH_VARARGS | METH_CLASS,
     "from_file($type, path, /, *paths)\n--\n\n"
     "A lexicon of one or more lexicon files, read in turn, later lines over\n"
     "earlier ones, as romify-kana --lexicon reads them. A file that cannot\n"
     "be read is the OSError of open(); a malformed line a ValueError\n"
     "'PATH:LINE: message'."},
    {"_from_sources", from_sources, METH_O | METH_CLASS, nullptr},
    {"get", ROMIFY_FASTCALL(get), METH_FASTCALL,
     "get($self, word, default=None, /)\n--\n\n"
     "The reading of a word, in any case, or `default`."},
    {"__reduce__", reduce, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// CPython takes the signature from the first line, up to the "--" and blank line, for
// __text_signature__, so that layout has to stay.
constexpr char kDoc[] =
    "Lexicon(entries=(), /)\n--\n\n"
    "The user's own readings of words, which the loanword reading takes over\n"
    "every other source (lexicon= of katakana(), read() and batch()). Made\n"
    "once, from a mapping of words to readings or an iterable of (word,\n"
    "reading) pairs, or with from_text() or from_file(); read only after that,\n"
    "so any number of threads may use one at once. A word is ASCII letters,\n"
    "with ' and - only between two letters, in any case; a reading any text.\n"
    "A malformed entry is a ValueError with the library's message, the\n"
    "entries counted from 1 as the lines of '<entries>':\n\n"
    ">>> lexicon = romify.Lexicon({'tv': '\u30c6\u30ec\u30d3'})\n"
    ">>> romify.katakana('TV show', lexicon=lexicon)\n"
    "'\u30c6\u30ec\u30d3 \u30b7\u30e7\u30fc'\n"
    ">>> len(lexicon), 'Tv' in lexicon\n"
    "(1, True)\n"
    ">>> romify.Lexicon({'tv': '\u30c6\u30ec\u30d3', 'caf\u00e9': '\u30ab\u30d5\u30a7'})\n"
    "Traceback (most recent call last):\n"
    "ValueError: <entries>:2: not a word: \"caf\u00e9\" holds \"\u00e9\" (a word is ASCII "
    "letters, ' and -)\n";

}  // namespace

bool add_lexicon_type(PyObject* module) {
  // Created only once, so a repeated call adds the same type and objects made earlier still match
  // it. After a failure the pointer stays null and a later call tries again.
  if (lexicon_type == nullptr) {
    PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>(kDoc)},
        {Py_tp_dealloc, reinterpret_cast<void*>(dealloc)},
        {Py_tp_new, reinterpret_cast<void*>(new_from_entries)},
        {Py_tp_repr, reinterpret_cast<void*>(repr)},
        {Py_tp_methods, methods},
        {Py_mp_subscript, reinterpret_cast<void*>(subscript)},
        {Py_mp_length, reinterpret_cast<void*>(length)},
        {Py_sq_contains, reinterpret_cast<void*>(contains)},
        {0, nullptr},
    };
    // Without Py_TPFLAGS_BASETYPE the type can't be subclassed, which is why lexicon_of can
    // compare types exactly.
    PyType_Spec type_slots = {"romify.Lexicon", sizeof(LexiconObject), 0,
                              Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
    lexicon_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&type_slots));
    if (lexicon_type == nullptr) return false;
  }
  // The module takes its own reference, leaving the one in lexicon_type in place.
  return PyModule_AddObjectRef(module, "Lexicon", reinterpret_cast<PyObject*>(lexicon_type)) == 0;
}

const lexicon::UserLexicon* lexicon_of(PyObject* object) {
  if (lexicon_type == nullptr || Py_TYPE(object) != lexicon_type) return nullptr;
  return as_lexicon(object)->lexicon;
}

}  // namespace romify::python
