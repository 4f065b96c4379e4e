// with_words WORDS PROGRAM [ARGS...]: runs PROGRAM with ARGS and then every
// line of the file WORDS as operands, in one process. Lets a timing tool
// start a program with far more operands than one command string can hold.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: with_words WORDS PROGRAM [ARGS...]\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::perror(argv[1]);
    return 2;
  }
  std::vector<std::string> words;
  for (std::string line; std::getline(file, line);) words.push_back(line);
  std::vector<char*> args(argv + 2, argv + argc);
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  execv(argv[2], args.data());
  std::perror(argv[2]);
  return 127;
}
