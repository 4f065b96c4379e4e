/*
 * Answers whether an English word has a fixed katakana form, from a constant table searched by
 * halves. A word first meets a bitmap of the entries' lengths and end letters, built from the same
 * table at compile time, and a clear bit ends the lookup at once. A word that passes is copied in
 * lower case to a stack buffer and searched for exactly. Bitmap, buffer and check share one length
 * limit, so the check has to come before the copy. A static assertion keeps the table in the order
 * and case the search needs.
 */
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
    {"acetone",      "アセトン"},
    {"alcohol",      "アルコール"},
    {"allergy",      "アレルギー"},
    {"aluminium",    "アルミニウム"},
    {"aluminum",     "アルミニウム"},
    {"america",      "アメリカ"},
    {"ampere",       "アンペア"},
    {"android",      "アンドロイド"},
    {"anime",        "アニメ"},
    {"apartment",    "アパート"},
    {"app",          "アプリ"},
    {"april",        "エイプリル"},
    {"argentina",    "アルゼンチン"},
    {"argon",        "アルゴン"},
    {"asia",         "アジア"},
    {"athens",       "アテネ"},
    {"australia",    "オーストラリア"},
    {"austria",      "オーストリア"},
    {"bach",         "バッハ"},
    {"barium",       "バリウム"},
    {"bath",         "バス"},
    {"battery",      "バッテリー"},
    {"beer",         "ビール"},
    {"beethoven",    "ベートーベン"},
    {"belgium",      "ベルギー"},
    {"benzene",      "ベンゼン"},
    {"beryllium",    "ベリリウム"},
    {"biscuit",      "ビスケット"},
    {"boy",          "ボーイ"},
    {"brake",        "ブレーキ"},
    {"bread",        "ブレッド"},
    {"building",     "ビル"},
    {"business",     "ビジネス"},
    {"butane",       "ブタン"},
    {"butter",       "バター"},
    {"button",       "ボタン"},
    {"cabbage",      "キャベツ"},
    {"cadmium",      "カドミウム"},
    {"caesium",      "セシウム"},
    {"cafe",         "カフェ"},
    {"caffeine",     "カフェイン"},
    {"cake",         "ケーキ"},
    {"calcium",      "カルシウム"},
    {"calendar",     "カレンダー"},
    {"centimeter",   "センチメートル"},
    {"cents",        "セント"},
    {"cesium",       "セシウム"},
    {"checkin",      "チェックイン"},
    {"chocolate",    "チョコレート"},
    {"chopin",       "ショパン"},
    {"christ",       "キリスト"},
    {"chromium",     "クロム"},
    {"cobalt",       "コバルト"},
    {"cocktail",     "カクテル"},
    {"coffee",       "コーヒー"},
    {"cola",         "コーラ"},
    {"collagen",     "コラーゲン"},
    {"cook",         "コック"},
    {"crepe",        "クレープ"},
    {"curry",        "カレー"},
    {"curtain",      "カーテン"},
    {"december",     "ディセンバー"},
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
    {"ethane",       "エタン"},
    {"ethanol",      "エタノール"},
    {"euro",         "ユーロ"},
    {"europe",       "ヨーロッパ"},
    {"euros",        "ユーロ"},
    {"facebook",     "フェイスブック"},
    {"february",     "フェブラリー"},
    {"four",         "フォー"},
    {"friday",       "フライデー"},
    {"gas",          "ガス"},
    {"gasoline",     "ガソリン"},
    {"gelatin",      "ゼラチン"},
    {"geneva",       "ジュネーブ"},
    {"genome",       "ゲノム"},
    {"germanium",    "ゲルマニウム"},
    {"germany",      "ドイツ"},
    {"glove",        "グローブ"},
    {"glucose",      "グルコース"},
    {"google",       "グーグル"},
    {"greece",       "ギリシャ"},
    {"handkerchief", "ハンカチ"},
    {"hawaii",       "ハワイ"},
    {"helium",       "ヘリウム"},
    {"hello",        "ハロー"},
    {"hertz",        "ヘルツ"},
    {"hockey",       "ホッケー"},
    {"holland",      "オランダ"},
    {"hormone",      "ホルモン"},
    {"india",        "インド"},
    {"insulin",      "インスリン"},
    {"ion",          "イオン"},
    {"ipad",         "アイパッド"},
    {"iphone",       "アイフォーン"},
    {"ipod",         "アイポッド"},
    {"iron",         "アイロン"},
    {"italy",        "イタリア"},
    {"jelly",        "ゼリー"},
    {"jesus",        "イエス"},
    {"july",         "ジュライ"},
    {"karaoke",      "カラオケ"},
    {"ketchup",      "ケチャップ"},
    {"kilometer",    "キロメートル"},
    {"kyoto",        "キョウト"},
    {"label",        "ラベル"},
    {"lisbon",       "リスボン"},
    {"liter",        "リットル"},
    {"lithium",      "リチウム"},
    {"login",        "ログイン"},
    {"logout",       "ログアウト"},
    {"london",       "ロンドン"},
    {"machine",      "マシン"},
    {"magnesium",    "マグネシウム"},
    {"mail",         "メール"},
    {"manganese",    "マンガン"},
    {"margarine",    "マーガリン"},
    {"may",          "メイ"},
    {"mayonnaise",   "マヨネーズ"},
    {"mcdonald",     "マクドナルド"},
    {"mcdonald's",   "マクドナルド"},
    {"meter",        "メートル"},
    {"methane",      "メタン"},
    {"methanol",     "メタノール"},
    {"mexico",       "メキシコ"},
    {"michael",      "マイケル"},
    {"millimeter",   "ミリメートル"},
    {"monday",       "マンデー"},
    {"morphine",     "モルヒネ"},
    {"moscow",       "モスクワ"},
    {"mozart",       "モーツァルト"},
    {"munich",       "ミュンヘン"},
    {"netherlands",  "オランダ"},
    {"news",         "ニュース"},
    {"nicotine",     "ニコチン"},
    {"oboe",         "オーボエ"},
    {"onion",        "オニオン"},
    {"orange",       "オレンジ"},
    {"osaka",        "オオサカ"},
    {"ounce",        "オンス"},
    {"oven",         "オーブン"},
    {"ozone",        "オゾン"},
    {"paris",        "パリ"},
    {"pascal",       "パスカル"},
    {"phone",        "フォン"},
    {"pizza",        "ピザ"},
    {"platinum",     "プラチナ"},
    {"plugin",       "プラグイン"},
    {"plutonium",    "プルトニウム"},
    {"portugal",     "ポルトガル"},
    {"potassium",    "カリウム"},
    {"potato",       "ポテト"},
    {"pound",        "ポンド"},
    {"pounds",       "ポンド"},
    {"prague",       "プラハ"},
    {"propane",      "プロパン"},
    {"pudding",      "プリン"},
    {"pump",         "ポンプ"},
    {"radio",        "ラジオ"},
    {"radium",       "ラジウム"},
    {"radon",        "ラドン"},
    {"rail",         "レール"},
    {"receipt",      "レシート"},
    {"restaurant",   "レストラン"},
    {"rome",         "ローマ"},
    {"russia",       "ロシア"},
    {"salad",        "サラダ"},
    {"sale",         "セール"},
    {"sandwich",     "サンドイッチ"},
    {"saturday",     "サタデー"},
    {"sausage",      "ソーセージ"},
    {"shakespeare",  "シェークスピア"},
    {"shirt",        "シャツ"},
    {"soccer",       "サッカー"},
    {"sodium",       "ナトリウム"},
    {"spaghetti",    "スパゲッティ"},
    {"sponge",       "スポンジ"},
    {"sports",       "スポーツ"},
    {"steak",        "ステーキ"},
    {"strontium",    "ストロンチウム"},
    {"studio",       "スタジオ"},
    {"sunday",       "サンデー"},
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
    {"thursday",     "サーズデー"},
    {"ticket",       "チケット"},
    {"tire",         "タイヤ"},
    {"titanium",     "チタン"},
    {"toilet",       "トイレ"},
    {"tokyo",        "トウキョウ"},
    {"tomato",       "トマト"},
    {"ton",          "トン"},
    {"towel",        "タオル"},
    {"tsunami",      "ツナミ"},
    {"tuesday",      "チューズデー"},
    {"tuna",         "ツナ"},
    {"tungsten",     "タングステン"},
    {"tuxedo",       "タキシード"},
    {"twitter",      "ツイッター"},
    {"ukulele",      "ウクレレ"},
    {"uranium",      "ウラン"},
    {"vanadium",     "バナジウム"},
    {"vaseline",     "ワセリン"},
    {"vienna",       "ウィーン"},
    {"vinyl",        "ビニール"},
    {"virus",        "ウイルス"},
    {"vitamin",      "ビタミン"},
    {"vodka",        "ウォッカ"},
    {"volleyball",   "バレーボール"},
    {"volt",         "ボルト"},
    {"wednesday",    "ウェンズデー"},
    {"whiskey",      "ウイスキー"},
    {"whisky",       "ウイスキー"},
    {"wi-fi",        "ワイファイ"},
    {"wifi",         "ワイファイ"},
    {"xenon",        "キセノン"},
    {"yacht",        "ヨット"},
    {"yen",          "エン"},
    {"yogurt",       "ヨーグルト"},
    {"youtube",      "ユーチューブ"},
    {"zero",         "ゼロ"},
};
// clang-format on

