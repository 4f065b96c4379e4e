#ifndef ROMIFY_PYTHON_ROMIFY_RECORDS_H_
#define ROMIFY_PYTHON_ROMIFY_RECORDS_H_

// The result types of the romify module: immutable records with named
// fields, the same names and nesting as every other surface gives (the
// classic and the loanword record, and their parts). Each has
//   - its fields as read-only attributes, and __match_args__ in their order;
//   - a constructor taking every field, by position or by name;
//   - == and hash over its fields, and a repr that reads as a call,
//     romify.SkippedByte(offset=1, byte=50);
//   - pickling, by the constructor;
//   - to_dict(): the record as plain dicts and lists, as the JSON of the
//     command line writes it: a record field becomes a dict, a tuple of
//     records a list, and an optional field that is None (the romaji of a
//     reading that asked for none, the trace of a conversion) is left out.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstddef>
#include <initializer_list>

namespace romify::python {

enum class RecordType : std::size_t {
  kSkippedByte,
  kInvalidByte,
  kRule,
  kRuleStep,
  kSyllableStep,
  kTrace,
  kConversion,
  kToken,
  kReading,
};

// Makes every record type and adds it to `module` under its name; false,
// with the Python error set, on a failure. Once per process: a second call
// adds the types made by the first.
bool add_record_types(PyObject* module);

// A new record of `type` holding `values` in field order, which it takes
// over: null, and every value released, when one of them is null (an error
// is set) or memory runs out. The record is not tracked by the cycle
// collector, as it can be part of no cycle: the module makes records only
// of immutable values and of records made before them.
PyObject* new_record(RecordType type, std::initializer_list<PyObject*> values);

}  // namespace romify::python

#endif  // ROMIFY_PYTHON_ROMIFY_RECORDS_H_
