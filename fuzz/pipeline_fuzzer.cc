// English text, any bytes but NUL, through all three conversions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "letter_to_sound/rule_matcher.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"

using namespace romify;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string_view::npos) return -1;  // no operand holds NUL

  const std::string phonemes = english_to_phonemes(text);
  require(!phonemes.empty() && phonemes.back() == ' ', "phonemes end in a space");
  require(fuzz::only_of(phonemes, fuzz::kPhonemeAlphabet), "phonemes are phoneme characters");

  const std::string syllables = phonemes_to_syllables(phonemes);
  require(fuzz::only_of(syllables, fuzz::kSyllableAlphabet), "syllables are syllable characters");

  const std::string romaji = syllables_to_romaji(syllables);
  require(romaji.empty() || romaji.back() != ' ', "romaji never ends in a space");

  require(english_to_phonemes(text) == phonemes, "the same text gives the same phonemes");
  return 0;
}
