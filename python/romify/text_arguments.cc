/*
 * Borrows the bytes of a Python text argument without copying them where it can, and maps byte
 * offsets back to the offsets that Python code expects. HeldText::take() picks the source and
 * records whether offsets count code points; an Offsets made from its text() then converts them.
 * The bytes are only views, so the HeldText must outlive each use of them.
 */
#include "python/romify/text_arguments.h"

#include <cstring>
#include <utility>

namespace romify::python {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In the two bytes C3 A9 of one character, C3
// begins it and A9 does not.
bool begins_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

// The bytes belong to the object or its buffer and do not move, so the copied view stays valid;
// `other` is left with nothing to release.
HeldText::HeldText(HeldText&& other) noexcept
    : object_(std::exchange(other.object_, nullptr)),
      view_(std::move(other.view_)),
      text_(other.text_) {}

HeldText::~HeldText() {
  if (view_ != nullptr) PyBuffer_Release(view_.get());
  Py_XDECREF(object_);
}

// Expects a HeldText that holds nothing yet, as object_ is overwritten without a release.
HeldText::Status HeldText::take(PyObject* object) {
  if (PyUnicode_Check(object)) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(object, &size);
    if (data == nullptr) return Status::kError;
    object_ = Py_NewRef(object);
    // In an ASCII str byte and code point offsets are the same, so the counting is skipped.
    text_ = {{data, static_cast<std::size_t>(size)}, !PyUnicode_IS_ASCII(object)};
    return Status::kTaken;
  }
  if (PyBytes_Check(object)) {
    object_ = Py_NewRef(object);
    text_ = {{PyBytes_AS_STRING(object), static_cast<std::size_t>(PyBytes_GET_SIZE(object))}};
    return Status::kTaken;
  }
  if (!PyByteArray_Check(object) && !PyMemoryView_Check(object)) return Status::kNoText;
  view_ = std::make_unique<Py_buffer>();
  if (PyObject_GetBuffer(object, view_.get(), PyBUF_SIMPLE) == 0) {
    object_ = Py_NewRef(object);
  } else if (PyMemoryView_Check(object) && PyErr_ExceptionMatches(PyExc_BufferError)) {
    // A memoryview whose bytes are not in one run, such as a slice with a
    // step, is read from a contiguous copy.
    PyErr_Clear();
    // After take(), a non-null view_ means an acquired buffer: the destructor and record_text()
    // depend on it, so failures reset it.
    view_.reset();
    if (PyMemoryView_GET_BUFFER(object)->len == 0) {  // which no copy makes contiguous
      object_ = PyBytes_FromStringAndSize(nullptr, 0);
      text_ = {};
      return object_ != nullptr ? Status::kTaken : Status::kError;
    }
    view_ = std::make_unique<Py_buffer>();
    // object_ now holds the contiguous copy and not the argument.
    object_ = PyMemoryView_GetContiguous(object, PyBUF_READ, 'C');
    if (object_ == nullptr || PyObject_GetBuffer(object_, view_.get(), PyBUF_SIMPLE) < 0) {
      view_.reset();
      return Status::kError;
    }
  } else {
    view_.reset();
    return Status::kError;
  }
  text_ = {{static_cast<const char*>(view_->buf), static_cast<std::size_t>(view_->len)}};
  return Status::kTaken;
}

PyObject* HeldText::record_text() const {
  if (view_ == nullptr) return Py_NewRef(object_);
  return PyBytes_FromStringAndSize(text_.bytes.data(), static_cast<Py_ssize_t>(text_.bytes.size()));
}

void set_no_text_error(const char* what, PyObject* object) {
  PyErr_Format(PyExc_TypeError, "%s must be str, bytes, bytearray or memoryview, not %.200s", what,
               Py_TYPE(object)->tp_name);
}

// count_ is the number of characters that begin in the first byte_ bytes, and each call moves that
// position from where the last one left it. For bytes C3 A9 61, before(2) is 1 and before(3) is 2.
// `offset` must not exceed the size.
std::size_t Offsets::before(std::size_t offset) {
  if (!code_points_) return offset;
  while (byte_ < offset) count_ += begins_character(bytes_[byte_++]);
  while (byte_ > offset) count_ -= begins_character(bytes_[--byte_]);
  return count_;
}

// Inside a character before() has already counted it, so one is taken off: for bytes C3 A9 61,
// holding(1) is 1 - 1 = 0.
std::size_t Offsets::holding(std::size_t offset) {
  const std::size_t count = before(offset);
  return code_points_ && offset < bytes_.size() && !begins_character(bytes_[offset]) ? count - 1
                                                                                     : count;
}

PyObject* new_str(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    }
  }
  // A maximum character of 127 gives one byte per character, so the text can be copied as it
  // stands.
  PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
  if (str != nullptr && !text.empty()) {
    std::memcpy(PyUnicode_1BYTE_DATA(str), text.data(), text.size());
  }
  return str;
}

}  // namespace romify::python
