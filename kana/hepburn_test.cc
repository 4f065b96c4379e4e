#include "kana/hepburn.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace romify::kana {
namespace {

constexpr LongVowelStyle kStyles[] = {LongVowelStyle::kMacron, LongVowelStyle::kCaret,
                                      LongVowelStyle::kDoubled};

// Romaji with no long vowel, the same in every style.
struct Case {
  std::string_view kana;
  std::string_view romaji;
};

void expect_in_every_style(const Case& c) {
  for (const LongVowelStyle style : kStyles) {
    EXPECT_EQ(katakana_to_hepburn(c.kana, style), c.romaji)
        << c.kana << " " << long_vowel_style_name(style);
  }
}

TEST(KatakanaToHepburn, Chart) {
  const Case cases[] = {
      {"アイウエオ", "aiueo"},
      {"カキクケコ", "kakikukeko"},
      {"サシスセソ", "sashisuseso"},
      {"タチツテト", "tachitsuteto"},
      {"ナニヌネノ", "naninuneno"},
      {"ハヒフヘホ", "hahifuheho"},
      {"マミムメモ", "mamimumemo"},
      {"ヤユヨ", "yayuyo"},
      {"ラリルレロ", "rarirurero"},
      {"ワヰヱヲ", "waieo"},
      {"ガギグゲゴ", "gagigugego"},
      {"ザジズゼゾ", "zajizuzezo"},
      {"ダヂヅデド", "dajizudedo"},
      {"バビブベボ", "babibubebo"},
      {"パピプペポ", "papipupepo"},
      {"ヴァヴィヴヴェヴォ", "vavivuvevo"},
      {"ヷヸヹヺ", "vavivevo"},
      {"キャキュキョ", "kyakyukyo"},
      {"ギャギュギョ", "gyagyugyo"},
      {"シャシュショ", "shashusho"},
      {"ジャジュジョ", "jajujo"},
      {"チャチュチョ", "chachucho"},
      {"ヂャヂュヂョ", "jajujo"},
      {"ニャニュニョ", "nyanyunyo"},
      {"ヒャヒュヒョ", "hyahyuhyo"},
      {"ビャビュビョ", "byabyubyo"},
      {"ピャピュピョ", "pyapyupyo"},
      {"ミャミュミョ", "myamyumyo"},
      {"リャリュリョ", "ryaryuryo"},
      {"ティディトゥドゥ", "tiditudu"},
      {"テュデュ", "tyudyu"},
      {"ファフィフェフォフュ", "fafifefofyu"},
      {"ヴュ", "vyu"},
      {"ウィウェウォ", "wiwewo"},
      {"シェチェジェイェ", "shechejeye"},
      {"ツァツィツェツォ", "tsatsitsetso"},
      {"クァグァ", "kwagwa"},
      {"スィズィ", "sizi"},
      // Small kana that make no syllable with the kana before them.
      {"ァィゥェォ", "aiueo"},
      {"ャュョヮ", "yayuyowa"},
      {"ヵヶ", "kake"},
      {"アァ", "aa"},
      {"カャ", "kaya"},
  };
  for (const Case& c : cases) expect_in_every_style(c);
}

TEST(KatakanaToHepburn, EveryKanaOfTheChartIsRomaji) {
  for (char32_t code = 0x30A1; code <= 0x30FA; ++code) {
    if (code == U'ッ' || code == U'ン') continue;
    const std::string kana = {static_cast<char>(0xE0 | (code >> 12)),
                              static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (code & 0x3F))};
    const std::string romaji = katakana_to_hepburn(kana, LongVowelStyle::kMacron);
    EXPECT_FALSE(romaji.empty()) << kana;
    for (const char c : romaji) EXPECT_TRUE(c >= 'a' && c <= 'z') << kana << " " << romaji;
  }
}

