#ifndef ROMIFY_ROMAJI_SYLLABLE_MAPPING_H_
#define ROMIFY_ROMAJI_SYLLABLE_MAPPING_H_

#include <string>
#include <string_view>

namespace romify {

// Rewrites a phoneme string as a syllable string through the syllable table,
// greedily from left to right: at each position the first row whose phonemes
// stand there gives its syllable text, for example "k&t  d0g " gives
// "kyat  dog ". A character that begins no row, the space among them, comes
// out as one space. Accepts any string.
std::string phonemes_to_syllables(std::string_view phonemes);

}  // namespace romify

#endif  // ROMIFY_ROMAJI_SYLLABLE_MAPPING_H_
