// English text, any bytes, through all three conversions, each compared with
// its plain reference, and through convert(), which must give the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "pipeline/line_conversion.h"
#include "romify.h"
#include "test_support/alphabets.h"
#include "test_support/reference_romaji_assembly.h"
#include "test_support/reference_rule_matcher.h"
#include "test_support/reference_syllable_mapping.h"

using namespace romify;
using fuzz::require;

namespace {

// `context` must point to a std::size_t, as the cast can't check it; the fuzz target passes the
// address of its `skipped_count`. The byte itself is ignored, because its offset and value are
// compared through the vector of SkippedByte instead.
void count_skipped(void* context, SkippedByte) { ++*static_cast<std::size_t*>(context); }

// The stages of a LineConversion, made a slice of `slice` phonemes at a
// time, each stage put together from its pieces.
struct Stages {
  std::string syllables;
  std::string romaji;
  std::string katakana;
};

Stages line_stages(const LineConversion& line, std::size_t slice) {
  Stages stages;
  auto write = [&](LineConversion::Stage stage, std::string_view piece) {
    // The stage's numeric value picks the string, so this order must match the values of
    // kSyllables, kRomaji and kKatakana. Reordering either one alone would put the pieces in the
    // wrong string.
    std::string* const all[] = {&stages.syllables, &stages.romaji, &stages.katakana};
    *all[static_cast<int>(stage)] += piece;
    return true;
  };
  // One call produces all three stages. Each piece goes to its own stage's string, so pieces of
  // different stages may come interleaved, but those of one stage must come in order.
  line.write_stages(LineConversion::Stage::kSyllables, LineConversion::Stage::kKatakana, {}, write,
                    slice);
  return stages;
}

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
  // This holds for empty input too: with `size` 0 there must still be a closing space. The test
  // for empty comes first because back() needs at least one character.
  require(!phonemes.empty() && phonemes.back() == ' ', "phonemes end in a space");
  require(fuzz::only_of(phonemes, test_support::kPhonemeAlphabet),
          "phonemes are phoneme characters");
  require(phonemes == expected.phonemes, "english_to_phonemes agrees with the reference");
  require(phonemes_through_sink(text) == phonemes, "text_to_phonemes gives the same phonemes");
  std::vector<SkippedByte> skipped;
  require(english_to_phonemes(text, skipped) == phonemes, "skipping quietly, the same phonemes");
  // The sizes must be compared before the loop, which indexes `expected.skipped` by positions in
  // `skipped`.
  require(skipped.size() == expected.skipped.size(), "as many skipped bytes as the reference");
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    require(skipped[i].offset == expected.skipped[i], "the reference's skipped bytes");
    // The check above has already matched the offset with the reference's, so a wrong offset stops
    // the run before it is used to index `text`.
    require(skipped[i].value == static_cast<unsigned char>(text[skipped[i].offset]),
            "each skipped byte as it stands in the text");
  }

  // From here each stage reads the output of the one before, already found equal to its reference,
  // so a mismatch points to the stage just run.
  const std::string syllables = phonemes_to_syllables(phonemes);
  require(fuzz::only_of(syllables, test_support::kSyllableAlphabet),
          "syllables are syllable characters");
  require(syllables == test_support::reference_phonemes_to_syllables(phonemes),
          "phonemes_to_syllables agrees with the reference");

  const std::string romaji = syllables_to_romaji(syllables);
  // Unlike the phonemes, the romaji may be empty, so back() is reached only when there is a last
  // character.
  require(romaji.empty() || romaji.back() != ' ', "romaji never ends in a space");
  require(romaji == test_support::reference_syllables_to_romaji(syllables),
          "syllables_to_romaji agrees with the reference");

  const Conversion conversion = convert(text);
  // The katakana has no reference here: it is compared with a direct romaji_to_katakana call on
  // the romaji checked above.
  require(conversion.phonemes == phonemes && conversion.syllables == syllables &&
              conversion.romaji == romaji && conversion.katakana == romaji_to_katakana(romaji),
          "convert() gives every stage");
  require(conversion.skipped.size() == skipped.size(), "convert() skips the same bytes");
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    require(conversion.skipped[i].offset == skipped[i].offset &&
                conversion.skipped[i].value == skipped[i].value,
            "convert() skips the same bytes");
  }

  std::size_t skipped_count = 0;
  // The skipped bytes are counted twice, by the callback through `skipped_count` and by the line
  // itself, and both must equal the size of `skipped`.
  const LineConversion line(text, &skipped_count, count_skipped);
  require(line.phonemes() == phonemes && skipped_count == skipped.size() &&
              line.skipped_count() == skipped.size(),
          "the line conversion gives the phonemes and the skipped bytes");
  // Slices of 8 end after 8, 16 and 24 phonemes, those of 13 after 13, 26 and 39, so the cuts fall
  // at different places. The same `line` serves all three rounds, so write_stages must also give
  // the same result when called again.
  for (const std::size_t slice : {std::size_t{8}, std::size_t{13}, LineConversion::kSlice}) {
    const Stages stages = line_stages(line, slice);
    require(stages.syllables == syllables && stages.romaji == romaji &&
                stages.katakana == conversion.katakana,
            "the line conversion gives every stage, in slices of any size");
  }
  return 0;
}