TEST(KatakanaToHepburn, LongVowelsInEachStyle) {
  const struct {
    std::string_view kana;
    std::string_view macron;
    std::string_view caret;
    std::string_view doubled;
  } cases[] = {
      {"コンピューター", "konpyūtā", "konpyûtâ", "konpyuutaa"},
      {"コーヒー", "kōhī", "kôhî", "koohii"},
      {"パーティー", "pātī", "pâtî", "paatii"},
      {"スーパー", "sūpā", "sûpâ", "suupaa"},
      {"ケーキ", "kēki", "kêki", "keeki"},
      {"ボール", "bōru", "bôru", "booru"},
      {"メール", "mēru", "mêru", "meeru"},
      {"フュージョン", "fyūjon", "fyûjon", "fyuujon"},
      {"ウォーター", "wōtā", "wôtâ", "wootaa"},
      {"ヴィーナス", "vīnasu", "vînasu", "viinasu"},
      {"ホッケー", "hokkē", "hokkê", "hokkee"},
      {"ァー", "ā", "â", "aa"},
      {"こーひー", "kōhī", "kôhî", "koohii"},
      // A second long mark, or one with no vowel before it.
      {"コーー", "kō-", "kô-", "koo-"},
      {"カンー", "kan-", "kan-", "kan-"},
      {"ッー", "t-", "t-", "t-"},
      {"アッー", "at-", "at-", "at-"},
      {"ー", "-", "-", "-"},
      {"ーア", "-a", "-a", "-a"},
      {"Aー", "A-", "A-", "A-"},
      {"東京タワー", "東京tawā", "東京tawâ", "東京tawaa"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(katakana_to_hepburn(c.kana, LongVowelStyle::kMacron), c.macron) << c.kana;
    EXPECT_EQ(katakana_to_hepburn(c.kana, LongVowelStyle::kCaret), c.caret) << c.kana;
    EXPECT_EQ(katakana_to_hepburn(c.kana, LongVowelStyle::kDoubled), c.doubled) << c.kana;
  }
}

TEST(KatakanaToHepburn, Words) {
  const Case cases[] = {
      {"バイオリン", "baiorin"},
      {"マクドナルド", "makudonarudo"},
      // Only ー makes a long vowel.
      {"トウキョウ", "toukyou"},
      {"ボウル", "bouru"},
      {"とうきょう", "toukyou"},
      {"すし", "sushi"},
      {"きゃっと", "kyatto"},
      {"ゔぁ", "va"},
      {"ぁゕゖ", "akake"},
      {"をぢづ", "ojizu"},
  };
  for (const Case& c : cases) expect_in_every_style(c);
}

TEST(KatakanaToHepburn, SmallTsu) {
  const Case cases[] = {
      {"ベッド", "beddo"},
      {"カップ", "kappu"},
      {"バッグ", "baggu"},
      {"キッチン", "kitchin"},
      {"マッチャ", "matcha"},
      {"ブッシュ", "busshu"},
      {"ピッツァ", "pittsa"},
      {"ロッジ", "rojji"},
      {"ッキャ", "kkya"},
      {"ッッカ", "kka"},
      // Before no consonant.
      {"アッ", "at"},
      {"アッ!", "at!"},
      {"ッア", "ta"},
      {"ッ、", "t,"},
      {"ッン", "tn"},
  };
  for (const Case& c : cases) expect_in_every_style(c);
}

TEST(KatakanaToHepburn, Nasal) {
  const Case cases[] = {
      {"ン", "n"},
      {"キンエン", "kin'en"},
      {"ゲンイン", "gen'in"},
      {"ホンヤク", "hon'yaku"},
      {"ほんや", "hon'ya"},
      {"ンア", "n'a"},
      {"ンャ", "n'ya"},
      {"シンブン", "shinbun"},
      {"コンニチハ", "konnichiha"},
      {"ンニャ", "nnya"},
      {"ンッカ", "nkka"},
      {"ン。", "n."},
  };
  for (const Case& c : cases) expect_in_every_style(c);
}

TEST(KatakanaToHepburn, PunctuationAndPassThrough) {
  const Case cases[] = {
      {"", ""},
      {"コーラ、ミルク。", "kōra,miruku."},
      {"「ハイ」！", "\"hai\"!"},
      {"（ハイ）", "(hai)"},
      {"ナニ？", "nani?"},
      {"ア：イ；ウ", "a:i;u"},
      {"ジョン・スミス", "jon sumisu"},
      {"ハイ　イイエ", "hai iie"},
      {"Tokyo 2020", "Tokyo 2020"},
      {"東京", "東京"},
      {"ＡＢＣ", "ＡＢＣ"},
      {"ヽヾ゛", "ヽヾ゛"},
      {"ｶﾀｶﾅ", "ｶﾀｶﾅ"},
      {"\xFF\xE3\x82", "\xFF\xE3\x82"},
      {"ン\xE3\x82", "n\xE3\x82"},
      {"キ\xE3\x83", "ki\xE3\x83"},
      {"\xE3\x82\xAD\xE3\x83", "ki\xE3\x83"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(katakana_to_hepburn(c.kana, LongVowelStyle::kMacron), c.romaji) << c.kana;
    EXPECT_LE(katakana_to_hepburn(c.kana, LongVowelStyle::kMacron).size(), c.kana.size());
  }
}

// A text's romaji made in pieces, each cut where last_romaji_break() finds
// a place as the text grows, a piece at a time as a stream gives it, is the
// romaji of the whole text.
TEST(LastRomajiBreak, PiecesGiveTheWhole) {
  const std::string_view texts[] = {
      "キャット、ドッグ、コーヒー、",       "ーーーー",
      "カー。ーン ッ、ンア、ッカ",          "ティー、ウィ キッチン。ほっと、ー",
      "コンピューター、ニャー、ンー、ッー", "\xE3\x82 ア\xFFー、漢字ア",
  };
  for (const std::string_view text : texts) {
    for (const LongVowelStyle style : kStyles) {
      const std::string whole = katakana_to_hepburn(text, style);
      for (std::size_t step = 1; step <= 4; ++step) {
        std::string romaji;
        std::string pending;
        std::size_t scanned = 0;
        for (std::size_t at = 0; at < text.size(); at += step) {
          pending += text.substr(at, step);
          if (const std::size_t cut = last_romaji_break(pending, scanned); cut != 0) {
            romaji += katakana_to_hepburn(std::string_view(pending).substr(0, cut), style);
            pending.erase(0, cut);
            scanned -= cut;
          }
        }
        romaji += katakana_to_hepburn(pending, style);
        EXPECT_EQ(romaji, whole) << text << " in steps of " << step;
      }
    }
  }
}

TEST(LastRomajiBreak, Places) {
  const struct {
    std::string_view kana;
    std::size_t last;
  } cases[] = {
      {"キャット、ドッグ", 15},  // after 、
      {"カー", 6},               // after ー
      {"カ ッ", 4},              // after the space, not after ッ
      {"ン", 0},
      {"、\xE3\x82", 3},  // a character cut short waits
      {"漢", 3},
  };
  for (const auto& c : cases) {
    std::size_t from = 0;
    EXPECT_EQ(last_romaji_break(c.kana, from), c.last) << c.kana;
  }
}

TEST(LongVowelStyle, Names) {
  const struct {
    std::string_view name;
    LongVowelStyle style;
  } cases[] = {
      {"macron", LongVowelStyle::kMacron},
      {"caret", LongVowelStyle::kCaret},
      {"doubled", LongVowelStyle::kDoubled},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(long_vowel_style_name(c.style), c.name);
    LongVowelStyle style = LongVowelStyle::kMacron;
    EXPECT_TRUE(parse_long_vowel_style(c.name, style)) << c.name;
    EXPECT_EQ(style, c.style) << c.name;
  }
  LongVowelStyle style = LongVowelStyle::kCaret;
  for (const std::string_view name : {"", "ou", "Macron", "macron "}) {
    EXPECT_FALSE(parse_long_vowel_style(name, style)) << name;
    EXPECT_EQ(style, LongVowelStyle::kCaret);
  }
}

}  // namespace
}  // namespace romify::kana
