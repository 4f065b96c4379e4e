#ifndef ROMIFY_FUZZ_FUZZ_CHECKS_H_
#define ROMIFY_FUZZ_FUZZ_CHECKS_H_

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace romify::fuzz {

// Stops the run, so that the fuzzer keeps the input, when a promise of the
// conversions does not hold.
inline void require(bool holds, const char* promise) {
  if (!holds) {
    // Flushed: abort() would drop a buffered line.
    std::fprintf(stdout, "broken promise: %s\n", promise);
    std::fflush(stdout);
    std::abort();
  }
}

inline bool only_of(std::string_view text, std::string_view alphabet) {
  return text.find_first_not_of(alphabet) == std::string_view::npos;
}

}  // namespace romify::fuzz

#endif  // ROMIFY_FUZZ_FUZZ_CHECKS_H_
