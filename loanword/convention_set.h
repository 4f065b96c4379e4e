#ifndef ROMIFY_LOANWORD_CONVENTION_SET_H_
#define ROMIFY_LOANWORD_CONVENTION_SET_H_

#include <bitset>
#include <cstddef>

namespace romify::loanword {

// As many conventions as the table of loanword/conventions.cc may hold.
inline constexpr std::size_t kMaxConventions = 256;

// Conventions of the loanword katakana, bit i the row conventions()[i]
// (loanword/conventions.h): those that a word's reading followed.
using ConventionSet = std::bitset<kMaxConventions>;

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_CONVENTION_SET_H_
