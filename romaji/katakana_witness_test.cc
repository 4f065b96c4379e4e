#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "romaji/katakana.h"
#include "test_support/table_inputs.h"

// A witness for every syllable that the katakana stage reads: its romaji and
// its kana, written out here as the cabinet notice on the writing of
// loanwords (1991) and common practice write them, not taken from the
// stage's chart; then the small ッ before every consonant that doubles, the
// long mark and the ン. Every string of up to four letters, inside a word,
// must read as these tables and the conventions of katakana.h say.

namespace romify {
namespace {

struct Kana {
  const char* romaji;
  const char* kana;
};

// clang-format off
constexpr Kana kSyllables[] = {
    // The notice's first table: the kana of the language, then those that
    // loanwords need.
    {"a",   "ア"},   {"i",   "イ"},   {"u",   "ウ"},   {"e",  "エ"},   {"o",   "オ"},
    {"ka",  "カ"},   {"ki",  "キ"},   {"ku",  "ク"},   {"ke", "ケ"},   {"ko",  "コ"},
    {"sa",  "サ"},   {"shi", "シ"},   {"su",  "ス"},   {"se", "セ"},   {"so",  "ソ"},
    {"ta",  "タ"},   {"chi", "チ"},   {"tsu", "ツ"},   {"te", "テ"},   {"to",  "ト"},
    {"na",  "ナ"},   {"ni",  "ニ"},   {"nu",  "ヌ"},   {"ne", "ネ"},   {"no",  "ノ"},
    {"ha",  "ハ"},   {"hi",  "ヒ"},   {"fu",  "フ"},   {"he", "ヘ"},   {"ho",  "ホ"},
    {"ma",  "マ"},   {"mi",  "ミ"},   {"mu",  "ム"},   {"me", "メ"},   {"mo",  "モ"},
    {"ya",  "ヤ"},                    {"yu",  "ユ"},                    {"yo",  "ヨ"},
    {"ra",  "ラ"},   {"ri",  "リ"},   {"ru",  "ル"},   {"re", "レ"},   {"ro",  "ロ"},
    {"wa",  "ワ"},
    {"ga",  "ガ"},   {"gi",  "ギ"},   {"gu",  "グ"},   {"ge", "ゲ"},   {"go",  "ゴ"},
    {"za",  "ザ"},   {"ji",  "ジ"},   {"zu",  "ズ"},   {"ze", "ゼ"},   {"zo",  "ゾ"},
    {"da",  "ダ"},                                     {"de", "デ"},   {"do",  "ド"},
    {"ba",  "バ"},   {"bi",  "ビ"},   {"bu",  "ブ"},   {"be", "ベ"},   {"bo",  "ボ"},
    {"pa",  "パ"},   {"pi",  "ピ"},   {"pu",  "プ"},   {"pe", "ペ"},   {"po",  "ポ"},
    {"kya", "キャ"}, {"kyu", "キュ"}, {"kyo", "キョ"},
    {"sha", "シャ"}, {"shu", "シュ"}, {"sho", "ショ"},
    {"cha", "チャ"}, {"chu", "チュ"}, {"cho", "チョ"},
    {"nya", "ニャ"}, {"nyu", "ニュ"}, {"nyo", "ニョ"},
    {"hya", "ヒャ"}, {"hyu", "ヒュ"}, {"hyo", "ヒョ"},
    {"mya", "ミャ"}, {"myu", "ミュ"}, {"myo", "ミョ"},
    {"rya", "リャ"}, {"ryu", "リュ"}, {"ryo", "リョ"},
    {"gya", "ギャ"}, {"gyu", "ギュ"}, {"gyo", "ギョ"},
    {"ja",  "ジャ"}, {"ju",  "ジュ"}, {"jo",  "ジョ"},
    {"bya", "ビャ"}, {"byu", "ビュ"}, {"byo", "ビョ"},
    {"pya", "ピャ"}, {"pyu", "ピュ"}, {"pyo", "ピョ"},
    {"n",   "ン"},   {"m",   "ン"},   {"^",   "ー"},
    {"she", "シェ"},
    {"che", "チェ"},
    {"tsa", "ツァ"},                  {"tse", "ツェ"}, {"tso", "ツォ"},
                     {"ti",  "ティ"},
    {"fa",  "ファ"}, {"fi",  "フィ"},                  {"fe", "フェ"}, {"fo",  "フォ"},
    {"je",  "ジェ"},
                     {"di",  "ディ"},
                                      {"dyu", "デュ"},
    // The second table, for sounds nearer the original. Not read: クァ クィ
    // クェ クォ グァ, which the romaji never spells, and テュ, since tyu is
    // read as チュ with the rest of its row below.
                                                       {"ye", "イェ"},
                     {"wi",  "ウィ"},                  {"we", "ウェ"}, {"wo",  "ウォ"},
                     {"tsi", "ツィ"},
                                      {"tu",  "トゥ"},
                                      {"du",  "ドゥ"},
    {"va",  "ヴァ"}, {"vi",  "ヴィ"}, {"vu",  "ヴ"},   {"ve", "ヴェ"}, {"vo",  "ヴォ"},
                                      {"fyu", "フュ"},
                                      {"vyu", "ヴュ"},
    // Beside フュ and ヴュ, the rest of their rows, as practice writes them.
    {"fya", "フャ"},                  {"fyo", "フョ"},
    {"vya", "ヴャ"},                  {"vyo", "ヴョ"},
    // Other spellings of the first table's sounds: Kunrei-style, and a y
    // after sh, ch, j and ts, and after t and d, which gives the sound of ch
    // and j (as "gotcha" and "didja" say it); dyu is the デュ above.
    {"si",   "シ"},                    {"zi",   "ジ"},                    {"hu",   "フ"},
    {"sya",  "シャ"}, {"syu",  "シュ"}, {"syo",  "ショ"},
    {"shya", "シャ"}, {"shyu", "シュ"}, {"shyo", "ショ"},
    {"zya",  "ジャ"}, {"zyu",  "ジュ"}, {"zyo",  "ジョ"},
    {"jya",  "ジャ"}, {"jyu",  "ジュ"}, {"jyo",  "ジョ"},
    {"tya",  "チャ"}, {"tyu",  "チュ"}, {"tyo",  "チョ"},
    {"chya", "チャ"}, {"chyu", "チュ"}, {"chyo", "チョ"},
    {"tsya", "チャ"}, {"tsyu", "チュ"}, {"tsyo", "チョ"},
    {"dya",  "ジャ"},                   {"dyo",  "ジョ"},
};

// The small ッ: before every consonant that doubles, when a doubling of its
// own, the t of tch or the h of hf stands before its syllable; a longer run
// gives one ッ. Not n, m and y, which do not double.
constexpr Kana kDoublings[] = {
    {"abba", "アッバ"},   {"accha", "アッチャ"}, {"addo", "アッド"},   {"affu", "アッフ"},
    {"aggu", "アッグ"},   {"ahha",  "アッハ"},   {"ajju", "アッジュ"}, {"akka", "アッカ"},
    {"appu", "アップ"},   {"arru",  "アッル"},   {"assu", "アッス"},   {"atto", "アット"},
    {"avvu", "アッヴ"},   {"awwa",  "アッワ"},   {"azzu", "アッズ"},
    {"atchi", "アッチ"},  {"ahfu",  "アッフ"},   {"asshi", "アッシ"},  {"attsu", "アッツ"},
    {"akkyu", "アッキュ"}, {"abbyo", "アッビョ"}, {"avvyu", "アッヴュ"}, {"atti", "アッティ"},
    {"akkka", "アッカ"},  {"attcha", "アッチャ"}, {"ahhhu", "アッフ"},
    {"anna",  "アンナ"},  {"amma",  "アンマ"},   {"ayya",  "アyヤ"},
};

// The long mark after every kind of syllable, and the ン.
constexpr Kana kLongAndNasal[] = {
    {"a^",   "アー"},   {"ka^",   "カー"},   {"kyu^", "キュー"}, {"shi^", "シー"},
    {"vyu^", "ヴュー"}, {"fa^",   "ファー"}, {"ye^",  "イェー"}, {"o^^",  "オーー"},
    {"akka^", "アッカー"},
    {"an",   "アン"},   {"anka",  "アンカ"}, {"anba", "アンバ"}, {"ana",  "アナ"},
    {"anya", "アニャ"}, {"anna",  "アンナ"}, {"annya", "アンニャ"},
    {"ann",  "アン"},   {"annka", "アンカ"}, {"annn", "アンン"}, {"annddo", "アンッド"},
    {"am",   "アン"},   {"amba",  "アンバ"}, {"ampa", "アンパ"}, {"amma", "アンマ"},
    {"amna", "アンナ"}, {"anma",  "アンマ"}, {"ama",  "アマ"},   {"amya", "アミャ"},
};
// clang-format on

TEST(KatakanaWitnesses, EverySyllable) {
  for (const Kana& s : kSyllables) {
    // After a vowel, so that each stands inside a word.
    EXPECT_EQ(romaji_to_katakana(std::string("a") + s.romaji), std::string("ア") + s.kana)
        << s.romaji;
  }
}

TEST(KatakanaWitnesses, SmallTsuLongMarkAndNasal) {
  for (const Kana& k : kDoublings) EXPECT_EQ(romaji_to_katakana(k.romaji), k.kana) << k.romaji;
  for (const Kana& k : kLongAndNasal) EXPECT_EQ(romaji_to_katakana(k.romaji), k.kana) << k.romaji;
}

// The kana of `romaji` as the tables above and the conventions of
// katakana.h give it, the plain way: at each place the longest syllable of
// kSyllables, with ッ for a doubling before it; n after the ン, where it
// starts no syllable, belongs to it; a byte that starts no syllable stays.
std::string plain_katakana(std::string_view romaji) {
  static const std::unordered_map<std::string_view, std::string_view> syllables = [] {
    std::unordered_map<std::string_view, std::string_view> map;
    for (const Kana& s : kSyllables) map.emplace(s.romaji, s.kana);
    return map;
  }();
  // The longest syllable at `at`, none longer than four bytes.
  const auto longest_at = [&](std::size_t at) -> std::pair<std::string_view, std::string_view> {
    for (std::size_t length = 4; length >= 1; --length) {
      if (at + length > romaji.size()) continue;
      const auto found = syllables.find(romaji.substr(at, length));
      if (found != syllables.end()) return *found;
    }
    return {};
  };
  std::string kana;
  std::size_t i = 0;
  while (i < romaji.size()) {
    const char c = romaji[i];
    std::size_t start = i;
    if (std::string_view("bcdfghjkprstvwz").find(c) != std::string_view::npos) {
      while (start + 1 < romaji.size() && romaji[start + 1] == c) ++start;
      const std::string_view after = romaji.substr(start + 1);
      if ((c == 't' && after.starts_with("ch")) || (c == 'h' && after.starts_with("f"))) ++start;
    }
    const auto [syllable, syllable_kana] = longest_at(start);
    if (syllable.empty()) {
      kana += romaji.substr(i, start + 1 - i);
      i = start + 1;
      continue;
    }
    if (start != i) kana += "ッ";
    kana += syllable_kana;
    i = start + syllable.size();
    if (syllable == "n" && i < romaji.size() && romaji[i] == 'n' &&
        (i + 1 == romaji.size() ||
         std::string_view("aiueoy").find(romaji[i + 1]) == std::string_view::npos)) {
      ++i;
    }
  }
  return kana;
}

// Every string of up to four bytes of the romaji alphabet, and x for a letter
// that starts no syllable, after a vowel: a syllable that the stage reads and
// the tables lack, or one that it reads otherwise, shows here.
TEST(KatakanaWitnesses, EveryShortStringReadsAsTheTablesSay) {
  std::size_t failures = 0;
  std::string romaji = "a";
  test_support::for_each_string("abcdefghijkmnoprstuvwxyz^", 4, [&](const std::string& text) {
    romaji.replace(1, std::string::npos, text);
    const std::string expected = plain_katakana(romaji);
    const std::string katakana = romaji_to_katakana(romaji);
    if (katakana != expected && ++failures <= 20) {
      ADD_FAILURE() << romaji << " gives " << katakana << ", not " << expected;
    }
  });
  EXPECT_EQ(failures, 0u);
}

}  // namespace
}  // namespace romify
