// The least that a filter of romify-kana's shape does: reads standard input
// a block at a time, finds each line end with memchr and writes each line
// back as it came, its line end included, through stdio, which flushes at
// each line end only when standard output is a terminal. A line that a
// block's end cuts is written in two pieces, the same bytes. The baseline
// of romify-kana's whole-process figures.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

int main() {
  static std::array<char, std::size_t{64} * 1024> block;
  bool read_fine = true;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      read_fine = got == 0;
      break;
    }
    const char* at = block.data();
    const char* const end = at + got;
    while (at < end) {
      const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
      const char* line_end = found == nullptr ? end : static_cast<const char*>(found) + 1;
      std::fwrite(at, 1, static_cast<std::size_t>(line_end - at), stdout);
      at = line_end;
    }
  }
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && read_fine ? 0 : 1;
}
