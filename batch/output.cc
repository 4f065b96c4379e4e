#include "batch/output.h"

#include <unistd.h>

#include <cerrno>

namespace romify::batch {

Output::Output(int fd, bool flush_lines)
    : fd_(fd), flush_lines_(flush_lines), buffer_(std::make_unique_for_overwrite<char[]>(kSize)) {}

bool Output::flush() {
  write_out(buffer_.get(), used_);
  used_ = 0;
  return error_ == 0;
}

// A text longer than the room left fills the buffer, which goes out; then
// the whole buffers of the text that more of it follows go out straight from
// it, without a copy, and the rest waits in the buffer.
void Output::write_long(std::string_view text) {
  const std::size_t room = kSize - used_;
  std::memcpy(buffer_.get() + used_, text.data(), room);
  used_ = kSize;
  text.remove_prefix(room);
  flush();
  const std::size_t straight = (text.size() - 1) / kSize * kSize;
  write_out(text.data(), straight);
  text.remove_prefix(straight);
  std::memcpy(buffer_.get(), text.data(), text.size());
  used_ = text.size();
}

void Output::write_out(const char* data, std::size_t size) {
  while (size > 0 && error_ == 0) {
    const ssize_t count = ::write(fd_, data, size);
    if (count > 0) {
      data += count;
      size -= static_cast<std::size_t>(count);
    } else if (count == 0) {
      error_ = EIO;  // no progress, and no reason given
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
}

}  // namespace romify::batch
