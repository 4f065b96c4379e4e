#include "loanword/kana_endings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace romify::loanword {
namespace {

// Katakana of English words with endings as Japanese writes them, made from
// the katakana of their bases.
TEST(AppendWithEnding, EndingsByTheBasesLastSound) {
  struct Case {
    std::string_view base;
    KanaEnding ending;
    BaseSpelling spelling;
    std::string_view expected;
  };
  const Case cases[] = {
      {"キャラクター", KanaEnding::kS, {}, "キャラクターズ"},    // characters
      {"ブック", KanaEnding::kS, {}, "ブックス"},                // books
      {"キャップ", KanaEnding::kS, {}, "キャップス"},            // caps
      {"キャット", KanaEnding::kS, {}, "キャッツ"},              // cats
      {"カード", KanaEnding::kS, {}, "カーズ"},                  // cards
      {"ボックス", KanaEnding::kS, {}, "ボックシズ"},            // boxes
      {"イメージ", KanaEnding::kS, {}, "イメージズ"},            // images
      {"ベンチ", KanaEnding::kS, {}, "ベンチズ"},                // benches
      {"ブラシュ", KanaEnding::kS, {}, "ブラシズ"},              // brushes
      {"ゲーム", KanaEnding::kS, {}, "ゲームズ"},                // games
      {"リポジトリー", KanaEnding::kIes, {}, "リポジトリーズ"},  // repositories
      {"リポジトリ", KanaEnding::kIes, {}, "リポジトリーズ"},
      {"スカイ", KanaEnding::kIes, {}, "スカイズ"},       // skies: no long vowel after a diphthong
      {"プレイ", KanaEnding::kEd, {}, "プレイド"},        // played
      {"ルック", KanaEnding::kEd, {}, "ルックト"},        // looked
      {"スタート", KanaEnding::kEd, {}, "スターテッド"},  // started
      {"ロード", KanaEnding::kEd, {}, "ローデッド"},      // loaded
      {"ストップ", KanaEnding::kEd, {.doubled = true}, "ストップト"},       // stopped
      {"メイク", KanaEnding::kIng, {}, "メイキング"},                       // making
      {"プレイ", KanaEnding::kIng, {}, "プレイング"},                       // playing
      {"セット", KanaEnding::kIng, {.doubled = true}, "セッティング"},      // setting
      {"ラン", KanaEnding::kIng, {.doubled = true}, "ランニング"},          // running
      {"クリーン", KanaEnding::kIng, {}, "クリーニング"},                   // cleaning
      {"ゴー", KanaEnding::kIng, {}, "ゴーイング"},                         // going
      {"リペアー", KanaEnding::kIng, {.ends_in_r = true}, "リペアリング"},  // repairing
      {"リペアー", KanaEnding::kEd, {.ends_in_r = true}, "リペアード"},
      {"ケア", KanaEnding::kIng, {.ends_in_r = true}, "ケアリング"},  // caring
      {"ケア", KanaEnding::kEr, {.ends_in_r = true}, "ケアラー"},     // carer
      {"メイク", KanaEnding::kEr, {}, "メイカー"},                    // maker
      {"ラン", KanaEnding::kEr, {.doubled = true}, "ランナー"},       // runner
      {"プレイ", KanaEnding::kEr, {}, "プレイヤー"},                  // player
      {"ファスト", KanaEnding::kEst, {}, "ファステスト"},             // fastest
      {"ファイナル", KanaEnding::kLy, {}, "ファイナリー"},            // finally
      {"クイック", KanaEnding::kLy, {}, "クイックリー"},              // quickly
  };
  for (const Case& c : cases) {
    std::string out = "前";
    append_with_ending(c.base, c.ending, c.spelling, out);
    EXPECT_EQ(out, "前" + std::string(c.expected)) << c.base;
  }
}

}  // namespace
}  // namespace romify::loanword
