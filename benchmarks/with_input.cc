// with_input FILE PROGRAM [ARGS...]: runs PROGRAM with ARGS and standard
// input read from FILE. Lets a timing tool that starts programs without a
// shell feed one a file.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: with_input FILE PROGRAM [ARGS...]\n");
    return 2;
  }
  const int input = open(argv[1], O_RDONLY);
  if (input < 0 || dup2(input, STDIN_FILENO) < 0) {
    std::perror(argv[1]);
    return 2;
  }
  close(input);
  execv(argv[2], argv + 2);
  std::perror(argv[2]);
  return 127;
}
