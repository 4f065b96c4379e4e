#include "romaji/katakana.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "letter_to_sound/rule_matcher.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"
#include "romaji/syllable_table.h"
#include "test_support/word_list.h"

namespace romify {
namespace {

std::string english_to_romaji(std::string_view english) {
  return syllables_to_romaji(phonemes_to_syllables(english_to_phonemes(english)));
}

bool has_latin_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

struct Case {
  std::string in;
  std::string out;
};

TEST(RomajiToKatakana, EnglishThroughEveryStage) {
  const Case cases[] = {
      {"computer", "コンピューター"},
      {"cat, dog", "キャット ドグ"},
      {"big apple", "ビガッパル"},
      {"music", "ミューチック"},
      {"stop", "ストップ"},
      {"this", "チス"},
      {"thank you", "サンキュー"},
      {"Ann", "アン"},
      {"Mississippi", "ミシシッピ"},
      {"evolve", "エヴォルッヴ"},
      {"have a view", "ハヴァ ヴュー"},
      {"BBC", "ブック"},
      {"ttyl", "チル"},
      {"mmm", "ム"},
      {"McCain", "ヌッケーン"},
      {"Mbabane", "ヌベーベーン"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(romaji_to_katakana(english_to_romaji(c.in)), c.out) << c.in;
  }
}

TEST(RomajiToKatakana, Conventions) {
  const Case cases[] = {
      // The long mark.
      {"to^", "トー"},
      {"^", "ー"},
      // The longest syllable that stands there.
      {"shu", "シュ"},
      {"kyu^", "キュー"},
      {"chya", "チャ"},
      {"tsu", "ツ"},
      {"fuotto", "フオット"},
      // A doubled consonant is ッ before its syllable; a run, one ッ.
      {"akka", "アッカ"},
      {"itte", "イッテ"},
      {"kappu", "カップ"},
      {"essu", "エッス"},
      {"oddo", "オッド"},
      {"abbu", "アッブ"},
      {"arri", "アッリ"},
      {"ekkyu", "エッキュ"},
      {"itchi", "イッチ"},
      {"ittsu", "イッツ"},
      {"asshi", "アッシ"},
      {"ohfu", "オッフ"},
      {"akkku", "アック"},
      {"osssu", "オッス"},
      {"ittchi", "イッチ"},
      // n and m inside a word.
      {"an", "アン"},
      {"anka", "アンカ"},
      {"ana", "アナ"},
      {"anyu", "アニュ"},
      {"anna", "アンナ"},
      {"annya", "アンニャ"},
      {"ann", "アン"},
      {"annddo", "アンッド"},
      {"annn", "アンン"},
      {"amma", "アンマ"},
      {"amnvvu", "アンンッヴ"},
      {"konpyu^ta^", "コンピューター"},
      // The extended kana.
      {"ti", "ティ"},
      {"di", "ディ"},
      {"du", "ドゥ"},
      {"tu", "トゥ"},
      {"dyu", "デュ"},
      {"fa fi fe fo fyu", "ファ フィ フェ フォ フュ"},
      {"va vi vu ve vo vyu", "ヴァ ヴィ ヴ ヴェ ヴォ ヴュ"},
      {"tsa tsi tse tso", "ツァ ツィ ツェ ツォ"},
      {"she che je", "シェ チェ ジェ"},
      // Kunrei-style spellings, and the choice for tyu.
      {"si zi hu", "シ ジ フ"},
      {"sya syu zyu", "シャ シュ ジュ"},
      {"chya shya jya", "チャ シャ ジャ"},
      {"tya tyu dya", "チャ チュ ジャ"},
      // Spaces stay where they are.
      {"  a  i  ", "  ア  イ  "},
  };
  for (const Case& c : cases) EXPECT_EQ(romaji_to_katakana(c.in), c.out) << c.in;
}

// No word starts with ッ or ン: the start of the string, or any byte but a
// to z and ^ before it, starts a word.
TEST(RomajiToKatakana, WordStarts) {
  const Case cases[] = {
      // A doubling gives its syllable alone.
      {"bbukku", "ブック"},
      {"tchiru", "チル"},
      {"hfu", "フ"},
      {"kkkyu", "キュ"},
      {"ttsu", "ツ"},
      {"sshi", "シ"},
      {"a kka", "ア カ"},
      {"kka, tte", "カ, テ"},
      {"1ppu", "1プ"},
      {"Xkka", "Xカ"},
      {"xkka", "xッカ"},      // x is a letter: the word began before it
      {"a^kka", "アーッカ"},  // and so is ^
      {"kk", "kk"},           // no syllable: the letters stay
      // A run of n and m before the na or ma row gives that row alone.
      {"na", "ナ"},
      {"nyu", "ニュ"},
      {"nna", "ナ"},
      {"nnya", "ニャ"},
      {"mma", "マ"},
      {"mna", "ナ"},
      {"nmu", "ム"},
      {"mmmu", "ム"},
      // Any other run, the nu or mu of its last letter.
      {"n", "ヌ"},
      {"m", "ム"},
      {"nn", "ヌ"},
      {"mm", "ム"},
      {"nka", "ヌカ"},
      {"nkke^n", "ヌッケーン"},
      {"nbbu", "ヌッブ"},
      {"nnddo", "ヌッド"},
      {"mnvvu", "ヌッヴ"},
      {"mbu", "ムブ"},
      {"n^", "ヌー"},
      {"a n", "ア ヌ"},
      {"an nka", "アン ヌカ"},
      {"a^nka", "アーンカ"},
  };
  for (const Case& c : cases) EXPECT_EQ(romaji_to_katakana(c.in), c.out) << c.in;
}

TEST(RomajiToKatakana, VuAsBuPicksTheBaRow) {
  const Case cases[] = {
      {"va vi vu ve vo", "バ ビ ブ ベ ボ"},
      {"vya vyu vyo", "ビャ ビュ ビョ"},
      {"evoruvvu", "エボルッブ"},
      {"ba bu", "バ ブ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(romaji_to_katakana(c.in, {.vu_as_bu = true}), c.out) << c.in;
  }
  EXPECT_EQ(romaji_to_katakana("vu"), "ヴ");
}

TEST(RomajiToKatakana, BytesWithoutKanaPassThrough) {
  const Case cases[] = {
      {"", ""},
      {"KA", "KA"},
      {"ka, 1!", "カ, 1!"},
      {std::string("a\0i", 3), std::string("ア\0イ", 7)},
      {"\x80\xff"
       "a",
       "\x80\xff"
       "ア"},
      {"コ", "コ"},
      // Letters that start no syllable and double none.
      {"x", "x"},
      {"xa", "xア"},
      {"lq", "lq"},
      {"k", "k"},
      {"kk", "kk"},
      {"ttx", "ttx"},
      {"kyi", "kyイ"},
      {"ca", "cア"},
  };
  for (const Case& c : cases) EXPECT_EQ(romaji_to_katakana(c.in), c.out) << c.in;

  const std::string run(100000, 'k');
  EXPECT_EQ(romaji_to_katakana(run), run);
}

// Every byte alone: its kana when it is a one-letter syllable, else itself.
TEST(RomajiToKatakana, EveryByteAlone) {
  const Case syllables[] = {{"a", "ア"}, {"i", "イ"}, {"u", "ウ"}, {"e", "エ"},
                            {"o", "オ"}, {"n", "ヌ"}, {"m", "ム"}, {"^", "ー"}};
  for (int byte = 0; byte < 256; ++byte) {
    const std::string in(1, static_cast<char>(byte));
    std::string expected = in;
    for (const Case& c : syllables) {
      if (c.in == in) expected = c.out;
    }
    EXPECT_EQ(romaji_to_katakana(in), expected) << "byte " << byte;
  }
}

bool is_ascii_letters(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// Where a word of `katakana` starts with a small kana or ン: a word starts
// the text or follows an ASCII byte. npos when none does.
std::size_t small_kana_word_start(std::string_view katakana) {
  static constexpr std::string_view kNoStart[] = {"ッ", "ャ", "ュ", "ョ", "ァ",
                                                  "ィ", "ゥ", "ェ", "ォ", "ン"};
  for (std::size_t i = 0; i < katakana.size(); ++i) {
    if (i != 0 && static_cast<unsigned char>(katakana[i - 1]) >= 0x80) continue;
    for (const std::string_view kana : kNoStart) {
      if (katakana.substr(i).starts_with(kana)) return i;
    }
  }
  return std::string_view::npos;
}

// The word list of Debian's wamerican, which CI installs: a word of ASCII
// letters gives katakana alone, and no word of the katakana of any line
// starts with a small kana or ン.
TEST(RomajiToKatakana, EveryEnglishWordBecomesKana) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_GT(words.size(), 50000u) << "the word list " << test_support::kWordListPath
                                  << " is missing or short";
  std::size_t failures = 0;
  for (const std::string& word : words) {
    std::vector<SkippedByte> skipped;
    const std::string romaji =
        syllables_to_romaji(phonemes_to_syllables(english_to_phonemes(word, skipped)));
    for (const bool vu_as_bu : {false, true}) {
      const std::string katakana = romaji_to_katakana(romaji, {.vu_as_bu = vu_as_bu});
      if (((is_ascii_letters(word) && has_latin_letter(katakana)) ||
           small_kana_word_start(katakana) != std::string_view::npos) &&
          ++failures <= 20) {
        ADD_FAILURE() << word << " -> " << romaji << " -> " << katakana;
      }
    }
  }
  EXPECT_EQ(failures, 0u);
}

// Every syllable string of up to three pieces from the syllable table, and
// spaces, through the assembly: each piece stands for a phoneme, the
// assembly decides the rest. Only "vy" is kept to what the rules allow: it
// comes from the phonemes "vj", which they write only before u, U and V, so
// a vowel follows it.
TEST(RomajiToKatakana, EverySyllableStringBecomesKana) {
  std::set<std::string> distinct = {" "};
  for (const SyllableRow& row : syllable_table) distinct.insert(row.syllable);
  const std::vector<std::string> pieces(distinct.begin(), distinct.end());

  std::size_t failures = 0;
  std::string syllables;
  const std::function<void(int)> extend = [&](int depth) {
    const bool after_vy = syllables.ends_with("vy");
    if (!after_vy) {
      const std::string romaji = syllables_to_romaji(syllables);
      const std::string katakana = romaji_to_katakana(romaji);
      if (has_latin_letter(katakana) && ++failures <= 20) {
        ADD_FAILURE() << '"' << syllables << "\" -> " << romaji << " -> " << katakana;
      }
    }
    if (depth == 3) return;
    for (const std::string& piece : pieces) {
      if (after_vy && piece[0] != 'a' && piece[0] != 'u') continue;
      syllables += piece;
      extend(depth + 1);
      syllables.resize(syllables.size() - piece.size());
    }
  };
  extend(0);
  EXPECT_EQ(failures, 0u);
}

}  // namespace
}  // namespace romify
