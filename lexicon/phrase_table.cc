#include "lexicon/phrase_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace romify::lexicon {
namespace {

using enum LoanwordKind;

// Names of two words or more that Japanese writes in katakana as one word,
// or with a middle dot between its words as media write it: places, people
// and brands. Written by the romify developers, each row checked by hand;
// sorted by spelling, in lower case with one space between words.
// clang-format off
constexpr Loanword kPhrases[] = {
    // spelling, katakana, kind, reason
    {"abu dhabi",              "アブダビ",                     kPlace,  ""},
    {"addis ababa",            "アディスアベバ",               kPlace,  ""},
    {"air france",             "エールフランス",               kBrand,  ""},
    {"alfa romeo",             "アルファロメオ",               kBrand,  ""},
    {"apple watch",            "アップルウォッチ",             kBrand,  ""},
    {"aston martin",           "アストンマーチン",             kBrand,  ""},
    {"beverly hills",          "ビバリーヒルズ",               kPlace,  ""},
    {"bosnia and herzegovina", "ボスニア・ヘルツェゴビナ",     kPlace,  ""},
    {"british airways",        "ブリティッシュ・エアウェイズ", kBrand,  ""},
    {"burger king",            "バーガーキング",               kBrand,  ""},
    {"burkina faso",           "ブルキナファソ",               kPlace,  ""},
    {"cape town",              "ケープタウン",                 kPlace,  ""},
    {"cape verde",             "カーボベルデ",                 kPlace,  "Portuguese Cabo Verde"},
    {"dar es salaam",          "ダルエスサラーム",             kPlace,  ""},
    {"death valley",           "デスバレー",                   kPlace,  ""},
    {"donald trump",           "ドナルド・トランプ",           kPerson, ""},
    {"elon musk",              "イーロン・マスク",             kPerson, ""},
    {"elvis presley",          "エルビス・プレスリー",         kPerson, ""},
    {"general electric",       "ゼネラル・エレクトリック",     kBrand,  ""},
    {"golden gate",            "ゴールデンゲート",             kPlace,  ""},
    {"google maps",            "グーグルマップ",               kBrand,  ""},
    {"grand canyon",           "グランドキャニオン",           kPlace,  ""},
    {"great britain",          "グレートブリテン",             kPlace,  ""},
    {"ho chi minh",            "ホーチミン",                   kPlace,  ""},
    {"hugo boss",              "ヒューゴ・ボス",               kBrand,  ""},
    {"ivory coast",            "コートジボワール",             kPlace,  "French Côte d'Ivoire, the name Japan uses"},
    {"kansas city",            "カンザスシティー",             kPlace,  ""},
    {"kuala lumpur",           "クアラルンプール",             kPlace,  ""},
    {"land rover",             "ランドローバー",               kBrand,  ""},
    {"las vegas",              "ラスベガス",                   kPlace,  ""},
    {"leonardo da vinci",      "レオナルド・ダ・ビンチ",       kPerson, ""},
    {"manchester united",      "マンチェスター・ユナイテッド", kBrand,  ""},
    {"marilyn monroe",         "マリリン・モンロー",           kPerson, ""},
    {"mark zuckerberg",        "マーク・ザッカーバーグ",       kPerson, ""},
    {"mexico city",            "メキシコシティー",             kPlace,  ""},
    {"mont blanc",             "モンブラン",                   kPlace,  ""},
    {"monte carlo",            "モンテカルロ",                 kPlace,  ""},
    {"morgan stanley",         "モルガン・スタンレー",         kBrand,  ""},
    {"new orleans",            "ニューオーリンズ",             kPlace,  ""},
    {"new zealand",            "ニュージーランド",             kPlace,  ""},
    {"nintendo switch",        "ニンテンドースイッチ",         kBrand,  ""},
    {"notre dame",             "ノートルダム",                 kPlace,  "French Notre-Dame"},
    {"palo alto",              "パロアルト",                   kPlace,  ""},
    {"pizza hut",              "ピザハット",                   kBrand,  ""},
    {"real madrid",            "レアル・マドリード",           kBrand,  ""},
    {"red sox",                "レッドソックス",               kBrand,  ""},
    {"salt lake city",         "ソルトレークシティー",         kPlace,  ""},
    {"san francisco",          "サンフランシスコ",             kPlace,  ""},
    {"san jose",               "サンノゼ",                     kPlace,  "Spanish San José"},
    {"san marino",             "サンマリノ",                   kPlace,  ""},
    {"santa monica",           "サンタモニカ",                 kPlace,  ""},
    {"sao paulo",              "サンパウロ",                   kPlace,  ""},
    {"south carolina",         "サウスカロライナ",             kPlace,  ""},
    {"sri lanka",              "スリランカ",                   kPlace,  ""},
    {"star wars",              "スター・ウォーズ",             kBrand,  ""},
    {"steve jobs",             "スティーブ・ジョブズ",         kPerson, ""},
    {"taco bell",              "タコベル",                     kBrand,  ""},
    {"tel aviv",               "テルアビブ",                   kPlace,  ""},
    {"times square",           "タイムズスクエア",             kPlace,  ""},
    {"trinidad and tobago",    "トリニダード・トバゴ",         kPlace,  ""},
    {"universal studios",      "ユニバーサル・スタジオ",       kBrand,  ""},
    {"winston churchill",      "ウィンストン・チャーチル",     kPerson, ""},
};
// clang-format on

constexpr char to_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether the spelling s, in lower case, comes before the words w, in any
// case.
constexpr bool before(std::string_view s, std::string_view w) {
  const std::size_t n = std::min(s.size(), w.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (s[i] != to_lower(w[i])) return s[i] < to_lower(w[i]);
  }
  return s.size() < w.size();
}

// Words in lower case with one space between each two, no space at either
// end.
constexpr bool well_spaced(std::string_view s) {
  if (s.empty() || s.front() == ' ' || s.back() == ' ' || s.find("  ") != s.npos) return false;
  return std::none_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

constexpr bool sorted_and_well_spaced() {
  for (std::size_t i = 0; i < std::size(kPhrases); ++i) {
    if (!well_spaced(kPhrases[i].spelling) ||
        kPhrases[i].spelling.find(' ') == std::string_view::npos) {
      return false;
    }
    if (i > 0 && !before(kPhrases[i - 1].spelling, kPhrases[i].spelling)) return false;
  }
  return true;
}
static_assert(sorted_and_well_spaced(), "two words or more a row, in lower case, in order");

}  // namespace

const Loanword* find_phrase(std::string_view words) {
  const Loanword* at = std::lower_bound(
      std::begin(kPhrases), std::end(kPhrases), words,
      [](const Loanword& entry, std::string_view w) { return before(entry.spelling, w); });
  if (at == std::end(kPhrases) || at->spelling.size() != words.size()) return nullptr;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (at->spelling[i] != to_lower(words[i])) return nullptr;
  }
  return at;
}

std::span<const Loanword> phrase_table() { return kPhrases; }

}  // namespace romify::lexicon
