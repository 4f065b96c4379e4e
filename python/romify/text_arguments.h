#ifndef ROMIFY_PYTHON_ROMIFY_TEXT_ARGUMENTS_H_
#define ROMIFY_PYTHON_ROMIFY_TEXT_ARGUMENTS_H_

// The texts that the module's calls take, the offsets into them that it
// reports, and the str objects that it gives.
//
// A text is a str, read as its UTF-8, or bytes, a bytearray or a
// memoryview, read as the bytes they hold. Offsets into a str count code
// points, offsets into the others bytes.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace romify::python {

// The bytes that the library reads, and whether offsets into them are
// reported in code points (the UTF-8 of a str that is not all ASCII) or as
// they stand.
struct Text {
  std::string_view bytes;
  bool counts_code_points = false;
};

// A text argument, held for as long as the library reads it: a reference
// to the object, and for a bytearray or memoryview its buffer, which keeps
// a bytearray from being resized meanwhile. The UTF-8 of a str is the one
// that the str keeps.
class HeldText {
 public:
  enum class Status { kTaken, kNoText, kError };

  HeldText() = default;
  HeldText(HeldText&& other) noexcept;
  HeldText& operator=(HeldText&&) = delete;
  HeldText(const HeldText&) = delete;
  HeldText& operator=(const HeldText&) = delete;
  ~HeldText();

  // Takes `object`. kNoText, with no error set, for an object that is no
  // text; kError, with the error set, for a str that does not encode (a
  // lone surrogate: UnicodeEncodeError) or a buffer that cannot be read.
  Status take(PyObject* object);

  const Text& text() const { return text_; }

  // The text as a record holds it, a new reference: a str or bytes as it
  // is, the bytes of a bytearray or memoryview as a new bytes object.
  PyObject* record_text() const;

 private:
  PyObject* object_ = nullptr;
  std::unique_ptr<Py_buffer> view_;
  Text text_;
};

// Sets a TypeError for an argument that is no text:
//   "katakana() argument 'text' must be str, bytes, bytearray or memoryview, not int"
// `what` names the argument: "katakana() argument 'text'", or "batch(): text 3".
void set_no_text_error(const char* what, PyObject* object);

// Byte offsets into a text turned into the offsets that Python sees: code
// points for the UTF-8 of a str, bytes otherwise. Cheapest for offsets that
// rise, as the library reports them; any order is right.
class Offsets {
 public:
  explicit Offsets(const Text& text) : bytes_(text.bytes), code_points_(text.counts_code_points) {}

  // The number of characters that begin before byte `offset`: the end of a
  // span, or the start of one that starts a character.
  std::size_t before(std::size_t offset);

  // The character that holds byte `offset` (the end of the text after its
  // last byte): a skipped byte, the start of a span.
  std::size_t holding(std::size_t offset);

 private:
  std::string_view bytes_;
  bool code_points_;
  std::size_t byte_ = 0;
  std::size_t count_ = 0;
};

// A new str of UTF-8 text, made directly at its size where the text is
// ASCII, as the phonemes, syllables and romaji are, or well-formed UTF-8, as
// the katakana are. Bytes that are not UTF-8, which the stages pass through
// from a text of bytes, are read as U+FFFD.
PyObject* new_str(std::string_view text);

}  // namespace romify::python

#endif  // ROMIFY_PYTHON_ROMIFY_TEXT_ARGUMENTS_H_
