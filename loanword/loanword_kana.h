#ifndef ROMIFY_LOANWORD_LOANWORD_KANA_H_
#define ROMIFY_LOANWORD_LOANWORD_KANA_H_

#include <string>
#include <string_view>

#include "loanword/convention_set.h"
#include "loanword/spelling_alignment.h"

namespace romify::loanword {

struct LoanwordKanaOptions {
  bool vu = false;  // v as ヴ and its row, not the ba row (バ ビ ブ ベ ボ)
};

// The katakana of one English word from its pronunciation, by the
// conventions of English loanwords (doc/loanwords.md holds them as a table,
// with an example each):
//
//   "cat"      K AE1 T                  キャット
//   "computer" K AH0 M P Y UW1 T ER0    コンピューター
//   "banana"   B AH0 N AE1 N AH0        バナナ
//   "speed"    S P IY1 D                スピード
//
// Each consonant takes the vowel after it into one kana; a consonant with no
// vowel after it takes its usual echo vowel (ト ド after t and d, チ ジ after
// ch and j-sounds, シュ after sh, ウ after the rest), but n is ン, m ン
// before a lip consonant (b, f, m, p, v), and ng ング. Long vowels take ー,
// diphthongs both their parts. A short vowel before a final stop doubles it
// with ッ. Unstressed vowels come from the letters that spelled them, which
// is why the pronunciation comes aligned with `spelling`, the word in lower
// case.
//
// `followed`, where given, gets the bits of the conventions that the
// katakana followed (loanword/conventions.h), beside those it holds.
std::string pronunciation_to_katakana(std::string_view spelling,
                                      const AlignedPronunciation& pronunciation,
                                      LoanwordKanaOptions options = {},
                                      ConventionSet* followed = nullptr);

// The same katakana appended to `out`: for a caller that writes many words
// into one string.
void append_katakana(std::string_view spelling, const AlignedPronunciation& pronunciation,
                     LoanwordKanaOptions options, std::string& out,
                     ConventionSet* followed = nullptr);

// The same katakana, asking each question of every row of the table in
// its order, each row tried whole, and keeping no vowel's plan between
// questions: what the rows mean (loanword/conventions.h), without the index
// of them or the plans that append_katakana() keeps. Slower; for the tests
// and the reference reading, which hold the quick one to it.
void append_katakana_by_rows(std::string_view spelling, const AlignedPronunciation& pronunciation,
                             LoanwordKanaOptions options, std::string& out,
                             ConventionSet* followed = nullptr);

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_LOANWORD_KANA_H_
