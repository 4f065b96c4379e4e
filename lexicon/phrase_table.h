#ifndef ROMIFY_LEXICON_PHRASE_TABLE_H_
#define ROMIFY_LEXICON_PHRASE_TABLE_H_

#include <span>
#include <string_view>

#include "lexicon/loanword_table.h"

namespace romify::lexicon {

// The row for a name of two or more words that Japanese writes as one
// (San Francisco サンフランシスコ, Cape Town ケープタウン, Star Wars
// スター・ウォーズ), or nullptr. `words` are the words with one space
// between each two; looked up ignoring case.
const Loanword* find_phrase(std::string_view words);

// The rows, by spelling: words in lower case, one space between each two.
std::span<const Loanword> phrase_table();

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_PHRASE_TABLE_H_
