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
// "コンピューター". romify::convert(text) runs all four and returns every
// stage.
//
// Bytes of the text that no rule converts are reported on standard error and
// skipped; nothing else is written. english_to_phonemes(text, skipped) and
// convert(text) return them instead and write nothing, trace_rules(text)
// tells which rule gave each part of the phonemes, and
// trace_syllables(phonemes) which row of the syllable table gave each
// syllable. Every function may be called from any thread.
//
// The loanword reading writes English as Japanese writes it when it borrows
// a word, each word from a pronouncing dictionary, a table of loanwords or
// the rules, numbers as number words, acronyms by their letters:
//
//   romify::loanword::loanword_katakana("I love New York")  // "アイ ラブ ニューヨーク"
//
// romify::loanword::trace_loanword_reading(text) gives every token with where its
// reading came from; a romify::lexicon::UserLexicon of the user's own words,
// built once, may be shared by any number of threads.

#include "kana/hepburn.h"
#include "letter_to_sound/rule.h"
#include "letter_to_sound/rule_matcher.h"
#include "letter_to_sound/rule_trace.h"
#include "lexicon/user_lexicon.h"
#include "loanword/loanword_reading.h"
#include "pipeline/convert.h"
#include "romaji/katakana.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"
#include "romaji/syllable_trace.h"

#endif  // ROMIFY_ROMIFY_H_
