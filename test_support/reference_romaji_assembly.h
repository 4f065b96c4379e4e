#ifndef ROMIFY_TEST_SUPPORT_REFERENCE_ROMAJI_ASSEMBLY_H_
#define ROMIFY_TEST_SUPPORT_REFERENCE_ROMAJI_ASSEMBLY_H_

#include <string>
#include <string_view>

namespace romify::test_support {

// Syllables to romaji, the plain way: one character at a time through the
// nine steps of the assembly (spaces held back, pass-through characters,
// doubled letters, consonant pairs, the syllable substitutions and the
// ending of a consonant), with no table of its own.
std::string reference_syllables_to_romaji(std::string_view syllables);

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_REFERENCE_ROMAJI_ASSEMBLY_H_
