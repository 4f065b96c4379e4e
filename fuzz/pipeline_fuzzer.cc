// English text, any bytes, through all three conversions, each compared with
// its plain reference, and through convert(), which must give the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "romify.h"
#include "test_support/alphabets.h"
#include "test_support/reference_romaji_assembly.h"
#include "test_support/reference_rule_matcher.h"
#include "test_support/reference_syllable_mapping.h"

using namespace romify;
using fuzz::require;

namespace {

std::string phonemes_through_sink(std::string_view text) {
  std::string phonemes;
  text_to_phonemes(text.data(), text.size(), &phonemes, append_to_string);
  return phonemes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const test_support::PhonemeConversion expected =
      test_support::reference_english_to_phonemes(text);

  const std::string phonemes = english_to_phonemes(text);
  require(!phonemes.empty() && phonemes.back() == ' ', "phonemes end in a space");
  require(fuzz::only_of(phonemes, test_support::kPhonemeAlphabet),
          "phonemes are phoneme characters");
  require(phonemes == expected.phonemes, "english_to_phonemes agrees with the reference");
  require(phonemes_through_sink(text) == phonemes, "text_to_phonemes gives the same phonemes");
  std::vector<SkippedByte> skipped;
  require(english_to_phonemes(text, skipped) == phonemes, "skipping quietly, the same phonemes");
  require(skipped.size() == expected.skipped.size(), "as many skipped bytes as the reference");
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    require(skipped[i].offset == expected.skipped[i], "the reference's skipped bytes");
    require(skipped[i].value == static_cast<unsigned char>(text[skipped[i].offset]),
            "each skipped byte as it stands in the text");
  }

  const std::string syllables = phonemes_to_syllables(phonemes);
  require(fuzz::only_of(syllables, test_support::kSyllableAlphabet),
          "syllables are syllable characters");
  require(syllables == test_support::reference_phonemes_to_syllables(phonemes),
          "phonemes_to_syllables agrees with the reference");

  const std::string romaji = syllables_to_romaji(syllables);
  require(romaji.empty() || romaji.back() != ' ', "romaji never ends in a space");
  require(romaji == test_support::reference_syllables_to_romaji(syllables),
          "syllables_to_romaji agrees with the reference");

  const Conversion conversion = convert(text);
  require(conversion.phonemes == phonemes && conversion.syllables == syllables &&
              conversion.romaji == romaji && conversion.katakana == romaji_to_katakana(romaji),
          "convert() gives every stage");
  require(conversion.skipped.size() == skipped.size(), "convert() skips the same bytes");
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    require(conversion.skipped[i].offset == skipped[i].offset &&
                conversion.skipped[i].value == skipped[i].value,
            "convert() skips the same bytes");
  }
  return 0;
}
