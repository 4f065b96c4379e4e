#include "reading/loanword_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace romify::reading {
namespace {

// Established loanwords whose usual katakana the conventions of
// pronunciation_to_katakana() would not give: old borrowings through Dutch,
// German or Portuguese (コーヒー, エネルギー, ボタン), shortened forms (テレビ,
// デジタル), names of places as Japanese knows them (ドイツ, オランダ), and
// spellings that Japanese reads by their letters (アイフォーン). Written by the
// romify developers, each entry checked by hand; sorted by spelling, in
// lower case, as find_loanword() searches it.
// clang-format off
constexpr Loanword kLoanwords[] = {
    {"allergy",      "アレルギー"},
    {"america",      "アメリカ"},
    {"android",      "アンドロイド"},
    {"anime",        "アニメ"},
    {"apartment",    "アパート"},
    {"app",          "アプリ"},
    {"argentina",    "アルゼンチン"},
    {"asia",         "アジア"},
    {"athens",       "アテネ"},
    {"australia",    "オーストラリア"},
    {"austria",      "オーストリア"},
    {"bach",         "バッハ"},
    {"bath",         "バス"},
    {"battery",      "バッテリー"},
    {"beer",         "ビール"},
    {"beethoven",    "ベートーベン"},
    {"belgium",      "ベルギー"},
    {"biscuit",      "ビスケット"},
    {"boy",          "ボーイ"},
    {"brake",        "ブレーキ"},
    {"bread",        "ブレッド"},
    {"building",     "ビル"},
    {"business",     "ビジネス"},
    {"butter",       "バター"},
    {"button",       "ボタン"},
    {"cabbage",      "キャベツ"},
    {"cafe",         "カフェ"},
    {"cake",         "ケーキ"},
    {"calendar",     "カレンダー"},
    {"cents",        "セント"},
    {"chocolate",    "チョコレート"},
    {"chopin",       "ショパン"},
    {"christ",       "キリスト"},
    {"cocktail",     "カクテル"},
    {"coffee",       "コーヒー"},
    {"cola",         "コーラ"},
    {"cook",         "コック"},
    {"crepe",        "クレープ"},
    {"curry",        "カレー"},
    {"curtain",      "カーテン"},
    {"department",   "デパート"},
    {"design",       "デザイン"},
    {"dessert",      "デザート"},
    {"digital",      "デジタル"},
    {"dollar",       "ドル"},
    {"dollars",      "ドル"},
    {"donut",        "ドーナツ"},
    {"doughnut",     "ドーナツ"},
    {"ebay",         "イーベイ"},
    {"einstein",     "アインシュタイン"},
    {"elevator",     "エレベーター"},
    {"email",        "イーメール"},
    {"energy",       "エネルギー"},
    {"euro",         "ユーロ"},
    {"europe",       "ヨーロッパ"},
    {"euros",        "ユーロ"},
    {"facebook",     "フェイスブック"},
    {"four",         "フォー"},
    {"gas",          "ガス"},
    {"gasoline",     "ガソリン"},
    {"gelatin",      "ゼラチン"},
    {"geneva",       "ジュネーブ"},
    {"germany",      "ドイツ"},
    {"glove",        "グローブ"},
    {"google",       "グーグル"},
    {"greece",       "ギリシャ"},
    {"handkerchief", "ハンカチ"},
    {"hawaii",       "ハワイ"},
    {"hello",        "ハロー"},
    {"hockey",       "ホッケー"},
    {"holland",      "オランダ"},
    {"india",        "インド"},
    {"ipad",         "アイパッド"},
    {"iphone",       "アイフォーン"},
    {"ipod",         "アイポッド"},
    {"iron",         "アイロン"},
    {"italy",        "イタリア"},
    {"jelly",        "ゼリー"},
    {"jesus",        "イエス"},
    {"karaoke",      "カラオケ"},
    {"ketchup",      "ケチャップ"},
    {"kyoto",        "キョウト"},
    {"label",        "ラベル"},
    {"lisbon",       "リスボン"},
    {"liter",        "リットル"},
    {"london",       "ロンドン"},
    {"machine",      "マシン"},
    {"mail",         "メール"},
    {"margarine",    "マーガリン"},
    {"mayonnaise",   "マヨネーズ"},
    {"mcdonald",     "マクドナルド"},
    {"mcdonald's",   "マクドナルド"},
    {"meter",        "メートル"},
    {"mexico",       "メキシコ"},
    {"michael",      "マイケル"},
    {"moscow",       "モスクワ"},
    {"mozart",       "モーツァルト"},
    {"munich",       "ミュンヘン"},
    {"netherlands",  "オランダ"},
    {"news",         "ニュース"},
    {"oboe",         "オーボエ"},
    {"onion",        "オニオン"},
    {"orange",       "オレンジ"},
    {"osaka",        "オオサカ"},
    {"ounce",        "オンス"},
    {"oven",         "オーブン"},
    {"paris",        "パリ"},
    {"phone",        "フォン"},
    {"pizza",        "ピザ"},
    {"portugal",     "ポルトガル"},
    {"potato",       "ポテト"},
    {"pound",        "ポンド"},
    {"pounds",       "ポンド"},
    {"prague",       "プラハ"},
    {"pudding",      "プリン"},
    {"pump",         "ポンプ"},
    {"radio",        "ラジオ"},
    {"rail",         "レール"},
    {"receipt",      "レシート"},
    {"restaurant",   "レストラン"},
    {"rome",         "ローマ"},
    {"russia",       "ロシア"},
    {"salad",        "サラダ"},
    {"sale",         "セール"},
    {"sandwich",     "サンドイッチ"},
    {"sausage",      "ソーセージ"},
    {"shakespeare",  "シェークスピア"},
    {"shirt",        "シャツ"},
    {"soccer",       "サッカー"},
    {"spaghetti",    "スパゲッティ"},
    {"sponge",       "スポンジ"},
    {"sports",       "スポーツ"},
    {"steak",        "ステーキ"},
    {"studio",       "スタジオ"},
    {"sushi",        "スシ"},
    {"sweater",      "セーター"},
    {"switzerland",  "スイス"},
    {"syrup",        "シロップ"},
    {"taxi",         "タクシー"},
    {"team",         "チーム"},
    {"television",   "テレビ"},
    {"thailand",     "タイ"},
    {"the",          "ザ"},
    {"theme",        "テーマ"},
    {"ticket",       "チケット"},
    {"tire",         "タイヤ"},
    {"toilet",       "トイレ"},
    {"tokyo",        "トウキョウ"},
    {"tomato",       "トマト"},
    {"towel",        "タオル"},
    {"tsunami",      "ツナミ"},
    {"tuna",         "ツナ"},
    {"tuxedo",       "タキシード"},
    {"twitter",      "ツイッター"},
    {"ukulele",      "ウクレレ"},
    {"vienna",       "ウィーン"},
    {"vinyl",        "ビニール"},
    {"virus",        "ウイルス"},
    {"vitamin",      "ビタミン"},
    {"vodka",        "ウォッカ"},
    {"volleyball",   "バレーボール"},
    {"whiskey",      "ウイスキー"},
    {"whisky",       "ウイスキー"},
    {"wi-fi",        "ワイファイ"},
    {"wifi",         "ワイファイ"},
    {"yacht",        "ヨット"},
    {"yen",          "エン"},
    {"yogurt",       "ヨーグルト"},
    {"youtube",      "ユーチューブ"},
    {"zero",         "ゼロ"},
};
// clang-format on

constexpr bool sorted_and_lower_case() {
  for (std::size_t i = 0; i < std::size(kLoanwords); ++i) {
    for (char c : kLoanwords[i].spelling) {
      if (c >= 'A' && c <= 'Z') return false;
    }
    if (i > 0 && !(kLoanwords[i - 1].spelling < kLoanwords[i].spelling)) return false;
  }
  return true;
}
static_assert(sorted_and_lower_case(), "the table is searched by halves");

constexpr std::size_t kLongest = 32;  // no longer word is looked up

// The letter index of a's to z's, or 26 for any other byte.
constexpr std::size_t letter_index(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::size_t>(c - 'a') : 26;
}

// Which spellings the table holds, by their length, first and last byte:
// bit `last` of kShapes[length][first]. A word whose bit is clear is none of
// them, so most words are told so before the search, and the search gives
// what it would have given.
using Shapes = std::array<std::array<std::uint32_t, 27>, kLongest + 1>;
constexpr Shapes kShapes = [] {
  Shapes shapes{};
  for (const Loanword& entry : kLoanwords) {
    const std::string_view s = entry.spelling;
    if (s.empty() || s.size() > kLongest) continue;
    shapes[s.size()][letter_index(s.front())] |= std::uint32_t{1} << letter_index(s.back());
  }
  return shapes;
}();

constexpr char to_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether the table may hold `word`, read as lower case, by its shape.
bool may_be_loanword(std::string_view word) {
  if (word.empty() || word.size() > kLongest) return false;
  const std::uint32_t lasts = kShapes[word.size()][letter_index(to_lower(word.front()))];
  return (lasts >> letter_index(to_lower(word.back())) & 1) != 0;
}

}  // namespace

std::string_view find_loanword(std::string_view word) {
  if (!may_be_loanword(word)) return {};
  std::array<char, kLongest> lower;
  for (std::size_t i = 0; i < word.size(); ++i) lower[i] = to_lower(word[i]);
  const std::string_view key(lower.data(), word.size());
  const Loanword* end = std::end(kLoanwords);
  const Loanword* found = std::lower_bound(
      std::begin(kLoanwords), end, key,
      [](const Loanword& entry, std::string_view k) { return entry.spelling < k; });
  if (found == end || found->spelling != key) return {};
  return found->katakana;
}

std::size_t loanword_table_size() { return std::size(kLoanwords); }

}  // namespace romify::reading