constexpr bool sorted_and_lower_case() {
  // Evaluated by the compiler for the assertion below, so an entry put in the wrong place stops
  // the build and costs nothing at run time.
  for (std::size_t i = 0; i < std::size(kLoanwords); ++i) {
    for (char c : kLoanwords[i].spelling) {
      // Lookup keys are lowered before they are compared, so an entry with a capital could never
      // equal one.
      if (c >= 'A' && c <= 'Z') return false;
    }
    // Strictly less, so a spelling entered twice fails as well as one out of order. The order is
    // by bytes: "wi-fi" comes before "wifi" because the hyphen sorts below 'f', and "mcdonald"
    // before "mcdonald's" because a prefix sorts first.
    if (i > 0 && !(kLoanwords[i - 1].spelling < kLoanwords[i].spelling)) return false;
  }
  return true;
}
static_assert(sorted_and_lower_case(), "the table is searched by halves");

// The one limit behind the rows of kShapes, the buffer in find_loanword() and the check in
// may_be_loanword(). An entry longer than this would compile but never be found; the longest now,
// "handkerchief", has 12 letters.
constexpr std::size_t kLongest = 32;  // no longer word is looked up

// The letter index of a's to z's, or 26 for any other byte.
constexpr std::size_t letter_index(char c) {
  // Capitals also fall to 26, together with hyphens, apostrophes, digits and the bytes of other
  // scripts, so text from a caller goes through to_lower() first. With 27 possible values, an
  // index fits both a row of Shapes and a bit of its 32-bit masks.
  return c >= 'a' && c <= 'z' ? static_cast<std::size_t>(c - 'a') : 26;
}

