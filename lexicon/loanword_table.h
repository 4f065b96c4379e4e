#ifndef ROMIFY_LEXICON_LOANWORD_TABLE_H_
#define ROMIFY_LEXICON_LOANWORD_TABLE_H_

#include <span>
#include <string_view>

namespace romify::lexicon {

// One established loanword: its English spelling in lower case and the
// katakana Japanese writes for it.
struct Loanword {
  std::string_view spelling;
  std::string_view katakana;
};

// The katakana of a word whose usual Japanese form departs from its
// pronunciation (coffee コーヒー, television テレビ, energy エネルギー,
// iPhone アイフォーン), or empty. Looked up ignoring case.
std::string_view find_loanword(std::string_view word);

// The entries of the table, by spelling.
std::span<const Loanword> loanword_table();

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_LOANWORD_TABLE_H_
