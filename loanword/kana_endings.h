#ifndef ROMIFY_LOANWORD_KANA_ENDINGS_H_
#define ROMIFY_LOANWORD_KANA_ENDINGS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace romify::loanword {

// The English endings that a word's katakana is made with from its base's
// established katakana (characters キャラクターズ from キャラクター).
enum class KanaEnding : std::uint8_t {
  kS,    // -s, -es, -'s, -s'
  kIes,  // -ies for a base in -y: the y's short i made long (リポジトリーズ, but スカイズ)
  kEd,
  kIng,
  kEr,
  kEst,
  kLy,
};

// Appends to `out` the katakana of a base with an ending, the ending
// chosen by the base's last sound, as its katakana writes it: -s is ス
// after a voiceless consonant (ブックス), ツ and ズ for a final ト and ド
// (キャッツ, カーズ), the i row's kana and ズ after a hissing sound
// (ボックシズ, イメージズ), else ズ; -ed is テッド and デッド after ト and ド,
// ト after another voiceless consonant, else ド; -ing, -er and -est join a
// final consonant's kana (メイキング, メイカー) or else add イング, アー (ヤー
// after イ) and エスト; -ly is リー, a final ル giving way to it. A doubled
// n keeps its ン before the vowel (ランニング); the r of a final ー says itself
// before one (repairing リペアリング).
struct BaseSpelling {
  bool doubled = false;  // the base's last consonant doubled (running, from run)
  bool ends_in_r = false;  // the base ends in r or re: its final ー links with r (リペアリング)
};
void append_with_ending(std::string_view base_katakana, KanaEnding ending, BaseSpelling spelling,
                        std::string& out);

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_KANA_ENDINGS_H_
