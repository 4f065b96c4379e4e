#ifndef ROMIFY_KANA_HEPBURN_H_
#define ROMIFY_KANA_HEPBURN_H_

#include <string>
#include <string_view>

namespace romify::kana {

// How a long vowel, a vowel and the long mark ー after it, is written:
// kMacron ā ī ū ē ō, kCaret â î û ê ô, kDoubled aa ii uu ee oo. kDoubled
// writes ō as "oo", not "ou": the kana spell ボール (ball) and ボウル (bowl)
// apart, and so does "booru" and "bouru".
enum class LongVowelStyle { kMacron, kCaret, kDoubled };

// The name of a style as an option gives it: "macron", "caret", "doubled".
std::string_view long_vowel_style_name(LongVowelStyle style);

// The style of such a name; false, with `style` unchanged, for any other.
bool parse_long_vowel_style(std::string_view name, LongVowelStyle& style);

// The modified Hepburn romaji of katakana (and hiragana), lower case:
// "コンピューター" gives "konpyūtā" (kMacron), "konpyûtâ" (kCaret),
// "konpyuutaa" (kDoubled). Everything else passes through unchanged, but the
// Japanese punctuation 、。！？：；「」 becomes , . ! ? : ; " ", and the
// middle dot ・ between the words of a name, like the ideographic space,
// becomes a space: "ジョン・スミス" gives "jon sumisu".
//
// The whole katakana chart, hiragana read as the same kana:
// - the gojūon, voiced and half-voiced; ヂ ji, ヅ zu, ヲ o, ヰ i, ヱ e, ヴ vu,
//   ヷ va, ヸ vi, ヹ ve, ヺ vo;
// - the contracted sounds: キャ kya, シャ sha, チャ cha, ジャ ja, ヂャ ja, ...;
// - the extended kana of loanwords: ティ ti, ディ di, トゥ tu, ドゥ du,
//   テュ tyu, デュ dyu, ファ fa, フィ fi, フェ fe, フォ fo, フュ fyu, ヴァ va,
//   ヴィ vi, ヴェ ve, ヴォ vo, ヴュ vyu, ウィ wi, ウェ we, ウォ wo, シェ she,
//   チェ che, ジェ je, イェ ye, ツァ tsa, ツィ tsi, ツェ tse, ツォ tso,
//   クァ kwa, グァ gwa, スィ si, ズィ zi, and the rest of their rows;
// - a small kana that makes no syllable with the kana before it is its own
//   sound: ァ a, ャ ya, ヮ wa, ヵ ka, ヶ ke.
// The marks:
// - ッ doubles the consonant of the syllable after it: ッカ kka, ッシ ssh,
//   ッツ tts, and ッチ tch. A run of ッ doubles it once. Where no consonant
//   follows (a vowel, ン, ー, anything but kana, the end) ッ is "t": "アッ"
//   gives "at".
// - ン is n, and n' before a vowel or y: "キンエン" gives "kin'en" and
//   "ホンヤク" "hon'yaku". It stays n before b, m and p: "シンブン" shinbun.
// - ー lengthens the vowel just before it. Where there is none, or it is
//   long already (at the start, after ン or ッ, after anything but kana, a
//   second ー), it is "-": "ンー" gives "n-", "コーー" "kō-".
// Only ー makes a long vowel. A vowel kana is written as itself, also after
// a vowel that it would lengthen in a Japanese word: "トウキョウ" gives
// "toukyou" and "ボウル" "bouru". Loanwords write ウ after o for a sound
// of its own (ボウル is not ボール), and whether おう in a Japanese word is
// a long ō (とうきょう) or o and u (おもう omou) the kana do not say.
//
// Accepts any string, invalid UTF-8 too, whose bytes pass through; linear
// time. The romaji is never longer than `kana`.
std::string katakana_to_hepburn(std::string_view kana, LongVowelStyle style);

// Where a text of kana may be cut so that the romaji of its two parts, one
// after the other, is the romaji of the whole: after a character whose
// romaji neither its neighbours change nor changes theirs, which is any
// character but a kana of the chart, ッ and ン (so ASCII, a space, a mark,
// ー, kanji). A long text's romaji is made so in pieces, each cut as it
// grows, in linear time.
//
// Scans `kana` from `from`, where a character starts, and returns the end
// of the last such character it finds, or 0 for none; sets `from` to where
// the scan stopped: the end, or a three-byte character that `kana` cuts
// short, so that the next scan of the grown text goes on from there.
//   std::size_t from = 0;
//   last_romaji_break("キャット、ドッグ", from) gives 15, after 、.
std::size_t last_romaji_break(std::string_view kana, std::size_t& from);

}  // namespace romify::kana

#endif  // ROMIFY_KANA_HEPBURN_H_
