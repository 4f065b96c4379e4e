// English text, any bytes but NUL, through all three conversions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule_matcher.h"
#include "letter_to_sound/rule_scan.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"

using namespace romify;
using fuzz::require;

namespace {

// The conversion without the rule index: every rule of a list tried in
// stored order at every position.
std::string convert_with_full_scans(std::string_view text) {
  const PaddedText padded(text);
  std::string phonemes;
  for (std::size_t position = 1; position < padded.terminator();) {
    const Rule* list = rule_lists[rule_list_index(padded[position])];
    position = apply_first_rule(padded, position, list, &phonemes, append_to_string);
  }
  return phonemes;
}

}  // namespace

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
  require(convert_with_full_scans(text) == phonemes, "the index changes no phoneme");
  return 0;
}
