#ifndef ROMIFY_PIPELINE_CONVERT_H_
#define ROMIFY_PIPELINE_CONVERT_H_

#include <string>
#include <string_view>
#include <vector>

#include "../letter_to_sound/rule_matcher.h"
#include "../romaji/katakana.h"

namespace romify {

// Every stage of one text, and the bytes skipped on the way.
struct Conversion {
  std::string phonemes;   // english_to_phonemes(text)
  std::string syllables;  // phonemes_to_syllables(phonemes)
  std::string romaji;     // syllables_to_romaji(syllables)
  std::string katakana;   // romaji_to_katakana(romaji, options)
  // The bytes of the text that no rule converts, in text order; each is left
  // out of the phonemes, and so of every later stage.
  std::vector<SkippedByte> skipped;
};

// Runs `text` through all four stages, for example "cat, dog" gives the
// phonemes "k&t  d0g ", the syllables "kyat  dog ", the romaji "kyatto dogu"
// and the katakana "キャット ドグ". Accepts any bytes. Writes nothing, to
// standard error neither: a skipped byte is reported in `skipped` only.
Conversion convert(std::string_view text, KatakanaOptions options = {});

}  // namespace romify

#endif  // ROMIFY_PIPELINE_CONVERT_H_
