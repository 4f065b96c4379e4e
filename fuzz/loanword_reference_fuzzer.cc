// Any bytes as a line of the loanword reading, compared with the plain
// reading of test support, which looks every table up entry by entry and
// tries the conventions' rows in turn: each word and number, with its
// source, and the whole line's katakana.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "loanword/loanword_reading.h"
#include "test_support/reference_loanword_reading.h"
#include "text/tokens.h"

using romify::fuzz::require;
using romify::loanword::ReadToken;
using romify::text::TokenKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const romify::text::Tokens tokens = romify::text::tokenize(text);
  for (const bool vu : {false, true}) {
    const romify::loanword::LoanwordReading reading =
        romify::loanword::trace_loanword_reading(text, {.vu = vu});
    // The reading's tokens and the tokenizer's, side by side: each word or
    // number that the reading read as a token of its own (not within an
    // abbreviation, a URL or a path) is read alike by both.
    std::size_t at = 0;
    for (const romify::text::Token& t : tokens.tokens) {
      if (t.kind != TokenKind::kWord && t.kind != TokenKind::kNumber) continue;
      while (at < reading.tokens.size() && reading.tokens[at].end <= t.begin) ++at;
      if (at == reading.tokens.size()) break;
      const ReadToken& read = reading.tokens[at];
      if (read.begin != t.begin || read.end != t.end || read.kind != t.kind) continue;
      const std::string_view word = tokens.text_of(t);
      if (t.kind == TokenKind::kNumber) {
        require(read.katakana == romify::test_support::reference_read_number(word, vu),
                "a number reads as the reference reads its words");
        continue;
      }
      const romify::test_support::ReferenceWord plain =
          romify::test_support::reference_read_word(word, vu);
      require(read.katakana == plain.katakana, "a word reads as the reference reads it");
      require(read.source == plain.source, "a word is read from where the reference reads it");
    }
    if (size <= std::size_t{64} * 1024) {
      require(reading.katakana == romify::test_support::reference_loanword_katakana(text, vu),
              "the line reads as the reference reads it");
    }
  }
  return 0;
}
