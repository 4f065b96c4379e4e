#include "loanword/kana_endings.h"

#include <string>
#include <string_view>

namespace romify::loanword {
namespace {

// A kana that ends a katakana word on a consonant, as Japanese writes a
// final consonant with the u (or o) row's kana, and the kana that an ending
// beginning with a vowel makes of it: with i (-ing), with a (-er), with e
// (-est, and -ed after ト and ド).
struct FinalKana {
  std::string_view kana;
  std::string_view with_i;
  std::string_view with_a;
  std::string_view with_e;
  bool voiceless;
  bool hissing;
};

// clang-format off
constexpr FinalKana kFinals[] = {
    // kana,  with i,  with a,   with e,   voiceless, hissing
    {"ク",    "キ",    "カ",     "ケ",     true,      false},
    {"グ",    "ギ",    "ガ",     "ゲ",     false,     false},
    {"シュ",  "シ",    "シャ",   "シェ",   true,      true},
    {"ス",    "シ",    "サ",     "セ",     true,      true},
    {"ズ",    "ジ",    "ザ",     "ゼ",     false,     true},
    {"チ",    "チ",    "チャ",   "チェ",   true,      true},
    {"ジ",    "ジ",    "ジャ",   "ジェ",   false,     true},
    {"ト",    "ティ",  "タ",     "テ",     true,      false},
    {"ド",    "ディ",  "ダ",     "デ",     false,     false},
    {"ブ",    "ビ",    "バ",     "ベ",     false,     false},
    {"プ",    "ピ",    "パ",     "ペ",     true,      false},
    {"フ",    "フィ",  "ファ",   "フェ",   true,      false},
    {"ム",    "ミ",    "マ",     "メ",     false,     false},
    {"ル",    "リ",    "ラ",     "レ",     false,     false},
    {"ン",    "ニ",    "ナ",     "ネ",     false,     false},
};
// clang-format on

const FinalKana* final_kana(std::string_view katakana) {
  for (const FinalKana& f : kFinals) {
    if (katakana.size() > f.kana.size() && katakana.ends_with(f.kana)) return &f;
  }
  return nullptr;
}

}  // namespace

void append_with_ending(std::string_view base, KanaEnding ending, BaseSpelling spelling,
                        std::string& out) {
  // A doubled n keeps its ン before the vowel: running ランニング, but
  // cleaning クリーニング.
  const bool doubled_n = spelling.doubled && base.ends_with("ン");
  // The r of a final long vowel or ア links with a vowel after it, the long
  // mark giving way: repairing リペアリング, caring ケアリング.
  const bool linking_r = spelling.ends_in_r && (base.ends_with("ー") || base.ends_with("ア"));
  const std::string_view r_stem =
      base.ends_with("ー") ? base.substr(0, base.size() - std::string_view("ー").size()) : base;
  const FinalKana* final = doubled_n ? nullptr : final_kana(base);
  const bool voiceless = final != nullptr && final->voiceless;
  const bool t_or_d = final != nullptr && (final->kana == "ト" || final->kana == "ド");
  // The base less its final kana, then `kana` for it and `rest`; or, with
  // no final consonant to join, the base and `rest`.
  const auto join = [&](std::string_view kana, std::string_view rest) {
    out += base.substr(0, base.size() - final->kana.size());
    out += kana;
    out += rest;
  };
  const auto add = [&](std::string_view rest) {
    out += base;
    out += rest;
  };
  const auto add_r = [&](bool n, std::string_view after_n, std::string_view after_r) {
    if (n) {
      add(after_n);
    } else {
      out += r_stem;
      out += after_r;
    }
  };
  switch (ending) {
    case KanaEnding::kS:
      if (final != nullptr && final->hissing) {
        join(final->with_i, "ズ");
      } else if (t_or_d) {
        join("", final->kana == "ト" ? "ツ" : "ズ");
      } else {
        add(voiceless ? "ス" : "ズ");
      }
      break;
    case KanaEnding::kIes:
      // The y of a diphthong says no long vowel: skies スカイズ.
      add(base.ends_with("ー") || base.ends_with("イ") ? "ズ" : "ーズ");
      break;
    case KanaEnding::kEd:
      if (t_or_d) {
        join(final->with_e, "ッド");
      } else {
        add(voiceless ? "ト" : "ド");
      }
      break;
    case KanaEnding::kIng:
      if (final != nullptr) {
        join(final->with_i, "ング");
      } else if (doubled_n || linking_r) {
        add_r(doubled_n, "ニング", "リング");
      } else {
        add(base.ends_with("イ") ? "ング" : "イング");
      }
      break;
    case KanaEnding::kEr:
      if (final != nullptr) {
        join(final->with_a, "ー");
      } else if (doubled_n || linking_r) {
        add_r(doubled_n, "ナー", "ラー");
      } else {
        add(base.ends_with("イ") ? "ヤー" : "アー");
      }
      break;
    case KanaEnding::kEst:
      if (final != nullptr) {
        join(final->with_e, "スト");
      } else if (doubled_n || linking_r) {
        add_r(doubled_n, "ネスト", "レスト");
      } else {
        add("エスト");
      }
      break;
    case KanaEnding::kLy:
      if (final != nullptr && final->kana == "ル") {
        join("", "リー");
      } else {
        add("リー");
      }
      break;
  }
}

}  // namespace romify::loanword
