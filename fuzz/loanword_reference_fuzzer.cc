// Any bytes as a line of the loanword reading, compared with the plain
// reading of test support, which looks every table up entry by entry and
// tries the conventions' rows in turn: each token, with its bytes, kind and
// source, and the whole line's katakana.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "loanword/loanword_reading.h"
#include "test_support/reference_loanword_reading.h"

using romify::fuzz::require;
using romify::loanword::ReadToken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The reference reads a line of up to 64 KiB, which the reading takes as
  // one piece.
  if (size > std::size_t{64} * 1024) return 0;
  for (const bool vu : {false, true}) {
    const romify::loanword::LoanwordReading reading =
        romify::loanword::trace_loanword_reading(text, {.vu = vu});
    // The reading's tokens and the reference's, side by side: each with its
    // bytes, kind, reading and source.
    const std::vector<romify::test_support::ReferenceToken> plain =
        romify::test_support::reference_loanword_tokens(text, vu);
    require(reading.tokens.size() == plain.size(), "as many tokens as the reference reads");
    for (std::size_t i = 0; i < plain.size() && i < reading.tokens.size(); ++i) {
      const ReadToken& read = reading.tokens[i];
      require(read.begin == plain[i].begin && read.end == plain[i].end,
              "a token spans the bytes the reference's does");
      require(read.kind == plain[i].kind, "a token is of the reference's kind");
      require(read.katakana == plain[i].katakana, "a token reads as the reference reads it");
      require(read.source == plain[i].source, "a token is read from where the reference reads it");
    }
    require(reading.katakana == romify::test_support::reference_loanword_katakana(text, vu),
            "the line reads as the reference reads it");
  }
  return 0;
}
