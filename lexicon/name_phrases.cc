#include "lexicon/name_phrases.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "lexicon/internal/loanword_rows.h"

namespace romify::lexicon {
namespace {

using enum LoanwordKind;

// Names of two words or more that Japanese writes in katakana as one word,
// or with a middle dot between its words as media write it: places, people
// and brands. Written by the romify developers, each row checked by hand;
// sorted by spelling, in lower case with one space between words. The
// reasons are read at compile time only, and so stay out of the program.
// clang-format off
constexpr internal::LoanwordRow kRows[] = {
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
    {"buenos aires",           "ブエノスアイレス",             kPlace,  ""},
    {"burger king",            "バーガーキング",               kBrand,  ""},
    {"burkina faso",           "ブルキナファソ",               kPlace,  ""},
    {"cape town",              "ケープタウン",                 kPlace,  ""},
    {"cape verde",             "カーボベルデ",                 kPlace,  "Portuguese Cabo Verde"},
    {"costa rica",             "コスタリカ",                   kPlace,  ""},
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
    {"hong kong",              "ホンコン",                     kPlace,  ""},
    {"hugo boss",              "ヒューゴ・ボス",               kBrand,  ""},
    {"ivory coast",            "コートジボワール",             kPlace,  "French Côte d'Ivoire, the name Japan uses"},
    {"kansas city",            "カンザスシティー",             kPlace,  ""},
    {"kuala lumpur",           "クアラルンプール",             kPlace,  ""},
    {"land rover",             "ランドローバー",               kBrand,  ""},
    {"las vegas",              "ラスベガス",                   kPlace,  ""},
    {"leonardo da vinci",      "レオナルド・ダ・ビンチ",       kPerson, ""},
    {"los angeles",            "ロサンゼルス",                 kPlace,  ""},
    {"manchester united",      "マンチェスター・ユナイテッド", kBrand,  ""},
    {"marilyn monroe",         "マリリン・モンロー",           kPerson, ""},
    {"mark zuckerberg",        "マーク・ザッカーバーグ",       kPerson, ""},
    {"mexico city",            "メキシコシティー",             kPlace,  ""},
    {"mont blanc",             "モンブラン",                   kPlace,  ""},
    {"monte carlo",            "モンテカルロ",                 kPlace,  ""},
    {"morgan stanley",         "モルガン・スタンレー",         kBrand,  ""},
    {"new delhi",              "ニューデリー",                 kPlace,  ""},
    {"new orleans",            "ニューオーリンズ",             kPlace,  ""},
    {"new york",               "ニューヨーク",                 kPlace,  ""},
    {"new zealand",            "ニュージーランド",             kPlace,  ""},
    {"nintendo switch",        "ニンテンドースイッチ",         kBrand,  ""},
    {"notre dame",             "ノートルダム",                 kPlace,  "French Notre-Dame"},
    {"palo alto",              "パロアルト",                   kPlace,  ""},
    {"pizza hut",              "ピザハット",                   kBrand,  ""},
    {"puerto rico",            "プエルトリコ",                 kPlace,  ""},
    {"real madrid",            "レアル・マドリード",           kBrand,  ""},
    {"red sox",                "レッドソックス",               kBrand,  ""},
    {"rio de janeiro",         "リオデジャネイロ",             kPlace,  ""},
    {"salt lake city",         "ソルトレークシティー",         kPlace,  ""},
    {"san diego",              "サンディエゴ",                 kPlace,  ""},
    {"san francisco",          "サンフランシスコ",             kPlace,  ""},
    {"san jose",               "サンノゼ",                     kPlace,  "Spanish San José"},
    {"san marino",             "サンマリノ",                   kPlace,  ""},
    {"santa monica",           "サンタモニカ",                 kPlace,  ""},
    {"sao paulo",              "サンパウロ",                   kPlace,  ""},
    {"saudi arabia",           "サウジアラビア",               kPlace,  ""},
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

// The rows as the reading looks them up: without their reasons.
constexpr auto kPhrases = internal::without_reasons(kRows);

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

// The first row not before `words`.
const Loanword* first_from(std::string_view words) {
  return std::lower_bound(
      kPhrases.data(), kPhrases.data() + kPhrases.size(), words,
      [](const Loanword& entry, std::string_view w) { return before(entry.spelling, w); });
}

// Whether the spelling, in lower case, starts with the words, in any case.
bool starts_with(std::string_view spelling, std::string_view words) {
  if (spelling.size() < words.size()) return false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (spelling[i] != to_lower(words[i])) return false;
  }
  return true;
}

}  // namespace

const Loanword* find_name_phrase(std::string_view words) {
  const Loanword* at = first_from(words);
  if (at == kPhrases.data() + kPhrases.size() || at->spelling.size() != words.size())
    return nullptr;
  return starts_with(at->spelling, words) ? at : nullptr;
}

bool starts_name_phrase(std::string_view words) {
  // Past a row that is `words` themselves, a space sorts before any other
  // byte after them: the next row is the first that they and a space start.
  const Loanword* at = first_from(words);
  const Loanword* end = kPhrases.data() + kPhrases.size();
  if (at != end && at->spelling.size() == words.size() && starts_with(at->spelling, words)) {
    ++at;
  }
  return at != end && at->spelling.size() > words.size() && starts_with(at->spelling, words) &&
         at->spelling[words.size()] == ' ';
}

std::span<const Loanword> name_phrases() { return kPhrases; }

}  // namespace romify::lexicon
