#include "loanword/conventions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "loanword/internal/convention_index.h"

namespace romify::loanword {
namespace {

using lexicon::Feature;
using lexicon::kPhoneCount;
using lexicon::Phone;

// A row of the table as it is written, each column a short text:
//
//   id        the convention's name, as doc/loanwords.md lists it.
//   question  what it decides (Question): "vowel", "syllable", "glide" or
//             "double".
//   phone     the phone it reads: the vowel, or for "double" the consonant.
//   stress    the stresses of the vowel (the vowel before, for "double"):
//             0, 1, 2, U for the rules' unknown stress; "" any.
//   before    the phones before it, the nearest last; for "syllable" the
//             nearest is the consonant that the vowel's kana starts with, "$"
//             for none, which may be one that the vowel before passes on
//             (the w of "power").
//   after     the phones after it, the nearest first. In both, each phone
//             is a name (AH), a feature of lexicon/arpabet.h (palatal, lip,
//             vowel, consonant, ...), "." any phone or "$" the edge of the
//             word; "A|B" is either, "!A|B" neither.
//   letters   the letters of the vowel (of the vowel before, for "double"):
//             "a" exactly, "a*" starting with a, "*a" ending, "*a*"
//             holding it, "-" none; "(l)e" an e after an l, "o(r)" an o
//             before an r, "o[st]" an o before st within the letters up to
//             the next vowel's; "a|ai" either; "" any letters. A schwa's
//             letters leave out an i that a palatal before it took: the o of
//             "nation".
//   spelling  the word: "*ate" ending so, "*ormation*" holding it, "gh*"
//             starting so; "pr{o}*" starting so with the vowel's letters
//             where the braces stand.
//   where     named conditions, each one true or, after !, false:
//               last            the vowel ends the word, or a long one is
//                               followed by the -ing that does ("going")
//               vowel-after     a vowel follows, but that -ing
//               r-coda          an r follows that starts no syllable
//               ing             the vowel is the i of the word's last -ing
//               ing-after       the word's last -ing follows
//               final-ia        the syllable before a final -ia
//               short-open-o    one consonant and a last vowel follow, or
//                               two consonants and a vowel
//               short-before    the vowel before the consonant before is
//                               short ("chicken", not "token")
//               spelled-to-end  the vowel's letters end the word
//               closed          a consonant of its own ends the vowel's
//                               syllable: one that no vowel follows, or a
//                               doubled one ("cat", "candy", "scanner")
//               long            the vowel is written with ー
//               final           the consonant ends the word, or an s or z
//                               after it does
//   kana      the vowel's kana: its column and what follows it, "オー",
//             "エア", "ア" with nothing after it; "*" the column of its
//             letters (a ア, e エ, i and y イ, o オ, u ア); "-" no vowel, the
//             consonant's echo vowel; "…" leaves the column or what follows
//             to the rows below: "…ー", "ウ…".
//   r         "r": the vowel takes the r after it (ア or ー); "-": it does
//             not.
//   next      the consonant that the vowel after it starts with: "r"
//             ("camera"), "w" ("power"), "y" ("fire"); "-" none.
//   form      "ya", "yu": the contracted kana of the consonant's row
//             (キャ, チュ); "wh" the row ホワ ホイ ウ ホエ ホ; "i" the
//             consonant's i-kana and the vowel of the letters after the
//             i or e ("onion" ニオ); "o" オ after the consonant's u-kana
//             (クオ); "ッ" doubled, "-" not (of a syllable: the chart's
//             kana, as a row below would have it otherwise); "+i" not
//             doubled, and the consonant that no vowel follows takes its
//             i-kana (the x of "toxic" キシ).
//   example   a word that the convention reads, and its katakana.
struct Row {
  std::string_view id;
  std::string_view question;
  std::string_view phone;
  std::string_view stress;
  std::string_view before;
  std::string_view after;
  std::string_view letters;
  std::string_view spelling;
  std::string_view where;
  std::string_view kana;
  std::string_view r;
  std::string_view next;
  std::string_view form;
  Example example;
};

// The conventions, in the order they are tried.
// clang-format off
constexpr Row kRows[] = {
//   id               question    phone                 stress  before            after          letters            spelling                 where                    kana    r    next  form  example
    {"ia-short",      "vowel",    "!diphthong",         "12",   "",               "",            "",                "",                      "final-ia !r-coda",      "*",    "-", "-",  "",   {"Albania", "アルバニア"}},
    {"logue",         "vowel",    "AO|AA",              "",     "L",              "G",           "o",               "*logue|*logues",        "",                      "オー", "",  "",   "",   {"dialogue", "ダイアローグ"}},
    {"aa-zh",         "vowel",    "AA",                 "12",   "",               "ZH $|ER",     "a",               "",                      "",                      "アー", "",  "",   "",   {"collage", "コラージュ"}},
    {"aa-au",         "vowel",    "AA",                 "",     "",               "",            "au|aw",           "",                      "",                      "オー", "",  "",   "",   {"audio", "オーディオ"}},
    {"aa-a-w",        "vowel",    "AA",                 "",     "",               "!W",          "a(w)",            "",                      "",                      "オー", "",  "",   "",   {"awe", "オー"}},
    {"aa-r",          "vowel",    "AA",                 "",     "",               "",            "",                "",                      "r-coda",                "…ー",  "r", "",   "",   {"card", "カード"}},
    {"aa-a",          "vowel",    "AA",                 "",     "",               "",            "*a*",             "",                      "",                      "ア",   "",  "",   "",   {"pasta", "パスタ"}},
    {"aa-o",          "vowel",    "AA",                 "",     "",               "",            "*o*",             "",                      "",                      "オ",   "",  "",   "",   {"job", "ジョブ"}},
    {"ah-stressed",   "vowel",    "AH",                 "12",   "",               "",            "",                "",                      "",                      "ア",   "",  "",   "",   {"cup", "カップ"}},
    {"ah-age",        "vowel",    "AH",                 "0U",   "",               "JH $",        "a",               "*ge",                   "",                      "エー", "",  "",   "",   {"message", "メッセージ"}},
    {"ism",           "vowel",    "AH",                 "0U",   "Z",              "M $",         "",                "*ism",                  "",                      "-",    "",  "",   "",   {"journalism", "ジャーナリズム"}},
    {"ah-no-letters", "vowel",    "AH",                 "0U",   "",               "",            "-",               "",                      "",                      "-",    "",  "",   "",   {"rhythm", "リズム"}},
    {"ah-le",         "vowel",    "AH",                 "0U",   "",               "L",           "(l)e",            "",                      "",                      "-",    "",  "",   "",   {"table", "テーブル"}},
    {"es-palatal",    "vowel",    "AH|IH",              "0U",   "palatal",        "Z $",         "e",               "*es",                   "",                      "イ",   "",  "",   "",   {"pages", "ページズ"}},
    {"ih-ing",        "vowel",    "IH",                 "",     "",               "",            "",                "",                      "ing",                   "イ",   "",  "",   "",   {"king", "キング"}},
    {"ih-r",          "vowel",    "IH",                 "",     "",               "",            "",                "",                      "r-coda",                "イア", "r", "",   "",   {"clear", "クリア"}},
    {"ih-r-vowel",    "vowel",    "IH",                 "12",   "",               "R vowel",     "ea|ee",           "",                      "",                      "イア", "",  "",   "",   {"engineering", "エンジニアリング"}},
    {"ih-age",        "vowel",    "IH",                 "0",    "",               "JH",          "a*",              "*ge",                   "",                      "エー", "",  "",   "",   {"average", "アベレージ"}},
    {"en-lip",        "vowel",    "AH|IH",              "0U",   "P|B|F|V|S|Z|TH", "N $",         "e",               "*en",                   "",                      "ウ",   "",  "",   "",   {"open", "オープン"}},
    {"en-k-short",    "vowel",    "AH|IH",              "0U",   "K",              "N $",         "e",               "*en",                   "short-before",          "イ",   "",  "",   "",   {"chicken", "チキン"}},
    {"en-k",          "vowel",    "AH|IH",              "0U",   "K",              "N $",         "e",               "*en",                   "",                      "ウ",   "",  "",   "",   {"token", "トークン"}},
    {"en-palatal",    "vowel",    "AH|IH",              "0U",   "palatal",        "N $",         "e",               "*en",                   "",                      "イ",   "",  "",   "",   {"kitchen", "キッチン"}},
    {"en",            "vowel",    "AH|IH",              "0U",   "",               "N $",         "e",               "*en",                   "",                      "エ",   "",  "",   "",   {"garden", "ガーデン"}},
    {"ih-de",         "vowel",    "IH",                 "0",    "$ D",            "T|S",         "e",               "de*",                   "",                      "イ",   "",  "",   "",   {"detect", "ディテクト"}},
    {"ih-prefix",     "vowel",    "IH",                 "0",    "$ .|$ .|$",      "",            "e*|a*",           "re*|be*|pre*",          "",                      "イ",   "",  "",   "",   {"return", "リターン"}},
    {"ih-e-a",        "vowel",    "IH",                 "0",    "",               "",            "e*|a*",           "",                      "",                      "エ",   "",  "",   "",   {"Agnes", "アグネス"}},
    {"son-z",         "vowel",    "AH",                 "0U",   "Z",              "N $",         "o",               "*son",                  "",                      "ウ",   "",  "",   "",   {"season", "シーズン"}},
    {"ful",           "vowel",    "AH",                 "0U",   "F",              "L $",         "u",               "*ful",                  "",                      "ウ",   "",  "",   "",   {"beautiful", "ビューティフル"}},
    {"ous",           "vowel",    "AH",                 "0U",   "",               "S $",         "ou|eou",          "*ous",                  "",                      "ア",   "",  "",   "",   {"serious", "シリアス"}},
    {"palatal-iu",    "vowel",    "AH",                 "0U",   "palatal",        "",            "(i)u",            "",                      "",                      "ア",   "",  "",   "",   {"Lucius", "ルーシャス"}},
    {"palatal-u",     "vowel",    "AH",                 "0U",   "palatal",        "",            "u",               "",                      "",                      "ウ",   "",  "",   "",   {"fortune", "フォーチュン"}},
    {"ai",            "vowel",    "AH",                 "0U",   "",               "",            "ai",              "",                      "",                      "エ",   "",  "",   "",   {"captain", "キャプテン"}},
    {"ate",           "vowel",    "AH",                 "0U",   "",               "T $",         "a",               "*ate",                  "",                      "エー", "",  "",   "",   {"private", "プライベート"}},
    {"ium",           "vowel",    "AH",                 "0U",   "",               "M $",         "u",               "*ium",                  "",                      "ウ",   "",  "",   "",   {"planetarium", "プラネタリウム"}},
    {"dom",           "vowel",    "AH",                 "0U",   "D",              "M $|Z",       "o",               "*dom|*doms",            "",                      "ア",   "",  "",   "",   {"freedom", "フリーダム"}},
    {"omize",         "vowel",    "AH",                 "0U",   "",               "M AY",        "o",               "*omize*|*omiz*",        "",                      "ア",   "",  "",   "",   {"customize", "カスタマイズ"}},
    {"ah-prefix",     "vowel",    "AH",                 "0",    "$ R|D|B",        "!K|S|P|L",    "e",               "re*|de*|be*",           "",                      "イ",   "",  "",   "",   {"refine", "リファイン"}},
    {"ah-letters",    "vowel",    "AH",                 "0U",   "",               "",            "",                "",                      "",                      "*",    "",  "",   "",   {"banana", "バナナ"}},
    {"ao-r-final",    "vowel",    "AO",                 "",     "",               "R $",         "",                "*ore|*oor|*oar|*our",   "r-coda",                "オア", "r", "",   "",   {"door", "ドア"}},
    {"ao-r",          "vowel",    "AO",                 "",     "",               "",            "",                "",                      "r-coda",                "オー", "r", "",   "",   {"fork", "フォーク"}},
    {"ao-r-i",        "vowel",    "AO",                 "12",   "",               "R IY",        "",                "",                      "",                      "オー", "",  "",   "",   {"story", "ストーリー"}},
    {"ao-all",        "vowel",    "AO",                 "",     "",               "",            "a(ll)",           "",                      "",                      "オー", "",  "",   "",   {"ball", "ボール"}},
    {"ao-al",         "vowel",    "AO",                 "",     "",               "L !D|Z|W|vowel|$", "a(l)",      "",                      "",                      "オ",   "",  "",   "",   {"salt", "ソルト"}},
    {"ao-a",          "vowel",    "AO",                 "12U",  "",               "",            "*a*|ou|oa",       "",                      "",                      "オー", "",  "",   "",   {"water", "ウォーター"}},
    {"aw-vowel",      "vowel",    "AW",                 "",     "",               "",            "",                "",                      "vowel-after",           "ア",   "",  "w",  "",   {"power", "パワー"}},
    {"ay-y-er",       "vowel",    "AY",                 "",     "",               "ER !vowel",   "y*|u|e|-",        "",                      "",                      "",     "",  "y",  "",   {"dryer", "ドライヤー"}},
    {"eh-r",          "vowel",    "EH",                 "",     "",               "",            "",                "",                      "r-coda",                "エア", "r", "",   "",   {"care", "ケア"}},
    {"eh-r-vowel",    "vowel",    "EH",                 "12",   "",               "R vowel",     "ai|ae|ea|ei",     "",                      "",                      "エア", "",  "",   "",   {"airy", "エアリー"}},
    {"eh-a-r",        "vowel",    "EH",                 "",     "",               "R",           "a",               "",                      "",                      "ア",   "",  "",   "",   {"marathon", "マラソン"}},
    {"er-u-zh",       "vowel",    "ER",                 "",     "ZH",             "",            "u(r)|ur",         "",                      "vowel-after",           "*",    "",  "r",  "",   {"treasury", "トレジャリー"}},
    {"er-u-ing",      "vowel",    "ER",                 "",     "palatal",        "",            "u(r)|ur",         "",                      "vowel-after ing-after", "*",    "",  "r",  "",   {"capturing", "キャプチャリング"}},
    {"er-u-palatal",  "vowel",    "ER",                 "",     "palatal",        "",            "u(r)|ur",         "",                      "vowel-after",           "ウ",   "",  "r",  "",   {"natural", "ナチュラル"}},
    {"er-inter",      "vowel",    "ER",                 "0",    "N T",            "vowel",       "e(r)|er",         "inter*",                "",                      "アー", "",  "r",  "",   {"interaction", "インターラクション"}},
    {"er-ering",      "vowel",    "ER",                 "0",    "",               "IH NG $",     "e(r)|er",         "*ering",                "",                      "ア",   "",  "r",  "",   {"catering", "ケータリング"}},
    {"er-ery",        "vowel",    "ER",                 "0",    "!palatal",       "IY $|Z",      "e(r)|er",         "*ery|*eries",           "",                      "ア",   "",  "r",  "",   {"delivery", "デリバリー"}},
    {"er-fer",        "vowel",    "ER",                 "0",    "F",              "vowel N",     "e(r)|er",         "",                      "",                      "ア",   "",  "r",  "",   {"conference", "コンファレンス"}},
    {"er-vowel",      "vowel",    "ER",                 "",     "",               "",            "",                "",                      "vowel-after",           "*",    "",  "r",  "",   {"camera", "カメラ"}},
    {"er-ier",        "vowel",    "ER",                 "0",    "IY",             "$",           "",                "*ear|*rrier",           "",                      "ア",   "",  "",   "",   {"barrier", "バリア"}},
    {"er-ful",        "vowel",    "ER",                 "0",    "",               "F AH L",      "",                "*rful*",                 "",                      "ア",   "",  "",   "",   {"wonderful", "ワンダフル"}},
    {"er-ire",        "vowel",    "ER",                 "0",    "AY",             "$",           "",                "*ire|*oir",             "",                      "ア",   "",  "",   "",   {"fire", "ファイア"}},
    {"er-ern",        "vowel",    "ER",                 "0U",   "T|D|DH",         "N $",         "e(r)|er",         "*ern",                  "",                      "ア",   "",  "",   "",   {"modern", "モダン"}},
    {"er-or-final",   "vowel",    "ER",                 "0U",   "",               ".|$ .|$ $",   "o(r)|or",         "*ord|*ort|*ords|*orts", "",                      "オー", "",  "",   "",   {"effort", "エフォート"}},
    {"er-for",        "vowel",    "ER",                 "0U",   "",               "consonant .", "",                "f{o}r*",                "",                      "オー", "",  "",   "",   {"forget", "フォーゲット"}},
    {"er-or-t",       "vowel",    "ER",                 "0U",   "",               "T .",         "o(r)|or",         "",                      "",                      "オー", "",  "",   "",   {"effortless", "エフォートレス"}},
    {"er-ormation",   "vowel",    "ER",                 "0U",   "",               "M .",         "o(r)|or",         "*ormation*",            "",                      "オー", "",  "",   "",   {"transformation", "トランスフォーメーション"}},
    {"ey-a-weak",     "vowel",    "EY",                 "0",    "",               "",            "a",               "",                      "",                      "ア",   "",  "",   "",   {"vacation", "バケーション"}},
    {"ey-e-last",     "vowel",    "EY",                 "",     "",               "",            "e|et|ez|ais",     "",                      "last",                  "エ",   "",  "",   "",   {"cliche", "クリシェ"}},
    {"ey-nj",         "vowel",    "EY",                 "",     "",               "N JH",        "",                "",                      "",                      "エ",   "",  "",   "",   {"change", "チェンジ"}},
    {"ey-er",         "vowel",    "EY",                 "",     "",               "ER",          "",                "",                      "",                      "",     "",  "y",  "",   {"player", "プレイヤー"}},
    {"ey-vowel",      "vowel",    "EY",                 "",     "",               "",            "",                "",                      "vowel-after",           "エイ", "",  "",   "",   {"layer", "レイヤー"}},
    {"ey-a",          "vowel",    "EY",                 "",     "",               "",            "a|ea",            "",                      "",                      "エー", "",  "",   "",   {"game", "ゲーム"}},
    {"ey-ay-end",     "vowel",    "EY",                 "02U",  "!W",             "",            "ay",              "",                      "spelled-to-end",        "エー", "",  "",   "",   {"holiday", "ホリデー"}},
    {"ey-ay-cluster", "vowel",    "EY",                 "1",    "consonant L|R",  "",            "ay",              "",                      "spelled-to-end",        "エー", "",  "",   "",   {"play", "プレー"}},
    {"ey-ai-l",       "vowel",    "EY",                 "",     "",               "L",           "ai",              "",                      "",                      "エー", "",  "",   "",   {"tail", "テール"}},
    {"iy-ay",         "vowel",    "IY",                 "",     "",               "",            "ay",              "",                      "!vowel-after",          "エー", "",  "",   "",   {"Murray", "マレー"}},
    {"iy-e-o",        "vowel",    "IY",                 "",     "",               "",            "e(o)",            "",                      "vowel-after",           "エ",   "",  "",   "",   {"video", "ビデオ"}},
    {"iy-vowel",      "vowel",    "IY",                 "",     "",               "",            "",                "",                      "vowel-after",           "イ",   "",  "",   "",   {"piano", "ピアノ"}},
    {"iy-i-last",     "vowel",    "IY",                 "02",   "",               "",            "i",               "",                      "last",                  "イ",   "",  "",   "",   {"safari", "サファリ"}},
    {"iy-ine",        "vowel",    "IY",                 "",     "",               "N $",         "",                "*ine",                  "",                      "イ",   "",  "",   "",   {"magazine", "マガジン"}},
    {"iy-e-first",    "vowel",    "IY",                 "0",    "$",              "consonant",   "e",               "",                      "",                      "エ",   "",  "",   "",   {"ecological", "エコロジカル"}},
    {"iy-re",         "vowel",    "IY",                 "1",    "$ R",            "!JH|vowel|$ !AH", "e",               "r{e}*",                 "",                      "イ",   "",  "",   "",   {"recall", "リコール"}},
    {"iy-secondary",  "vowel",    "IY",                 "2",    "",               "",            "e|i|y",           "",                      "!last",                 "イ",   "",  "",   "",   {"rehabilitation", "リハビリテーション"}},
    {"iy-stressed",   "vowel",    "IY",                 "12U",  "",               "",            "",                "",                      "",                      "イー", "",  "",   "",   {"speed", "スピード"}},
    {"iy-last",       "vowel",    "IY",                 "",     "",               "",            "",                "",                      "last",                  "イー", "",  "",   "",   {"happy", "ハッピー"}},
    {"iy-s-z",        "vowel",    "IY",                 "",     "",               "S|Z $",       "",                "",                      "",                      "イー", "",  "",   "",   {"series", "シリーズ"}},
    {"ow-er",         "vowel",    "OW",                 "",     "",               "ER",          "",                "",                      "vowel-after",           "オー", "",  "w",  "",   {"lower", "ローワー"}},
    {"ow-vowel",      "vowel",    "OW",                 "",     "",               "",            "",                "",                      "vowel-after",           "オ",   "",  "",   "",   {"poem", "ポエム"}},
    {"ow-ow",         "vowel",    "OW",                 "",     "",               "consonant",   "ow",              "",                      "!last",                 "オウ", "",  "",   "",   {"bowl", "ボウル"}},
    {"ow-short-open", "vowel",    "OW",                 "",     "",               "",            "o",               "",                      "short-open-o",          "オ",   "",  "",   "",   {"photo", "フォト"}},
    {"ow-ghost",      "vowel",    "OW",                 "12U",  "",               "S T",         "o[st]",           "gh*",                   "",                      "オー", "",  "",   "",   {"ghost", "ゴースト"}},
    {"ow-st",         "vowel",    "OW",                 "",     "",               "S T",         "o[st]",           "",                      "",                      "オ",   "",  "",   "",   {"post", "ポスト"}},
    {"ow-pro",        "vowel",    "OW",                 "",     "",               "",            "",                "pr{o}*",                "",                      "オ",   "",  "",   "",   {"protest", "プロテスト"}},
    {"ow-primary",    "vowel",    "OW",                 "1",    "",               "",            "",                "",                      "",                      "オー", "",  "",   "",   {"home", "ホーム"}},
    {"ow-o-last",     "vowel",    "OW",                 "",     "",               "",            "o",               "",                      "last",                  "オ",   "",  "",   "",   {"piano", "ピアノ"}},
    {"ow-secondary",  "vowel",    "OW",                 "2U",   "",               "",            "",                "",                      "",                      "オー", "",  "",   "",   {"rainbow", "レインボー"}},
    {"ow-ow-last",    "vowel",    "OW",                 "",     "",               "",            "ow",              "",                      "last",                  "オー", "",  "",   "",   {"yellow", "イエロー"}},
    {"oy-al",         "vowel",    "OY",                 "",     "",               "AH L",        "*(al)|*(yal)",    "",                      "",                      "",     "",  "y",  "",   {"royal", "ロイヤル"}},
    {"uh-r",          "vowel",    "UH",                 "",     "",               "",            "",                "",                      "r-coda",                "ウア", "r", "",   "",   {"pure", "ピュア"}},
    {"uw-muni",       "vowel",    "UW",                 "",     "M Y",            "N vowel",     "u",               "",                      "",                      "ウ",   "-", "",   "",   {"communicate", "コミュニケート"}},
    {"uw-uni",        "vowel",    "UW",                 "",     "",               "",            "",                "{u}ni*",                "",                      "ウ",   "-", "",   "",   {"unit", "ユニット"}},
    {"uw-r",          "vowel",    "UW",                 "",     "",               "",            "",                "",                      "r-coda",                "ウア", "r", "",   "",   {"poor", "プア"}},
    {"uw-vowel",      "vowel",    "UW",                 "",     "",               "",            "",                "",                      "vowel-after",           "ウ",   "",  "",   "",   {"duo", "デュオ"}},
    {"uw-secondary",  "vowel",    "UW",                 "2",    "",               "",            "u",               "",                      "!last !closed",         "ウ",   "",  "",   "",   {"enumeration", "エニュメレーション"}},
    {"uw-stressed",   "vowel",    "UW",                 "12U",  "",               "",            "",                "",                      "",                      "ウー", "",  "",   "",   {"school", "スクール"}},
    {"uw-last",       "vowel",    "UW",                 "",     "",               "",            "",                "",                      "last",                  "ウー", "",  "",   "",   {"menu", "メニュー"}},
    {"wa-ch-sh",      "syllable", "AA",                 "",     "W",              "CH|SH",       "*a*",             "",                      "",                      "オ…",  "",  "",   "",   {"watch", "ウォッチ"}},
    {"ka-nt",         "syllable", "AE",                 "12",   "K|G",            "N T",         "",                "",                      "",                      "",     "",  "",   "-",  {"canto", "カント"}},
    {"kya",           "syllable", "AE",                 "12",   "K|G",            "!L",          "",                "",                      "closed",                "",     "",  "",   "ya", {"cat", "キャット"}},
    {"kya-open",      "syllable", "AE",                 "1",    "K|G",            "CH|DH|V|R",   "",                "",                      "",                      "",     "",  "",   "ya", {"gather", "ギャザー"}},
    {"kya-a-r",       "syllable", "EH",                 "",     "K|G",            "R",           "a",               "",                      "!r-coda",               "",     "",  "",   "ya", {"Caroline", "キャロライン"}},
    {"yod",           "syllable", "UW",                 "",     "T|D|N",          "",            "u*|ew|eu|ue",     "",                      "",                      "",     "",  "",   "yu", {"tune", "チューン"}},
    {"yod-l",         "syllable", "UW",                 "",     "vowel L",        "",            "u*",              "",                      "",                      "",     "",  "",   "yu", {"solution", "ソリューション"}},
    {"wh",            "syllable", "vowel",              "",     "$ W",            "",            "",                "wh*",                   "",                      "",     "",  "",   "wh", {"white", "ホワイト"}},
    {"y-i-e",         "glide",    "!UW|UH",             "",     "Y",              "",            "i*|e*",           "",                      "",                      "",     "",  "",   "i",  {"million", "ミリオン"}},
    {"y-u",           "glide",    "AH|UH|ER",           "",     "Y",              "",            "u*",              "",                      "",                      "ウ…",  "",  "",   "",   {"regular", "レギュラー"}},
    {"y-ure",         "glide",    "ER",                 "",     "Y",              "",            "u(r)|ur",         "",                      "long",                  "…ア",  "",  "",   "",   {"figure", "フィギュア"}},
    {"qua-l-n",       "glide",    "AA",                 "",     "!S K W",         "L|N",         "ua",              "",                      "",                      "",     "",  "",   "o",  {"quality", "クオリティー"}},
    {"g-after-u",     "double",   "G",                  "",     "AH",             "",            "",                "",                      "final",                 "",     "",  "",   "-",  {"bug", "バグ"}},
    {"log",           "double",   "G",                  "",     "L AO|AA",        "",            "",                "*log|*logue|*logs|*logues", "",                  "",     "",  "",   "-",  {"blog", "ブログ"}},
    {"pse",           "double",   "P",                  "",     "",               "S $",         "",                "*pse",                  "",                      "",     "",  "",   "-",  {"collapse", "コラプス"}},
    {"final-stop",    "double",   "P|T|K|CH|JH|D|G|SH", "",     "",               "",            "",                "",                      "final",                 "",     "",  "",   "ッ", {"bed", "ベッド"}},
    {"final-other",   "double",   "consonant",          "",     "",               "",            "",                "",                      "final",                 "",     "",  "",   "-",  {"bus", "バス"}},
    {"tting",         "double",   "T",                  "1U",   "",               "",            "*(tting)",        "",                      "",                      "",     "",  "",   "ッ", {"setting", "セッティング"}},
    {"tton",          "double",   "T",                  "1",    "!AH",            "",            "*(tton)",         "",                      "",                      "",     "",  "",   "ッ", {"cotton", "コットン"}},
    {"tton-u",        "double",   "T",                  "1U",   "AH",             "",            "*(tton)",         "",                      "",                      "",     "",  "",   "-",  {"mutton", "マトン"}},
    {"ttle",          "double",   "T",                  "1U",   "",               "",            "*(ttl)|*(tty)|*(tties)",  "",                      "",                      "",     "",  "",   "-",  {"bottle", "ボトル"}},
    {"tt",            "double",   "T",                  "1U",   "",               "vowel|L",     "*[tt]",           "",                      "",                      "",     "",  "",   "ッ", {"cutter", "カッター"}},
    {"t-cluster",     "double",   "T",                  "1",    "",               "!vowel|L|R|S|Z|Y|CH|$", "",       "",                      "",                      "",     "",  "",   "ッ", {"fitness", "フィットネス"}},
    {"ea-d",          "double",   "D|K",                "1U",   "",               "!IY|OW",      "ea",              "",                      "",                      "",     "",  "",   "ッ", {"header", "ヘッダー"}},
    {"pp",            "double",   "P",                  "1U",   "",               "",            "*[pp]",           "",                      "",                      "",     "",  "",   "ッ", {"happy", "ハッピー"}},
    {"ffle",          "double",   "F",                  "1U",   "",               "",            "*(ffle)",         "",                      "",                      "",     "",  "",   "ッ", {"waffle", "ワッフル"}},
    {"cc-kk",         "double",   "K",                  "1U",   "",               "vowel|L",     "*[cc]|*[kk]",     "",                      "",                      "",     "",  "",   "ッ", {"mecca", "メッカ"}},
    {"oo-k",          "double",   "K",                  "1U",   "UH",             "",            "oo[k]",           "",                      "",                      "",     "",  "",   "ッ", {"cookie", "クッキー"}},
    {"x-cluster",     "double",   "K",                  "1",    "",               "S !T|P|K|CH|vowel", "*[x]",       "",                      "",                      "",     "",  "",   "ッ", {"Oxford", "オックスフォード"}},
    {"x-i",           "double",   "K",                  "",     "",               "S vowel !NG|S|Z", "*[x]",        "*xi*",                   "",                      "",     "",  "",   "+i", {"toxic", "トキシック"}},
    {"ck-et-en",      "double",   "K",                  "1U",   "",               "",            "*(cket)|*(cken)", "",                      "",                      "",     "",  "",   "-",  {"jacket", "ジャケット"}},
    {"ck",            "double",   "K",                  "1U",   "",               "",            "*[ck]",           "",                      "",                      "",     "",  "",   "ッ", {"locker", "ロッカー"}},
    {"tch",           "double",   "CH",                 "1U",   "",               "",            "*[tch]",          "",                      "",                      "",     "",  "",   "ッ", {"kitchen", "キッチン"}},
    {"ish-suffix",    "double",   "SH",                 "0",    "",               "IH|ER",       "i[sh]",           "",                      "",                      "",     "",  "",   "ッ", {"publishing", "パブリッシング"}},
    {"ss-sh",         "double",   "SH",                 "1U",   "",               "",            "*[ss]|*[sh]",     "",                      "",                      "",     "",  "",   "ッ", {"mission", "ミッション"}},
    {"ss-weak",       "double",   "S",                  "1U",   "",               "AH|IH|EH K|P|B|M|D|F|T", "*[ss]",  "",                      "",                      "",     "",  "",   "-",  {"classic", "クラシック"}},
    {"ss",            "double",   "S",                  "1U",   "",               "vowel",       "*[ss]",           "",                      "",                      "",     "",  "",   "ッ", {"message", "メッセージ"}},
};
// clang-format on

// Reading the rows, at compile time: a row that the notation does not
// allow calls this function, which no constant expression may call, and so
// stops the build at that row.
void bad_row(const char* /*why*/) {}

constexpr PhoneSet with_feature(Feature feature) {
  PhoneSet set;
  for (int i = 0; i < kPhoneCount; ++i) {
    if (lexicon::has_feature(static_cast<Phone>(i), feature)) set.bits |= std::uint64_t{1} << i;
  }
  return set;
}

constexpr std::uint64_t kAllPhones = (std::uint64_t{1} << kPhoneCount) - 1;
constexpr std::uint64_t kEdge = std::uint64_t{1} << PhoneSet::kEdgeBit;

struct FeatureName {
  std::string_view name;
  Feature feature;
};

constexpr FeatureName kFeatureNames[] = {
    {"vowel", Feature::kVowel},       {"voiceless", Feature::kVoiceless},
    {"stop", Feature::kStop},         {"fricative", Feature::kFricative},
    {"sibilant", Feature::kSibilant}, {"palatal", Feature::kPalatal},
    {"nasal", Feature::kNasal},       {"liquid", Feature::kLiquid},
    {"glide", Feature::kGlide},       {"lip", Feature::kLip},
    {"velar", Feature::kVelar},       {"diphthong", Feature::kDiphthong},
};

// One name: a phone, a feature, "consonant", "." or "$".
constexpr std::uint64_t named_phones(std::string_view name) {
  if (name == ".") return kAllPhones;
  if (name == "$") return kEdge;
  if (name == "consonant") return kAllPhones & ~with_feature(Feature::kVowel).bits;
  for (const FeatureName& f : kFeatureNames) {
    if (f.name == name) return with_feature(f.feature).bits;
  }
  for (int i = 0; i < kPhoneCount; ++i) {
    if (lexicon::kPhoneNames[static_cast<std::size_t>(i)] == name) return std::uint64_t{1} << i;
  }
  bad_row("no such phone or feature");
  return 0;
}

// The next piece of `text` up to `separator`, taken off its front.
constexpr std::string_view take(std::string_view& text, char separator) {
  const std::size_t end = text.find(separator);
  const std::string_view piece = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return piece;
}

// "A|B", "!A|B".
constexpr PhoneSet phone_set(std::string_view text) {
  const bool neither = text.starts_with('!');
  if (neither) text.remove_prefix(1);
  if (text.empty()) bad_row("no phone");
  PhoneSet set;
  while (!text.empty()) set.bits |= named_phones(take(text, '|'));
  if (neither) set.bits = ~set.bits & (kAllPhones | kEdge);
  return set;
}

// Phones apart by spaces, kept the nearest first.
constexpr PhonePattern phone_pattern(std::string_view text, bool nearest_last) {
  PhonePattern pattern;
  while (!text.empty()) {
    const std::string_view piece = take(text, ' ');
    if (piece.empty()) continue;
    if (pattern.size == pattern.sets.size()) bad_row("more phones than a pattern holds");
    pattern.sets[pattern.size++] = phone_set(piece);
  }
  if (nearest_last) {
    for (std::size_t i = 0, j = pattern.size; i + 1 < j; ++i, --j) {
      const PhoneSet nearer = pattern.sets[j - 1];
      pattern.sets[j - 1] = pattern.sets[i];
      pattern.sets[i] = nearer;
    }
  }
  return pattern;
}

constexpr std::uint8_t stresses(std::string_view text) {
  std::uint8_t bits = 0;
  for (const char c : text) {
    switch (c) {
      case '0':
      case '1':
      case '2':
        bits |= static_cast<std::uint8_t>(1 << (c - '0'));
        break;
      case 'U':
        bits |= 1 << static_cast<int>(lexicon::Stress::kUnknown);
        break;
      default:
        bad_row("no such stress");
    }
  }
  return bits;
}

// "(l)e", "o(r)", "a*", "*ormation*", "-".
constexpr LetterAlternative letter_alternative(std::string_view text) {
  LetterAlternative a;
  if (text.starts_with('(')) {
    const std::size_t close = text.find(')');
    if (close == std::string_view::npos) bad_row("no ) after (");
    a.before = text.substr(1, close - 1);
    text.remove_prefix(close + 1);
  }
  if (text.ends_with(')') || text.ends_with(']')) {
    a.within_gap = text.ends_with(']');
    const std::size_t open = text.rfind(a.within_gap ? '[' : '(');
    if (open == std::string_view::npos) bad_row("no ( or [ before ) or ]");
    a.after = text.substr(open + 1, text.size() - open - 2);
    text = text.substr(0, open);
  }
  if (text == "-") return a;
  a.open_start = text.starts_with('*');
  if (a.open_start) text.remove_prefix(1);
  a.open_end = text.ends_with('*');
  if (a.open_end) text.remove_suffix(1);
  if (text.find_first_of("*()[]|") != std::string_view::npos) bad_row("a * ( ) [ ] or | astray");
  a.body = text;
  return a;
}

constexpr LetterPattern letter_pattern(std::string_view text) {
  LetterPattern pattern;
  while (!text.empty()) {
    if (pattern.size == pattern.alternatives.size()) bad_row("more ways than a pattern holds");
    pattern.alternatives[pattern.size++] = letter_alternative(take(text, '|'));
  }
  return pattern;
}

// A word's spelling: "*ate", "gh*"; "pr{o}*", kept as the letters before
// the braces, within them and after them.
constexpr LetterPattern spelling_pattern(std::string_view text) {
  LetterPattern pattern;
  while (!text.empty()) {
    if (pattern.size == pattern.alternatives.size()) bad_row("more ways than a pattern holds");
    std::string_view piece = take(text, '|');
    const std::size_t open = piece.find('{');
    if (open == std::string_view::npos) {
      pattern.alternatives[pattern.size++] = letter_alternative(piece);
      continue;
    }
    const std::size_t close = piece.find('}');
    if (close == std::string_view::npos || close < open || piece.starts_with('*')) {
      bad_row("braces out of place");
    }
    LetterAlternative a{.before = piece.substr(0, open),
                        .body = piece.substr(open + 1, close - open - 1),
                        .after = piece.substr(close + 1),
                        .vowel_marked = true};
    a.open_end = a.after.ends_with('*');
    if (a.open_end) a.after.remove_suffix(1);
    pattern.alternatives[pattern.size++] = a;
  }
  return pattern;
}

struct ConditionName {
  std::string_view name;
  Condition condition;
};

constexpr ConditionName kConditionNames[] = {
    {"last", Condition::kLast},
    {"vowel-after", Condition::kVowelAfter},
    {"r-coda", Condition::kRCoda},
    {"ing", Condition::kIng},
    {"ing-after", Condition::kIngAfter},
    {"final-ia", Condition::kFinalIa},
    {"short-open-o", Condition::kShortOpenO},
    {"short-before", Condition::kShortBefore},
    {"spelled-to-end", Condition::kSpelledToEnd},
    {"closed", Condition::kClosed},
    {"long", Condition::kLong},
    {"final", Condition::kFinal},
};

constexpr Conditions conditions(std::string_view text) {
  Conditions where;
  while (!text.empty()) {
    std::string_view name = take(text, ' ');
    if (name.empty()) continue;
    const bool fails = name.starts_with('!');
    if (fails) name.remove_prefix(1);
    bool found = false;
    for (const ConditionName& c : kConditionNames) {
      if (c.name != name) continue;
      (fails ? where.fail : where.hold) |= static_cast<std::uint16_t>(c.condition);
      found = true;
    }
    if (!found) bad_row("no such condition");
  }
  return where;
}

// One kana of the kana column, or "*", "-" or "…", taken off its front.
constexpr std::string_view take_kana(std::string_view& text) {
  // A kana and … are three bytes in UTF-8.
  const std::size_t size = text.starts_with('*') || text.starts_with('-') ? 1 : 3;
  if (text.size() < size) bad_row("not a kana");
  const std::string_view piece = text.substr(0, size);
  text.remove_prefix(size);
  return piece;
}

constexpr void read_kana(std::string_view text, Result& result) {
  if (text.empty()) return;
  const std::string_view column = take_kana(text);
  constexpr std::array<std::string_view, 5> kColumns = {"ア", "イ", "ウ", "エ", "オ"};
  constexpr std::array<ColumnChoice, 5> kColumnChoices = {
      ColumnChoice::kA, ColumnChoice::kI, ColumnChoice::kU, ColumnChoice::kE, ColumnChoice::kO};
  if (column == "*") {
    result.column = ColumnChoice::kLetters;
  } else if (column == "-") {
    result.column = ColumnChoice::kSilent;
  } else if (column != "…") {
    bool found = false;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      if (kColumns[i] == column) {
        result.column = kColumnChoices[i];
        found = true;
      }
    }
    if (!found) bad_row("no such column");
  }
  if (text.empty()) {
    result.tail = TailChoice::kNone;
  } else if (text == "ー") {
    result.tail = TailChoice::kLong;
  } else if (text == "イ") {
    result.tail = TailChoice::kI;
  } else if (text == "ウ") {
    result.tail = TailChoice::kU;
  } else if (text == "ア") {
    result.tail = TailChoice::kA;
  } else if (text != "…") {
    bad_row("no such tail");
  }
}

constexpr Result result(const Row& row) {
  Result result;
  read_kana(row.kana, result);
  if (row.r == "r") {
    result.r = RChoice::kTakes;
  } else if (row.r == "-") {
    result.r = RChoice::kLeaves;
  } else if (!row.r.empty()) {
    bad_row("r is r or -");
  }
  if (row.next == "r") {
    result.next = OnsetChoice::kR;
  } else if (row.next == "w") {
    result.next = OnsetChoice::kW;
  } else if (row.next == "y") {
    result.next = OnsetChoice::kY;
  } else if (row.next == "-") {
    result.next = OnsetChoice::kNone;
  } else if (!row.next.empty()) {
    bad_row("no such next consonant");
  }
  constexpr std::array<std::string_view, 8> kForms = {"ya", "yu", "wh", "i", "o", "ッ", "-", "+i"};
  constexpr std::array<FormChoice, 8> kFormChoices = {
      FormChoice::kContractedA, FormChoice::kContractedU, FormChoice::kWh,     FormChoice::kIKana,
      FormChoice::kO,           FormChoice::kDoubled,     FormChoice::kSingle, FormChoice::kEchoI};
  if (!row.form.empty()) {
    bool found = false;
    for (std::size_t i = 0; i < kForms.size(); ++i) {
      if (kForms[i] == row.form) {
        result.form = kFormChoices[i];
        found = true;
      }
    }
    if (!found) bad_row("no such form");
  }
  return result;
}

constexpr Question question(std::string_view text) {
  if (text == "vowel") return Question::kVowel;
  if (text == "syllable") return Question::kSyllable;
  if (text == "glide") return Question::kGlide;
  if (text != "double") bad_row("no such question");
  return Question::kDoubling;
}

constexpr Convention convention(const Row& row) {
  if (row.id.empty() || row.example.word.empty() || row.example.katakana.empty()) {
    bad_row("a row without its id or example");
  }
  return {.id = row.id,
          .question = question(row.question),
          .phone = phone_set(row.phone),
          .stresses = stresses(row.stress),
          .before = phone_pattern(row.before, true),
          .after = phone_pattern(row.after, false),
          .letters = letter_pattern(row.letters),
          .spelling = spelling_pattern(row.spelling),
          .where = conditions(row.where),
          .result = result(row),
          .example = row.example};
}

constexpr std::array<Convention, std::size(kRows)> kConventions = [] {
  std::array<Convention, std::size(kRows)> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = convention(kRows[i]);
    for (std::size_t j = 0; j < i; ++j) {
      if (out[j].id == out[i].id) bad_row("an id twice");
    }
  }
  return out;
}();

static_assert(kConventions.size() <= kMaxConventions,
              "more conventions than a ConventionSet holds");

// The rows by question, stress and phone, which the katakana's writer reads
// (loanword/internal/convention_index.h).
constexpr internal::ConventionIndex<internal::index_size(kConventions)> kIndex =
    internal::make_convention_index<internal::index_size(kConventions)>(kConventions);

}  // namespace

std::span<const Convention> conventions() { return kConventions; }

namespace internal {

ConventionList conventions_of(Question question, lexicon::Stress stress, Phone phone) {
  return kIndex.list(question, stress, phone);
}

}  // namespace internal

}  // namespace romify::loanword
