#ifndef ROMIFY_BATCH_LINE_READER_H_
#define ROMIFY_BATCH_LINE_READER_H_

#include <cstddef>
#include <memory>
#include <string_view>

namespace romify::batch {

// One line of the input: its text and the line end that closed it.
struct Line {
  std::string_view text;  // the bytes before the line end; may hold NULs
  std::string_view end;   // "\n", "\r\n", or "" for a last line without one
};

// The line end written for a line read with `end`: CR LF for CR LF, else LF,
// for a last line without a line end too.
inline std::string_view written_line_end(std::string_view end) {
  return end == "\r\n" ? "\r\n" : "\n";
}

// Takes the first line off `lines`, a text of lines as next_lines() gives
// them: up to its LF, or the whole text when it holds no LF, which is then a
// last line without a line end. A CR just before the LF belongs to the line
// end, as LineReader counts it.
Line split_line(std::string_view& lines);

// Reads a file descriptor line by line. A line may be of any length: the
// buffer grows to hold the longest line, shrinks again after it, and no byte
// is read or moved more than a bounded number of times, so reading takes
// linear time whatever the lines are. A CR counts as part of the line end
// only just before an LF. When the buffer cannot grow for want of memory,
// the read stops there and may be tried again.
class LineReader {
 public:
  explicit LineReader(int fd);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Sets `line` to the next line, which stays valid until the next call.
  // Returns false at the end of the input, and on a read error, after which
  // error() gives its errno; the bytes after the last line end are then
  // dropped. Returns false too when memory ran out (out_of_memory()); a
  // later call tries again.
  bool next(Line& line);

  enum class Lines { kRead, kEnd, kWouldWait, kOutOfMemory };
  // Sets `lines` to all the whole lines read and not yet handed out, each
  // with its LF, at least one: reads, if need be, until there is one. At the
  // end of the input a last line without a line end comes alone. Gives
  // kEnd at the end of the input and on a read error, as next() does false.
  // Without `wait`, reads only as long as input is there to be read at once
  // (poll(2) says so), and gives kWouldWait where it would have to wait for
  // it. `lines` stays valid until the next call of either. Gives
  // kOutOfMemory when the buffer could not grow to hold a line; a later
  // call tries again.
  Lines next_lines(std::string_view& lines, bool wait);

  int error() const { return error_; }
  // Whether the last call stopped because memory ran out.
  bool out_of_memory() const { return out_of_memory_; }

 private:
  // Reads more input after the bytes not yet handed out; false at the end
  // of the input, on an error, or when memory ran out.
  bool fill();
  // Moves the bytes not yet handed out into a buffer of `size` bytes.
  void move_to(std::size_t size);
  // Whether a read would not wait for input.
  bool ready() const;

  static constexpr std::size_t kInitialSize = std::size_t{64} * 1024;
  // A buffer up to this size stays as it is, however little it holds.
  static constexpr std::size_t kKeptSize = std::size_t{1024} * 1024;

  int fd_;
  int error_ = 0;
  bool at_end_ = false;
  bool out_of_memory_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_;
  std::size_t begin_ = 0;  // the first byte not yet handed out
  std::size_t scan_ = 0;   // where the search for the next LF goes on
  std::size_t end_ = 0;    // one past the last byte read
};

}  // namespace romify::batch

#endif  // ROMIFY_BATCH_LINE_READER_H_
