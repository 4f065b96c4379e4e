// Converts its operands through the installed library, each stage in turn,
// and checks one known word on the way.
#include <romify/romify.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const std::string known = romify::syllables_to_romaji(
      romify::phonemes_to_syllables(romify::english_to_phonemes("computer")));
  if (known != "konpyu^ta^") {
    std::fprintf(stderr, "romify_consumer: \"computer\" gave \"%s\"\n", known.c_str());
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string phonemes = romify::english_to_phonemes(argv[i]);
    const std::string syllables = romify::phonemes_to_syllables(phonemes);
    std::printf("%s\n", romify::syllables_to_romaji(syllables).c_str());
  }
  return 0;
}
