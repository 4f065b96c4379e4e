#ifndef ROMIFY_KANA_KANA_CHART_H_
#define ROMIFY_KANA_KANA_CHART_H_

#include <cstdint>
#include <string_view>

namespace romify::kana {

// Which way a row of the chart is read.
enum class Way : std::uint8_t {
  kBoth,      // katakana to romaji (katakana_to_hepburn()) and romaji to
              // katakana (romaji_to_katakana(), the classic reading)
  kToRomaji,  // katakana to romaji only: a kana whose romaji is another's
  kToKana,    // romaji to katakana only: another spelling, or a mark
};

// One syllable of the chart: one kana, or a kana and the small kana after
// it, and its modified Hepburn romaji; for the v rows, the kana of the ba
// row that KatakanaOptions::vu_as_bu writes for the romaji instead.
struct ChartRow {
  std::string_view kana;
  std::string_view romaji;
  Way way = Way::kBoth;
  std::string_view ba_row = {};
};

inline constexpr Way kToRomaji = Way::kToRomaji;
inline constexpr Way kToKana = Way::kToKana;

// The katakana chart, one line for each of its rows. Read from katakana,
// each row's kana is found whole (a kana with a small kana after it before
// the kana alone); read from romaji, the longest romaji that stands at a
// place. ッ and ー are marks that depend on their neighbours, read apart
// from katakana, and so is ン.
// clang-format off
inline constexpr ChartRow kChart[] = {
    // The gojūon.
    {"ア", "a"},   {"イ", "i"},   {"ウ", "u"},   {"エ", "e"},  {"オ", "o"},
    {"カ", "ka"},  {"キ", "ki"},  {"ク", "ku"},  {"ケ", "ke"}, {"コ", "ko"},
    {"サ", "sa"},  {"シ", "shi"}, {"ス", "su"},  {"セ", "se"}, {"ソ", "so"},
    {"タ", "ta"},  {"チ", "chi"}, {"ツ", "tsu"}, {"テ", "te"}, {"ト", "to"},
    {"ナ", "na"},  {"ニ", "ni"},  {"ヌ", "nu"},  {"ネ", "ne"}, {"ノ", "no"},
    {"ハ", "ha"},  {"ヒ", "hi"},  {"フ", "fu"},  {"ヘ", "he"}, {"ホ", "ho"},
    {"マ", "ma"},  {"ミ", "mi"},  {"ム", "mu"},  {"メ", "me"}, {"モ", "mo"},
    {"ヤ", "ya"},                 {"ユ", "yu"},                {"ヨ", "yo"},
    {"ラ", "ra"},  {"リ", "ri"},  {"ル", "ru"},  {"レ", "re"}, {"ロ", "ro"},
    {"ワ", "wa"},  {"ヰ", "i", kToRomaji},       {"ヱ", "e", kToRomaji},  {"ヲ", "o", kToRomaji},
    // The moraic nasal: n, and m where it starts no syllable, as before b, m
    // and p.
    {"ン", "n", kToKana},  {"ン", "m", kToKana},
    // Voiced and half-voiced.
    {"ガ", "ga"},  {"ギ", "gi"},  {"グ", "gu"},  {"ゲ", "ge"}, {"ゴ", "go"},
    {"ザ", "za"},  {"ジ", "ji"},  {"ズ", "zu"},  {"ゼ", "ze"}, {"ゾ", "zo"},
    {"ダ", "da"},  {"ヂ", "ji", kToRomaji},      {"ヅ", "zu", kToRomaji},  {"デ", "de"}, {"ド", "do"},
    {"バ", "ba"},  {"ビ", "bi"},  {"ブ", "bu"},  {"ベ", "be"}, {"ボ", "bo"},
    {"パ", "pa"},  {"ピ", "pi"},  {"プ", "pu"},  {"ペ", "pe"}, {"ポ", "po"},
    {"ヷ", "va", kToRomaji},  {"ヸ", "vi", kToRomaji},  {"ヴ", "vu", Way::kBoth, "ブ"},
    {"ヹ", "ve", kToRomaji},  {"ヺ", "vo", kToRomaji},
    // Small kana on their own.
    {"ァ", "a", kToRomaji},   {"ィ", "i", kToRomaji},   {"ゥ", "u", kToRomaji},
    {"ェ", "e", kToRomaji},   {"ォ", "o", kToRomaji},
    {"ャ", "ya", kToRomaji},  {"ュ", "yu", kToRomaji},  {"ョ", "yo", kToRomaji},
    {"ヮ", "wa", kToRomaji},  {"ヵ", "ka", kToRomaji},  {"ヶ", "ke", kToRomaji},
    // Contracted sounds.
    {"キャ", "kya"},  {"キュ", "kyu"},  {"キョ", "kyo"},  {"キェ", "kye", kToRomaji},
    {"ギャ", "gya"},  {"ギュ", "gyu"},  {"ギョ", "gyo"},  {"ギェ", "gye", kToRomaji},
    {"シャ", "sha"},  {"シュ", "shu"},  {"ショ", "sho"},  {"シェ", "she"},
    {"ジャ", "ja"},   {"ジュ", "ju"},   {"ジョ", "jo"},   {"ジェ", "je"},
    {"チャ", "cha"},  {"チュ", "chu"},  {"チョ", "cho"},  {"チェ", "che"},
    {"ヂャ", "ja", kToRomaji},  {"ヂュ", "ju", kToRomaji},  {"ヂョ", "jo", kToRomaji},
    {"ニャ", "nya"},  {"ニュ", "nyu"},  {"ニョ", "nyo"},  {"ニェ", "nye", kToRomaji},
    {"ヒャ", "hya"},  {"ヒュ", "hyu"},  {"ヒョ", "hyo"},  {"ヒェ", "hye", kToRomaji},
    {"ビャ", "bya"},  {"ビュ", "byu"},  {"ビョ", "byo"},  {"ビェ", "bye", kToRomaji},
    {"ピャ", "pya"},  {"ピュ", "pyu"},  {"ピョ", "pyo"},  {"ピェ", "pye", kToRomaji},
    {"ミャ", "mya"},  {"ミュ", "myu"},  {"ミョ", "myo"},  {"ミェ", "mye", kToRomaji},
    {"リャ", "rya"},  {"リュ", "ryu"},  {"リョ", "ryo"},  {"リェ", "rye", kToRomaji},
    // The extended kana of loanwords.
    {"イェ", "ye"},
    {"ウァ", "wa", kToRomaji},  {"ウィ", "wi"},  {"ウェ", "we"},  {"ウォ", "wo"},
    {"ヴァ", "va", Way::kBoth, "バ"},    {"ヴィ", "vi", Way::kBoth, "ビ"},
    {"ヴェ", "ve", Way::kBoth, "ベ"},    {"ヴォ", "vo", Way::kBoth, "ボ"},
    {"ヴャ", "vya", Way::kBoth, "ビャ"}, {"ヴュ", "vyu", Way::kBoth, "ビュ"},
    {"ヴョ", "vyo", Way::kBoth, "ビョ"},
    {"クァ", "kwa", kToRomaji},  {"クィ", "kwi", kToRomaji},  {"クェ", "kwe", kToRomaji},
    {"クォ", "kwo", kToRomaji},  {"クヮ", "kwa", kToRomaji},
    {"グァ", "gwa", kToRomaji},  {"グィ", "gwi", kToRomaji},  {"グェ", "gwe", kToRomaji},
    {"グォ", "gwo", kToRomaji},  {"グヮ", "gwa", kToRomaji},
    {"スィ", "si", kToRomaji},   {"ズィ", "zi", kToRomaji},
    {"ツァ", "tsa"},  {"ツィ", "tsi"},  {"ツュ", "tsyu", kToRomaji},  {"ツェ", "tse"},  {"ツォ", "tso"},
    {"ティ", "ti"},   {"トゥ", "tu"},   {"テュ", "tyu", kToRomaji},
    {"ディ", "di"},   {"ドゥ", "du"},   {"デュ", "dyu"},
    {"ファ", "fa"},   {"フィ", "fi"},   {"フェ", "fe"},   {"フォ", "fo"},
    {"フャ", "fya"},  {"フュ", "fyu"},  {"フョ", "fyo"},
    {"ホゥ", "hu", kToRomaji},
    // Other spellings of the same sounds, read from romaji: Kunrei-style,
    // and the y of a contracted sound after sh, ch, j and ts. tyu is read
    // like the rest of its row (アマチュア), dyu is the デュ above.
    {"シ", "si", kToKana},     {"ジ", "zi", kToKana},     {"フ", "hu", kToKana},
    {"シャ", "sya", kToKana},  {"シュ", "syu", kToKana},  {"ショ", "syo", kToKana},
    {"シャ", "shya", kToKana}, {"シュ", "shyu", kToKana}, {"ショ", "shyo", kToKana},
    {"ジャ", "zya", kToKana},  {"ジュ", "zyu", kToKana},  {"ジョ", "zyo", kToKana},
    {"ジャ", "jya", kToKana},  {"ジュ", "jyu", kToKana},  {"ジョ", "jyo", kToKana},
    {"チャ", "tya", kToKana},  {"チュ", "tyu", kToKana},  {"チョ", "tyo", kToKana},
    {"チャ", "chya", kToKana}, {"チュ", "chyu", kToKana}, {"チョ", "chyo", kToKana},
    {"チャ", "tsya", kToKana}, {"チュ", "tsyu", kToKana}, {"チョ", "tsyo", kToKana},
    {"ジャ", "dya", kToKana},                             {"ジョ", "dyo", kToKana},
    // The long mark, as the romaji of the classic reading writes it.
    {"ー", "^", kToKana},
};
// clang-format on

// Whether a row is read from katakana, and from romaji.
constexpr bool read_to_romaji(const ChartRow& row) { return row.way != Way::kToKana; }
constexpr bool read_to_kana(const ChartRow& row) { return row.way != Way::kToRomaji; }

}  // namespace romify::kana

#endif  // ROMIFY_KANA_KANA_CHART_H_
