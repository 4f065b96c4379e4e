#include "batch/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace romify::batch {

Line split_line(std::string_view& lines) {
  const std::size_t lf = lines.find('\n');
  if (lf == std::string_view::npos) {
    const Line line = {lines, {}};
    lines = {};
    return line;
  }
  const bool crlf = lf > 0 && lines[lf - 1] == '\r';
  const Line line = {lines.substr(0, crlf ? lf - 1 : lf),
                     lines.substr(crlf ? lf - 1 : lf, crlf ? 2 : 1)};
  lines.remove_prefix(lf + 1);
  return line;
}

LineReader::LineReader(int fd)
    : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(kInitialSize)), size_(kInitialSize) {}

bool LineReader::next(Line& line) {
  for (;;) {
    const char* data = buffer_.get();
    const void* found = std::memchr(data + scan_, '\n', end_ - scan_);
    if (found != nullptr) {
      std::size_t stop = static_cast<const char*>(found) - data;
      const std::size_t after = stop + 1;
      const bool crlf = stop > begin_ && data[stop - 1] == '\r';
      if (crlf) --stop;
      line = {std::string_view(data + begin_, stop - begin_),
              crlf ? std::string_view("\r\n") : std::string_view("\n")};
      begin_ = scan_ = after;
      return true;
    }
    scan_ = end_;
    if (!fill()) {
      if (error_ != 0 || out_of_memory_ || begin_ == end_) return false;
      line = {std::string_view(buffer_.get() + begin_, end_ - begin_), {}};
      begin_ = scan_ = end_;
      return true;
    }
  }
}

LineReader::Lines LineReader::next_lines(std::string_view& lines, bool wait) {
  for (;;) {
    const std::string_view unsearched(buffer_.get() + scan_, end_ - scan_);
    const std::size_t last = unsearched.rfind('\n');
    if (last != std::string_view::npos) {
      const std::size_t after = scan_ + last + 1;
      lines = std::string_view(buffer_.get() + begin_, after - begin_);
      begin_ = scan_ = after;
      return Lines::kRead;
    }
    scan_ = end_;
    lines = {};
    if (!wait && !ready()) return Lines::kWouldWait;
    if (!fill()) {
      if (out_of_memory_) return Lines::kOutOfMemory;
      if (error_ != 0 || begin_ == end_) return Lines::kEnd;
      lines = std::string_view(buffer_.get() + begin_, end_ - begin_);
      begin_ = scan_ = end_;
      return Lines::kRead;
    }
  }
}

void LineReader::move_to(std::size_t size) {
  const std::size_t pending = end_ - begin_;
  if (size != size_) {
    auto other = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(other.get(), buffer_.get() + begin_, pending);
    buffer_ = std::move(other);
    size_ = size;
  } else {
    std::memmove(buffer_.get(), buffer_.get() + begin_, pending);
  }
  scan_ -= begin_;
  begin_ = 0;
  end_ = pending;
}

bool LineReader::ready() const {
  if (at_end_ || error_ != 0) return true;
  pollfd input = {fd_, POLLIN, 0};
  return poll(&input, 1, 0) == 1;
}

// The bytes still to hand out move to the front once they take at most half
// of the buffer, and the buffer doubles when they take more: either way at
// least half of it is free for the read, so that every byte moved is paid
// for by a byte read. A buffer that grew past kKeptSize for a long line goes
// back to a smaller size once what is left of it takes an eighth at most:
// those bytes are moved, paid for by the bytes handed out since it grew.
bool LineReader::fill() {
  if (at_end_ || error_ != 0) return false;
  out_of_memory_ = false;
  const std::size_t pending = end_ - begin_;
  try {
    if (size_ > kKeptSize && pending <= size_ / 8) {
      std::size_t smaller = kInitialSize;
      while (smaller < 2 * pending) smaller *= 2;
      move_to(smaller);
    } else if (size_ - end_ < size_ / 2) {
      move_to(pending > size_ / 2 ? size_ * 2 : size_);
    }
  } catch (const std::bad_alloc&) {
    out_of_memory_ = true;
    return false;
  }
  for (;;) {
    const ssize_t count = read(fd_, buffer_.get() + end_, size_ - end_);
    if (count > 0) {
      end_ += static_cast<std::size_t>(count);
      return true;
    }
    if (count == 0) {
      at_end_ = true;
      return false;
    }
    if (errno != EINTR) {
      error_ = errno;
      return false;
    }
  }
}

}  // namespace romify::batch
