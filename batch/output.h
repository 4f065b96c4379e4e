#ifndef ROMIFY_BATCH_OUTPUT_H_
#define ROMIFY_BATCH_OUTPUT_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace romify::batch {

// Buffered writing to a file descriptor, with write(2) and nothing between.
// After the first failed write everything is dropped, and error() gives
// that write's errno; the owner checks it and reports the failure.
//
// The buffer goes out when it is full and a byte more comes, or on a flush:
// so without flushes the output leaves in the same pieces, and a failure
// shows during the same call, however the calls cut it.
class Output {
 public:
  // With `flush_lines`, every end_line() writes the buffer out: for a
  // terminal, where a reader waits for each line. Otherwise the buffer is
  // written when full, so that a pipeline costs one system call a buffer,
  // not one a line.
  Output(int fd, bool flush_lines);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void write(std::string_view text) {
    if (text.size() <= kSize - used_) {
      std::memcpy(buffer_.get() + used_, text.data(), text.size());
      used_ += text.size();
    } else {
      write_long(text);
    }
  }
  void put(char c) {
    if (used_ == kSize) flush();
    buffer_[used_++] = c;
  }
  void end_line(std::string_view end) {
    write(end);
    if (flush_lines_) flush();
  }
  // Writes out what is pending; false once any write has failed.
  bool flush();
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  void write_long(std::string_view text);
  void write_out(const char* data, std::size_t size);

  static constexpr std::size_t kSize = std::size_t{64} * 1024;

  int fd_;
  bool flush_lines_;
  int error_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace romify::batch

#endif  // ROMIFY_BATCH_OUTPUT_H_
