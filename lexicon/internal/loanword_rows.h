#ifndef ROMIFY_LEXICON_INTERNAL_LOANWORD_ROWS_H_
#define ROMIFY_LEXICON_INTERNAL_LOANWORD_ROWS_H_

// The rows of the loanword table and of the names of two words or more as
// their sources write them, each with the reason for it, and the rows that
// the reading looks up, made from them at compile time without their
// reasons: the reasons are for those who keep the tables (the tests read
// them from the sources), and so stay out of the program.

#include <array>
#include <cstddef>
#include <string_view>

#include "lexicon/loanword_table.h"

namespace romify::lexicon::internal {

struct LoanwordRow {
  std::string_view spelling;
  std::string_view katakana;
  LoanwordKind kind;
  std::string_view reason;  // why the row is needed, where its kind does not say it
};

// The rows without their reasons.
template <std::size_t N>
constexpr std::array<Loanword, N> without_reasons(const LoanwordRow (&rows)[N]) {
  std::array<Loanword, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = {rows[i].spelling, rows[i].katakana, rows[i].kind};
  return out;
}

}  // namespace romify::lexicon::internal

#endif  // ROMIFY_LEXICON_INTERNAL_LOANWORD_ROWS_H_
