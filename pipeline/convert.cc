/*
 * Each stage reads the whole string that the stage before it stored in the result, so the order of
 * the calls is fixed.
 */
#include "pipeline/convert.h"

#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"

namespace romify {

Conversion convert(std::string_view text, KatakanaOptions options) {
  Conversion conversion;
  // Only this stage sees `text`, so skipped bytes can come from here alone.
  conversion.phonemes = english_to_phonemes(text, conversion.skipped);
  conversion.syllables = phonemes_to_syllables(conversion.phonemes);
  conversion.romaji = syllables_to_romaji(conversion.syllables);
  // `options` act only here; the three earlier strings do not depend on them.
  conversion.katakana = romaji_to_katakana(conversion.romaji, options);
  return conversion;
}

}  // namespace romify
