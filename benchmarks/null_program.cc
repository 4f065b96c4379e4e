// The least that a program of romify's shape does with its operands: writes
// each one as a line, flushing after each, through std::cout. The baseline
// of the whole-process figures.
#include <iostream>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::cout << argv[i] << '\n' << std::flush;
  return std::cout ? 0 : 1;
}
