// Any bytes, NUL included, as a phoneme string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "romaji/syllable_mapping.h"
#include "test_support/alphabets.h"
#include "test_support/reference_syllable_mapping.h"

using romify::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view phonemes(reinterpret_cast<const char*>(data), size);
  const std::string syllables = romify::phonemes_to_syllables(phonemes);
  // The input may hold bytes that are no phonemes, and the result must still keep to the syllable
  // alphabet, so such bytes can't be copied through unless they belong to it.
  require(romify::fuzz::only_of(syllables, romify::test_support::kSyllableAlphabet),
          "syllables are syllable characters");
  require(syllables == romify::test_support::reference_phonemes_to_syllables(phonemes),
          "phonemes_to_syllables agrees with the reference");
  // Three phoneme bytes may give at most six syllable bytes, and empty input must give an empty
  // result.
  require(syllables.size() <= 2 * phonemes.size(), "at most two syllable bytes per phoneme byte");
  return 0;
}
