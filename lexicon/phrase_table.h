#ifndef ROMIFY_LEXICON_PHRASE_TABLE_H_
#define ROMIFY_LEXICON_PHRASE_TABLE_H_

#include <cstddef>
#include <span>
#include <string_view>

namespace romify::lexicon {

// A phrase of two or more English words that Japanese writes as one
// katakana word: "thank you" サンキュー, "New York" ニューヨーク.
struct Phrase {
  std::string_view words;     // in small letters, one space apart
  std::string_view katakana;  // the whole phrase, written together
  // A name found only where its words are capitalised, as the same words
  // say something else too: "the White House", but "a white house".
  bool capitalised = false;
};

// What find_phrase() found: how many of the words the phrase took, 0 for
// none, and its reading and the name of the table it came from.
struct PhraseMatch {
  std::size_t words = 0;
  std::string_view katakana;
  std::string_view table;
};

// The longest phrase of two words or more that `words` start with, ignoring
// case but for a name that must be capitalised, from every table of
// phrases in turn (the phrase table, then the names of name_phrases.h), at
// most kLongestPhrase words.
//   find_phrase({"New", "York", "City"})   2 words, "ニューヨーク", "phrase"
//   find_phrase({"new", "car"})            0 words
inline constexpr std::size_t kLongestPhrase = 4;
PhraseMatch find_phrase(std::span<const std::string_view> words);

// The entries of the phrase table, in order of their words.
std::span<const Phrase> phrases();

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_PHRASE_TABLE_H_
