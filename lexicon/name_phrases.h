#ifndef ROMIFY_LEXICON_NAME_PHRASES_H_
#define ROMIFY_LEXICON_NAME_PHRASES_H_

#include <span>
#include <string_view>

#include "lexicon/loanword_table.h"

namespace romify::lexicon {

// The row for a name of two or more words that Japanese writes as one
// (San Francisco サンフランシスコ, Cape Town ケープタウン, Star Wars
// スター・ウォーズ), or nullptr. `words` are the words with one space
// between each two; looked up ignoring case.
// find_phrase() (phrase_table.h) looks here beside the phrase table.
const Loanword* find_name_phrase(std::string_view words);

// Whether a row's words start with `words` and one more word, ignoring case:
// whether find_phrase() should take in the next word.
bool starts_name_phrase(std::string_view words);

// The rows, by spelling: words in lower case, one space between each two.
std::span<const Loanword> name_phrases();

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_NAME_PHRASES_H_
