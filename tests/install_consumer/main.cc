// Converts its operands through the installed library, each stage in turn,
// and checks one known word, its rule trace, a skipped byte and a whole
// conversion to katakana on the way, and the loanword reading with a
// lexicon of its own.
#include <romify/romify.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::string known = romify::syllables_to_romaji(
      romify::phonemes_to_syllables(romify::english_to_phonemes("computer")));
  if (known != "konpyu^ta^") {
    std::fprintf(stderr, "romify_consumer: \"computer\" gave \"%s\"\n", known.c_str());
    return 1;
  }
  std::string traced;
  for (const romify::RuleStep& step : romify::trace_rules("computer")) traced += step.rule->output;
  std::vector<romify::SkippedByte> skipped;
  romify::english_to_phonemes("R2", skipped);
  if (traced != romify::english_to_phonemes("computer") || skipped.size() != 1) {
    std::fprintf(stderr, "romify_consumer: the trace or the skipped bytes are wrong\n");
    return 1;
  }
  const romify::Conversion conversion = romify::convert("cat, dog2");
  if (conversion.katakana != "キャット ドグ" || conversion.skipped.size() != 1) {
    std::fprintf(stderr, "romify_consumer: convert() gave \"%s\"\n", conversion.katakana.c_str());
    return 1;
  }
  romify::lexicon::UserLexicon lexicon;
  std::string error;
  if (!lexicon.add_text("tv\tテレビ\n", "words", error)) return 1;
  const std::string loanwords =
      romify::loanword::loanword_katakana("TV, 2 computers", {.lexicon = &lexicon});
  if (loanwords != "テレビ、トゥー コンピューターズ" ||
      romify::loanword::trace_loanword_reading("gravity").tokens.at(0).source !=
          romify::loanword::Source::kDictionary) {
    std::fprintf(stderr, "romify_consumer: the loanword reading gave \"%s\"\n", loanwords.c_str());
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string phonemes = romify::english_to_phonemes(argv[i]);
    const std::string syllables = romify::phonemes_to_syllables(phonemes);
    std::printf("%s\n", romify::syllables_to_romaji(syllables).c_str());
  }
  return 0;
}
