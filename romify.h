#ifndef ROMIFY_ROMIFY_H_
#define ROMIFY_ROMIFY_H_

// The romify library: English text to a Japanese-style romanisation of how it
// sounds, in three steps that each take a string and return a new one.
//
//   std::string phonemes = romify::english_to_phonemes("computer");  // "k0mpjut3 "
//   std::string syllables = romify::phonemes_to_syllables(phonemes);  // "kompyu^ta^ "
//   std::string romaji = romify::syllables_to_romaji(syllables);      // "konpyu^ta^"
//
// and romify::romaji_to_katakana(romaji) writes the romaji in katakana,
// "コンピューター".
//
// Bytes of the text that no rule converts are reported on standard error and
// skipped; nothing else is written. english_to_phonemes(text, skipped) returns
// them instead, and trace_rules(text) tells which rule gave each part of the
// phonemes. Every function may be called from any thread.

#include "letter_to_sound/rule.h"
#include "letter_to_sound/rule_matcher.h"
#include "letter_to_sound/rule_trace.h"
#include "romaji/katakana.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"

#endif  // ROMIFY_ROMIFY_H_
