// The C++ library's time for every word of a word file, the baseline of the
// Python module's figures (benchmarks/python-speed): converts each line of
// the file to romaji (or on to its katakana, or in the loanword reading),
// the words one after the other, as often as asked, and prints the best time
// of one pass over all of them, in seconds.
//   library_words WORD_FILE [PASSES [romaji|katakana|loanword]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "letter_to_sound/rule_matcher.h"
#include "loanword/loanword_reading.h"
#include "romaji/katakana.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: library_words WORD_FILE [PASSES [romaji|katakana|loanword]]\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  std::vector<std::string> words;
  for (std::string line; std::getline(file, line);) words.push_back(line);
  const int passes = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string_view stage = argc > 3 ? argv[3] : "romaji";

  double best = 0;
  std::size_t bytes = 0;  // read, so that no pass can be left out
  for (int pass = 0; pass < passes; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& word : words) {
      if (stage == "loanword") {
        bytes += romify::loanword::loanword_katakana(word).size();
        continue;
      }
      std::string romaji = romify::syllables_to_romaji(
          romify::phonemes_to_syllables(romify::english_to_phonemes(word)));
      bytes += stage == "katakana" ? romify::romaji_to_katakana(romaji).size() : romaji.size();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (pass == 0 || seconds < best) best = seconds;
  }
  std::printf("%.6f %zu\n", best, bytes);
  return 0;
}
