#ifndef ROMIFY_ROMAJI_ROMAJI_ASSEMBLY_H_
#define ROMIFY_ROMAJI_ROMAJI_ASSEMBLY_H_

#include <string>
#include <string_view>

namespace romify {

// Assembles the romaji of a syllable string, for example "kyat  dog " gives
// "kyatto dogu". In one pass from left to right it
// - copies vowels, "n", "y" and the length mark "^";
// - writes a consonant before a vowel or "y" bare, and any other consonant
//   with an echo vowel ("o" after "t" and "d", else "u"), except that "m"
//   before a consonant becomes "n";
// - doubles a word-final consonant, and "k" before a consonant, unless it
//   starts the result, follows a space or the same letter, or is one of
//   n m g h r s z;
// - spells si, ti, tu and hu as shi, chi, tsu and fu, and treats ts, ch and
//   sh as one consonant;
// - joins a word-final consonant to a vowel that begins the next word;
// - holds spaces back until something follows them, so the result never
//   ends in a space.
// Accepts any string; a character outside the syllable alphabet is treated as
// a consonant.
std::string syllables_to_romaji(std::string_view syllables);

}  // namespace romify

#endif  // ROMIFY_ROMAJI_ROMAJI_ASSEMBLY_H_
