#include "loanword/loanword_kana.h"

#include <gtest/gtest.h>

#include "lexicon/arpabet.h"
#include "loanword/spelling_alignment.h"

namespace romify::loanword {

using lexicon::kPhoneCount;
using lexicon::parse_arpabet;
using lexicon::Phone;
using lexicon::phone_name;
using lexicon::Phoneme;
using lexicon::Pronunciation;
using lexicon::Stress;

namespace {

std::string kana(std::string_view spelling, std::string_view arpabet, bool vu = false) {
  Pronunciation p;
  EXPECT_TRUE(parse_arpabet(arpabet, p)) << arpabet;
  return pronunciation_to_katakana(spelling, align_spelling(spelling, p), {.vu = vu});
}

// The conventions, an example each, as doc/loanwords.md gives them; the
// katakana is what Japanese writes for each word.
TEST(LoanwordKana, Conventions) {
  struct Case {
    const char* spelling;
    const char* arpabet;
    const char* katakana;
  };
  const Case cases[] = {
      // Long vowels with ー: stressed IY, UW, ER, AO; -er at the end.
      {"speed", "S P IY1 D", "スピード"},
      {"school", "S K UW1 L", "スクール"},
      {"bird", "B ER1 D", "バード"},
      {"ball", "B AO1 L", "ボール"},
      {"computer", "K AH0 M P Y UW1 T ER0", "コンピューター"},
      {"card", "K AA1 R D", "カード"},
      {"awe", "AA1", "オー"},  // au and aw オー
      // Diphthongs with both parts, r after a vowel as ア.
      {"sign", "S AY1 N", "サイン"},
      {"house", "HH AW1 S", "ハウス"},
      {"hair", "HH EH1 R", "ヘア"},
      {"care", "K EH1 R", "ケア"},
      {"poor", "P UW1 R", "プア"},
      // ッ after a short vowel before a final stop, not after a long one.
      {"cat", "K AE1 T", "キャット"},
      {"cup", "K AH1 P", "カップ"},
      {"bed", "B EH1 D", "ベッド"},
      {"dog", "D AO1 G", "ドッグ"},
      {"cats", "K AE1 T S", "キャッツ"},
      {"bus", "B AH1 S", "バス"},
      {"job", "JH AA1 B", "ジョブ"},
      // and within a word where the spelling doubles the consonant.
      {"happy", "HH AE1 P IY0", "ハッピー"},
      {"apple", "AE1 P AH0 L", "アップル"},
      {"kitchen", "K IH1 CH AH0 N", "キッチン"},
      {"jacket", "JH AE1 K AH0 T", "ジャケット"},
      // -ing, n and m.
      {"meeting", "M IY1 T IH0 NG", "ミーティング"},
      {"going", "G OW1 IH0 NG", "ゴーイング"},  // a long vowel before -ing stays long
      {"seeing", "S IY1 IH0 NG", "シーイング"},
      {"bank", "B AE1 NG K", "バンク"},
      {"singer", "S IH1 NG ER0", "シンガー"},
      {"camp", "K AE1 M P", "キャンプ"},
      {"game", "G EY1 M", "ゲーム"},
      // ti, di, tu and the y that British English keeps.
      {"tea", "T IY1", "ティー"},
      {"this", "DH IH1 S", "ディス"},
      {"new", "N UW1", "ニュー"},
      {"tune", "T UW1 N", "チューン"},
      {"music", "M Y UW1 Z IH0 K", "ミュージック"},
      // w before a vowel, and after a consonant.
      {"white", "W AY1 T", "ホワイト"},
      {"walk", "W AO1 K", "ウォーク"},
      {"queen", "K W IY1 N", "クイーン"},
      {"always", "AO1 L W EY2 Z", "オールウェイズ"},  // l, r, n, m end the syllable before w
      {"power", "P AW1 ER0", "パワー"},
      // Final consonants with their usual vowel.
      {"bridge", "B R IH1 JH", "ブリッジ"},
      {"match", "M AE1 CH", "マッチ"},
      {"cash", "K AE1 SH", "キャッシュ"},
      {"kids", "K IH1 D Z", "キッズ"},
      {"milk", "M IH1 L K", "ミルク"},
      // Unstressed vowels from their letters.
      {"banana", "B AH0 N AE1 N AH0", "バナナ"},
      {"lemon", "L EH1 M AH0 N", "レモン"},
      {"pasta", "P AA1 S T AH0", "パスタ"},
      {"camera", "K AE1 M ER0 AH0", "カメラ"},
      {"table", "T EY1 B AH0 L", "テーブル"},
      {"nation", "N EY1 SH AH0 N", "ネーション"},
      {"message", "M EH1 S AH0 JH", "メッセージ"},
      {"season", "S IY1 Z AH0 N", "シーズン"},
      {"effort", "EH1 F ER0 T", "エフォート"},
      {"figure", "F IH1 G Y ER0", "フィギュア"},
      {"beautiful", "B Y UW1 T AH0 F AH0 L", "ビューティフル"},
      {"natural", "N AE1 CH ER0 AH0 L", "ナチュラル"},
      {"modern", "M AA1 D ER0 N", "モダン"},
      {"royal", "R OY1 AH0 L", "ロイヤル"},
      {"famous", "F EY1 M AH0 S", "フェーマス"},  // -ous アス
      {"fortune", "F AO1 R CH AH0 N", "フォーチュン"},
      {"forget", "F ER0 G EH1 T", "フォーゲット"},
      {"post", "P OW1 S T", "ポスト"},
      {"quality", "K W AA1 L AH0 T IY0", "クオリティー"},         // qual-, quan- クオ
      {"rhythm", "R IH1 DH AH0 M", "リズム"},                     // the y is the stressed vowel's
      {"algorithm", "AE1 L G ER0 IH2 DH AH0 M", "アルゴリズム"},  // the schwa of -thm has none
      {"capitalism", "K AE1 P AH0 T AH0 L IH2 Z AH0 M", "カピタリズム"},
      {"usual", "Y UW1 ZH AH0 W AH0 L", "ユージュアル"},  // a w no letter writes
      {"open", "OW1 P AH0 N", "オープン"},
      {"market", "M AA1 R K IH0 T", "マーケット"},
      // Vowels together, and a y between a consonant and a vowel.
      {"piano", "P IY0 AE1 N OW0", "ピアノ"},
      {"video", "V IH1 D IY0 OW0", "ビデオ"},
      {"million", "M IH1 L Y AH0 N", "ミリオン"},
      {"photo", "F OW1 T OW2", "フォト"},
  };
  for (const Case& c : cases) EXPECT_EQ(kana(c.spelling, c.arpabet), c.katakana) << c.spelling;
}

// The rules read some doubled letters as the same consonant twice, which
// is one consonant, doubled with ッ after a vowel; an s before another
// consonant ends a part of the word.
TEST(LoanwordKana, ConsonantTwiceFromTheRules) {
  // The rules' phonemes: stress unknown.
  const auto rules_kana = [](std::string_view spelling, std::string_view arpabet) {
    Pronunciation p;
    EXPECT_TRUE(parse_arpabet(arpabet, p)) << arpabet;
    for (Phoneme& ph : p) ph.stress = Stress::kUnknown;
    return pronunciation_to_katakana(spelling, align_spelling(spelling, p), {});
  };
  EXPECT_EQ(rules_kana("aleppo", "AE1 L EH1 P P OW0"), "アレッポ");
  EXPECT_EQ(rules_kana("puzzle", "P AH1 Z Z AH0 L"), "パズル");
  EXPECT_EQ(rules_kana("misspell", "M IH1 S S P EH1 L"), "ミススペル");
  EXPECT_EQ(rules_kana("anna", "AE1 N N AH0"), "アンナ");
}

TEST(LoanwordKana, VuRowOnRequest) {
  EXPECT_EQ(kana("violin", "V AY2 AH0 L IH1 N"), "バイオリン");
  EXPECT_EQ(kana("violin", "V AY2 AH0 L IH1 N", true), "ヴァイオリン");
  EXPECT_EQ(kana("view", "V Y UW1", true), "ヴュー");
}

// Whatever the phonemes, the katakana never starts with a small kana or ン
// and holds no Latin letter: every phone, alone and between vowels.
TEST(LoanwordKana, EveryPhoneGivesKana) {
  for (int i = 0; i < kPhoneCount; ++i) {
    const Phone phone = static_cast<Phone>(i);
    const Stress stress = is_vowel(phone) ? Stress::kPrimary : Stress::kUnknown;
    for (const Pronunciation& p :
         {Pronunciation{{phone, stress}},
          Pronunciation{
              {Phone::AA, Stress::kPrimary}, {phone, stress}, {Phone::IY, Stress::kNone}}}) {
      const std::string k = pronunciation_to_katakana("x", align_spelling("x", p));
      ASSERT_FALSE(k.empty()) << phone_name(phone);
      for (const char c : k) EXPECT_GE(static_cast<unsigned char>(c), 0x80) << phone_name(phone);
      for (const char* small : {"ッ", "ャ", "ュ", "ョ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ー"}) {
        EXPECT_FALSE(k.starts_with(small)) << phone_name(phone) << " " << k;
      }
    }
  }
}

}  // namespace
}  // namespace romify::loanword