// Which spellings the table holds, by their length, first and last byte:
// bit `last` of kShapes[length][first]. A word whose bit is clear is none of
// them, so most words are told so before the search, and the search gives
// what it would have given.
using Shapes = std::array<std::array<std::uint32_t, 27>, kLongest + 1>;
// The lambda is called on the spot and, being constexpr, leaves a finished constant. As it reads
// kLoanwords itself, a new entry gets its bit with no second list to keep in step.
constexpr Shapes kShapes = [] {
  Shapes shapes{};
  for (const Loanword& entry : kLoanwords) {
    const std::string_view s = entry.spelling;
    // front() and back() need at least one character, and a longer spelling would index past the
    // last row.
    if (s.empty() || s.size() > kLongest) continue;
    // "coffee" sets bit 4 (e) of kShapes[6][2], c being letter 2. The bits are or-ed in because
    // entries share a mask: "cobalt" adds bit 19 (t) to the same one.
    shapes[s.size()][letter_index(s.front())] |= std::uint32_t{1} << letter_index(s.back());
  }
  return shapes;
}();

constexpr char to_lower(char c) {
  // Changes ASCII capitals alone and does not depend on the locale, so the bytes of multi-byte
  // characters pass through as they are.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether the table may hold `word`, read as lower case, by its shape.
bool may_be_loanword(std::string_view word) {
  // Keeps the row index below within kShapes, and makes sure the word has a first and a last byte.
  if (word.empty() || word.size() > kLongest) return false;
  // Lowered here so that "COFFEE" reads the same mask as "coffee".
  const std::uint32_t lasts = kShapes[word.size()][letter_index(to_lower(word.front()))];
  // The shift binds tighter than the &, so this tests a single bit. "toffee" stops here, as no
  // six-letter entry runs from t to e; "coffe" goes on, because "crepe" has its length and end
  // letters, and is left to the search to refuse.
  return (lasts >> letter_index(to_lower(word.back())) & 1) != 0;
}

}  // namespace

// The view returned points into the table's string literals, not into `word`, so it stays valid
// for the whole run. Every entry has some katakana, so an empty result can only mean that the word
// is not there.
std::string_view find_loanword(std::string_view word) {
  // Has to come first: it also guarantees that the word fits in `lower`.
  if (!may_be_loanword(word)) return {};
  // Left uninitialised; only the first word.size() bytes are written, and `key` covers just those.
  std::array<char, kLongest> lower;
  for (std::size_t i = 0; i < word.size(); ++i) lower[i] = to_lower(word[i]);
  const std::string_view key(lower.data(), word.size());
  const Loanword* end = std::end(kLoanwords);
  // Gives the first entry not less than the key, which need not be equal to it: for "coffe" it
  // stops at "coffee".
  const Loanword* found = std::lower_bound(
      std::begin(kLoanwords), end, key,
      [](const Loanword& entry, std::string_view k) { return entry.spelling < k; });
  // The test for the end comes before the entry is read, since a key after the last spelling, such
  // as "zoro" after "zero", finds no entry at all.
  if (found == end || found->spelling != key) return {};
  return found->katakana;
}

std::size_t loanword_table_size() { return std::size(kLoanwords); }

}  // namespace romify::reading
