#ifndef ROMIFY_KANA_LETTER_NAMES_H_
#define ROMIFY_KANA_LETTER_NAMES_H_

#include <string_view>

namespace romify::kana {

// The katakana name of an ASCII letter, either case, as Japanese spells out
// acronyms: 'A' エー, 'B' ビー, ... 'Z' ゼット. Empty for any other byte.
// "FBI" reads エフビーアイ, the names one after the other.
//
// The names are the common ones of Japanese dictionaries and broadcasting:
//   A エー    B ビー    C シー    D ディー  E イー    F エフ    G ジー
//   H エイチ  I アイ    J ジェー  K ケー    L エル    M エム    N エヌ
//   O オー    P ピー    Q キュー  R アール  S エス    T ティー  U ユー
//   V ブイ    W ダブリュー  X エックス  Y ワイ  Z ゼット
// Not the other names some words keep: A エイ, J ジェイ and K ケイ, as in
// the names of some firms (a lexicon gives those); H エッチ, which is slang;
// the older D デー, G ヂー and T テー; V ヴィー, W ダブル, and Z ズィー or
// ゼッド.
std::string_view letter_name(char letter);

// The name of an ASCII letter, either case, as the pronouncing dictionary
// says it, in ARPAbet without stress: 'A' "EY", 'F' "EH F", 'W'
// "D AH B AH L Y UW"; so "FBI" is spelled out where the dictionary says
// EH F B IY AY. Empty for any other byte.
std::string_view letter_phones(char letter);

// Whether `word` is one of the acronyms that are spelled by their letters
// when written in capitals, though the dictionary holds the same letters as
// a word: AI エーアイ, ID アイディー, LED エルイーディー, OS オーエス, not the
// "led" of "lead". Case matters: "led" and "Os" are no acronyms.
bool spelled_in_capitals(std::string_view word);

// Whether `word` is one of the acronyms that are also words in capitals
// (US ユーエス, IT アイティー, WHO ダブリューエイチオー), which text of small
// letters spells, though a line written in capitals, or capitals that
// stress a word, write the words so too.
bool spelled_in_mixed_case(std::string_view word);

}  // namespace romify::kana

#endif  // ROMIFY_KANA_LETTER_NAMES_H_
