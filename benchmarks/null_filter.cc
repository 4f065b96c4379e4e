// The least that a filter of romify-kana's shape does: reads standard input
// line by line, lines of any length, and writes each line back as it came,
// its line end included, through stdio, which flushes at each line end only
// when standard output is a terminal. The baseline of romify-kana's
// whole-process figures.
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>

int main() {
  char* line = nullptr;
  std::size_t capacity = 0;
  ssize_t length = 0;
  while ((length = getline(&line, &capacity, stdin)) > 0) {
    std::fwrite(line, 1, static_cast<std::size_t>(length), stdout);
  }
  std::free(line);
  const bool read_fine = std::ferror(stdin) == 0;
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && read_fine ? 0 : 1;
}
