#include "python/romify/text_arguments.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace romify::python {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In the two bytes C3 A9 of one character, C3
// begins it and A9 does not.
bool begins_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The code point of the UTF-8 sequence at text[i], and i moved past it;
// false where the bytes there are no well-formed UTF-8 (RFC 3629: a lead
// byte and its continuation bytes, no overlong form, no surrogate, nothing
// above U+10FFFF), which is what CPython's UTF-8 decoder takes.
bool next_code_point(std::string_view text, std::size_t& i, Py_UCS4& code_point) {
  const auto byte = [&](std::size_t k) -> unsigned {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
  };
  const unsigned lead = byte(0);
  if (lead < 0x80) {
    code_point = lead;
    ++i;
    return true;
  }
  // The length of the sequence and the range of its second byte.
  std::size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // not overlong
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // not overlong
    if (lead == 0xF4) high = 0x8F;  // at most U+10FFFF
  } else {
    return false;
  }
  code_point = lead & (0x7FU >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byte(k);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  i += length;
  return true;
}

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
  bool ascii = true;
  for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
    if (str != nullptr && !text.empty()) {
      std::memcpy(PyUnicode_1BYTE_DATA(str), text.data(), text.size());
    }
    return str;
  }
  // Well-formed UTF-8, as the katakana are, is decoded into a str made at
  // its size and width at once, which PyUnicode_DecodeUTF8() would grow
  // and then shrink. Its code points are those that CPython's decoder
  // reads there, and a str holds them in the narrowest width that fits the
  // widest, whichever way it is made: the same str. Anything else is left
  // to that decoder, which writes U+FFFD where the bytes are not UTF-8.
  Py_UCS4 widest = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    Py_UCS4 code_point = 0;
    if (!next_code_point(text, i, code_point)) {
      return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    }
    widest = std::max(widest, code_point);
  }
  PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(count), widest);
  if (str == nullptr) return nullptr;
  const int kind = PyUnicode_KIND(str);
  void* data = PyUnicode_DATA(str);
  Py_ssize_t at = 0;
  for (std::size_t i = 0; i < text.size(); ++at) {
    Py_UCS4 code_point = 0;
    next_code_point(text, i, code_point);
    PyUnicode_WRITE(kind, data, at, code_point);
  }
  return str;
}

}  // namespace romify::python
