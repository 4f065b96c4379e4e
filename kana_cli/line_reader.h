#ifndef ROMIFY_KANA_CLI_LINE_READER_H_
#define ROMIFY_KANA_CLI_LINE_READER_H_

#include <cstddef>
#include <memory>
#include <string_view>

namespace romify::kana {

// One line of the input: its text and the line end that closed it.
struct Line {
  std::string_view text;  // the bytes before the line end; may hold NULs
  std::string_view end;   // "\n", "\r\n", or "" for a last line without one
};

// Reads a file descriptor line by line. A line may be of any length: the
// buffer grows to hold the longest line, and no byte is read or moved more
// than a bounded number of times, so reading takes linear time whatever the
// lines are. A CR counts as part of the line end only just before an LF.
class LineReader {
 public:
  explicit LineReader(int fd);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Sets `line` to the next line, which stays valid until the next call.
  // Returns false at the end of the input, and on a read error, after which
  // error() gives its errno; the bytes after the last line end are then
  // dropped.
  bool next(Line& line);
  int error() const { return error_; }

 private:
  // Reads more input after the bytes not yet handed out; false at the end
  // of the input or on an error.
  bool fill();

  static constexpr std::size_t kInitialSize = std::size_t{64} * 1024;

  int fd_;
  int error_ = 0;
  bool at_end_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_;
  std::size_t begin_ = 0;  // the first byte not yet handed out
  std::size_t scan_ = 0;   // where the search for the next LF goes on
  std::size_t end_ = 0;    // one past the last byte read
};

}  // namespace romify::kana

#endif  // ROMIFY_KANA_CLI_LINE_READER_H_
