#ifndef ROMIFY_TEST_SUPPORT_REFERENCE_SYLLABLE_MAPPING_H_
#define ROMIFY_TEST_SUPPORT_REFERENCE_SYLLABLE_MAPPING_H_

#include <string>
#include <string_view>

namespace romify::test_support {

// Phonemes to syllables, the plain way: at every position the rows of the
// syllable table are tried one by one, in stored order, and the first whose
// phonemes stand there gives its syllable; where none does, a space. It
// reads only the table's rows, through no index.
std::string reference_phonemes_to_syllables(std::string_view phonemes);

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_REFERENCE_SYLLABLE_MAPPING_H_
