#ifndef ROMIFY_TEST_SUPPORT_ALPHABETS_H_
#define ROMIFY_TEST_SUPPORT_ALPHABETS_H_

#include <string_view>

namespace romify::test_support {

// The characters that the English rules write: every phoneme string is made
// of them.
inline constexpr std::string_view kPhonemeAlphabet = " &03@DINOSTUVZabdefghijklmnoprstuvwz";

// The characters of the syllable table's syllables, and the space: every
// syllable string is made of them.
inline constexpr std::string_view kSyllableAlphabet = " ^abcdefghijkmnoprstuvwyz";

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_ALPHABETS_H_
