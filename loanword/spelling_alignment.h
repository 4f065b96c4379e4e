#ifndef ROMIFY_LOANWORD_SPELLING_ALIGNMENT_H_
#define ROMIFY_LOANWORD_SPELLING_ALIGNMENT_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "lexicon/arpabet.h"

namespace romify::loanword {

// A phoneme and the letters of the word it was read from, [begin, end) in the
// lower-case spelling; an empty span for a phoneme that no letter wrote (the
// schwa of "rhythm").
struct AlignedPhoneme {
  lexicon::Phoneme phoneme;
  std::size_t begin = 0;
  std::size_t end = 0;
};

using AlignedPronunciation = std::vector<AlignedPhoneme>;

// Aligns the vowels of a pronunciation with the vowel letters of its
// spelling, so that the katakana can take an unstressed vowel from the
// letters it came from (the o of "lemon" gives オ, the a of "banana" ア).
//
// The spelling is cut into vowel groups, runs of a e i o u and of y and w
// where they stand for a vowel ("happy", "law", "new"); each vowel phoneme
// is then given one group, in order, by the cheapest assignment: a group may
// stay silent (the e of "cake"), take one vowel or two ("piano": "ia" gives
// IY and AE), and a vowel may have no group of its own ("rhythm"). What a
// phoneme costs in a group comes from the letters that usually spell it.
// Consonants get the letters between the groups around them. Vowel spans are
// exact; a consonant's span is the whole run of consonant letters it stands
// in. `spelling` is lower case; linear in the number of groups times vowels.
//
//   align_spelling("lemon", {L, EH1, M, AH0, N}) gives the spans
//   l [0,1) EH1 [1,2) m [2,3) AH0 [3,4) n [4,5).
AlignedPronunciation align_spelling(std::string_view spelling,
                                    const lexicon::Pronunciation& phonemes);

// The same alignment into `out`, which keeps its capacity: for a caller that
// aligns many words.
void align_spelling(std::string_view spelling, const lexicon::Pronunciation& phonemes,
                    AlignedPronunciation& out);

// The alignment that align_spelling() gives most words, four in five of the
// dictionary's, without the search for it: each vowel takes the next group
// whole, the groups after the last vowel stay silent, and the consonants
// get their letters as above ("lemon", "cake"; not "piano" or "rhythm").
// For a caller that knows that the word aligns so, as the dictionary's
// entries tell (loanword/internal/entry_facts.h).
//   align_spelling_in_order("lemon", {L, EH1, M, AH0, N}, out) gives the spans
//   of align_spelling("lemon", ...).
void align_spelling_in_order(std::string_view spelling, const lexicon::Pronunciation& phonemes,
                             AlignedPronunciation& out);

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_SPELLING_ALIGNMENT_H_
