#include "letter_to_sound/internal/letter_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace romify {
namespace {

// The run of the letter at `i`, found by looking at every byte from it.
enum Kind { kNone, kVowel, kConsonant };
Kind kind_of(char c) {
  if (std::string("AEIOU").find(c) != std::string::npos) return kVowel;
  return c >= 'A' && c <= 'Z' ? kConsonant : kNone;
}

// Runs shorter and longer than those that are walked, in both orders, so
// that every index is asked once before the runs are noted and once after;
// and runs about as long as the distances that the notes hold, and longer.
TEST(LetterRuns, EndsOfEveryRun) {
  for (const std::size_t length : {1, 2, 15, 16, 17, 40, 127, 128, 129, 254, 255, 256, 300, 700}) {
    for (const bool long_first : {false, true}) {
      const std::string long_vowels(length, 'E');
      std::string text = long_first ? long_vowels + "STR" : "STR" + long_vowels;
      text = '\0' + (text + "'AI-" + std::string(length, 'B') + "OU") + '\0';
      const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + 1;
      const std::size_t size = text.size() - 2;
      const LetterRuns runs(bytes, size);
      for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < size; ++i) {
          const Kind kind = kind_of(static_cast<char>(bytes[i]));
          if (kind == kNone) continue;
          std::size_t begin = i;
          while (begin > 0 && kind_of(static_cast<char>(bytes[begin - 1])) == kind) --begin;
          std::size_t end = i + 1;
          while (end < size && kind_of(static_cast<char>(bytes[end])) == kind) ++end;
          EXPECT_EQ(runs.begin(i), begin) << "index " << i << " of " << text.c_str() + 1;
          EXPECT_EQ(runs.end(i), end) << "index " << i << " of " << text.c_str() + 1;
        }
      }
    }
  }
}

}  // namespace
}  // namespace romify
