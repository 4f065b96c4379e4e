// Any bytes, NUL included, as a syllable string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "romaji/romaji_assembly.h"
#include "test_support/reference_romaji_assembly.h"

using romify::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view syllables(reinterpret_cast<const char*>(data), size);
  const std::string romaji = romify::syllables_to_romaji(syllables);
  require(romaji.empty() || romaji.back() != ' ', "romaji never ends in a space");
  // Two syllable bytes may give at most six romaji bytes, and empty input must give empty romaji.
  // The bound counts every input byte, whether or not it belongs to a syllable.
  require(romaji.size() <= 3 * syllables.size(), "at most three romaji bytes per syllable byte");
  require(romaji == romify::test_support::reference_syllables_to_romaji(syllables),
          "syllables_to_romaji agrees with the reference");
  return 0;
}
