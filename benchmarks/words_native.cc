// words_native WORDS PASSES: the time of one pass of the native library over
// the lines of the file WORDS, each converted to romaji by its own calls, as
// the best of PASSES passes, in milliseconds on standard output. The
// baseline of the WebAssembly module's figures (benchmarks/wasm-speed.mjs).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "romify.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: words_native WORDS PASSES\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  std::vector<std::string> words;
  for (std::string line; std::getline(file, line);) words.push_back(line);
  const int passes = std::atoi(argv[2]);
  double best = 1e300;
  std::size_t bytes = 0;
  for (int pass = 0; pass < passes; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    bytes = 0;
    for (const std::string& word : words) {
      bytes += romify::syllables_to_romaji(
                   romify::phonemes_to_syllables(romify::english_to_phonemes(word)))
                   .size();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  std::printf("%.3f %zu\n", best, bytes);
  return 0;
}
