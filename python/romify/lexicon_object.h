#ifndef ROMIFY_PYTHON_ROMIFY_LEXICON_OBJECT_H_
#define ROMIFY_PYTHON_ROMIFY_LEXICON_OBJECT_H_

// romify.Lexicon: the user's own readings of words, for the loanword
// reading's `lexicon=`. Built once, from a mapping of words to readings,
// from the text of lexicon files or from the files themselves, and only
// read after that, by any number of threads at once, the GIL released or
// not. It pickles (as the texts it was built from), so that it travels to
// worker processes with the calls that use it.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "lexicon/user_lexicon.h"

namespace romify::python {

// Makes the type and adds it to `module` as Lexicon; false, with the
// Python error set, on a failure.
bool add_lexicon_type(PyObject* module);

// The lexicon of a romify.Lexicon, or nullptr, with no error set, for any
// other object.
const lexicon::UserLexicon* lexicon_of(PyObject* object);

}  // namespace romify::python

#endif  // ROMIFY_PYTHON_ROMIFY_LEXICON_OBJECT_H_
