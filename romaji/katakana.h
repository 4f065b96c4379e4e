#ifndef ROMIFY_ROMAJI_KATAKANA_H_
#define ROMIFY_ROMAJI_KATAKANA_H_

#include <string>
#include <string_view>

namespace romify {

struct KatakanaOptions {
  bool vu_as_bu = false;  // write the ba row (バ ビ ブ ベ ボ) for v, not ヴ
};

// The katakana of a romaji string, UTF-8: "konpyu^ta^" gives "コンピューター"
// and "kyatto dogu" gives "キャット ドグ". It reads every string that
// syllables_to_romaji() writes for English, in one pass from left to right,
// taking at each place the longest syllable of a kana chart that stands
// there. The spellings follow the usual practice for loanwords:
// - "^" is the long mark ー;
// - a doubled consonant (kk, tt, ss, tts, ssh, ...), the t of tch and the h
//   of hf give ッ before their syllable, a run of three or more one ッ
//   (but not at the start of a word, below);
// - inside a word, n before a consonant or at the end is ン, n before a
//   vowel or y starts the na or nya row; nn before a vowel is ン and the na
//   row, nn anywhere else a single ン; m that starts no syllable (as in "mm"
//   or "mn") is ン too, so that "amma" gives アンマ as in ハンマー;
// - ti di du tu dyu fa fi fe fo va vi vu ve vo vyu tsa tsi tse tso she che
//   je give the extended kana ティ ディ ドゥ トゥ デュ ファ フィ フェ フォ
//   ヴァ ヴィ ヴ ヴェ ヴォ ヴュ ツァ ツィ ツェ ツォ シェ チェ ジェ;
// - the Kunrei-style spellings si zi hu sya syu syo zya zyu zyo jya jyu jyo
//   shya shyu shyo chya chyu chyo tya tyu tyo dya dyo give their usual kana
//   (シ ジ フ シャ ... ジャ ... チャ ... ジャ ジョ);
// - no word starts with a small kana or with ン, a word being a run of the
//   bytes a to z and ^, which starts the string or follows any other byte:
//   a doubling at the start of a word gives its syllable alone, "bbukku"
//   ブック and "tchiru" チル; a run of n and m there before the na or ma
//   row gives that row alone, "mmmu" ム and "nna" ナ, and a run that would
//   be ン to its end gives the nu of its last letter, or the mu for m: "n"
//   ヌ, "nkke^n" ヌッケーン, "nbbu" ヌッブ, "mm" ム.
// Two choices: tyu is チュ, not テュ, as loanwords write it (アマチュア), and
// like the rest of its row (tya チャ, tyo チョ); dyu stays デュ (デュース).
// v is ヴ and its row by default, or the ba row with `options.vu_as_bu`.
//
// Every other byte passes through unchanged and in order: spaces,
// punctuation, digits, capitals, bytes from 0x80, and a letter that starts
// no syllable of the chart, such as the x of "xa" or a consonant with no
// vowel after it (both k of a final "kk", which the assembly never leaves
// bare). None of these bytes is dropped. Accepts any string; linear time.
std::string romaji_to_katakana(std::string_view romaji, KatakanaOptions options = {});

}  // namespace romify

#endif  // ROMIFY_ROMAJI_KATAKANA_H_
