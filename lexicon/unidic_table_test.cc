#include "lexicon/unidic_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace romify::lexicon {
namespace {

// Entries of the generated table read back, with the katakana and accent
// type of UniDic 3.1.1's row for the chosen form; and the choices among its
// rows that doc/loanwords.md tells: the full word over its abbreviation
// (アナ), today's spelling (メイン, not the cheaper メーン; フェイス), the
// English word's lemma (Vienna, not ウィンナ the sausage), no source spelling
// of another language (Asyl, schwert), a plural of UniDic's own (Eyes アイズ).
TEST(FindUnidic, EntriesAndChoices) {
  struct Case {
    std::string_view word;
    std::string_view katakana;  // empty: not in the table
    int accent = -1;
  };
  const Case cases[] = {
      {"computer", "コンピューター", 3},
      {"Computer", "コンピューター", 3},
      {"COMPUTER", "コンピューター", 3},
      {"announcer", "アナウンサー", 3},
      {"main", "メイン", 1},
      {"face", "フェイス", 1},
      {"Obama", "オバマ", 1},
      {"Lincoln", "リンカーン", 3},
      {"Robert", "ロバート", 1},  // the lemma that says the word, not ロベール
      {"LINCOLN", "リンカーン", 3},
      {"lincoln", ""},  // a name, for a capital only
      {"Smith", "スミス", 1},
      {"smith", ""},
      {"Kind", ""},           // English words, capitalised, that UniDic reads as
      {"Worms", ""},          // German (キント, the city ボルムス) or as a name
      {"Said", ""},           // (サイード): the start of a sentence
      {"nick", "ネッキ", 0},  // a word, and a name spelt as it
      {"Nick", "ニック", 1},
      {"NICK", "ニック", 1},
      {"cat", "キャット", 1},
      {"cats", "キャッツ", 1},  // plurals of UniDic's forms
      {"dogs", "ドッグズ", 1},
      {"love", "ラブ", 1},               // the lemma's form, not the cheaper ラハハブ
      {"bar", "バー", 1},                // the r of a coda is ー: not the crowbar バール
      {"Edgar", "エドガー", 1},          // not エドガール
      {"tour", "ツアー", 1},             // not トゥール
      {"weekend", "ウィークエンド", 4},  // today's ウィ for the form ウイークエンド
      {"highway", "ハイウェー", 3},
      {"virus", "ウイルス", 2},  // no w said: ウイ stays
      {"wink", "ウインク", 2},   // ウィンク costs more
      {"eyes", "アイズ", 1},
      {"arts", "アーツ", 1},
      {"personal computer", "パソコン", 0},
      {"a la carte", "アラカルト", 3},
      {"Vienna", "ビエナ", 1},
      {"asyl", ""},
      {"schwert", ""},
      {"computerr", ""},
      {"compute", ""},
      {"personal  computer", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    UnidicEntry entry;
    const bool found = find_unidic(c.word, entry);
    EXPECT_EQ(found, !c.katakana.empty()) << c.word;
    if (!found) continue;
    EXPECT_EQ(entry.katakana, c.katakana) << c.word;
    EXPECT_EQ(entry.accent, c.accent) << c.word;
  }
}

TEST(UnidicPhraseStartsWith, FirstWordsOfPhrases) {
  struct Case {
    std::string_view word;
    bool starts;
  };
  const Case cases[] = {
      {"personal", true}, {"Personal", true},   {"a", true}, {"computer", false},
      {"persona", false}, {"personals", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(unidic_phrase_starts_with(c.word), c.starts) << c.word;
}

// Every record is well formed and the records are in order, as the binary
// search needs: spellings of ASCII in lower case but a name's first letter,
// katakana, accents of digits.
TEST(UnidicEntries, SortedAndWellFormed) {
  ASSERT_GT(unidic_entry_count(), 10000U);
  std::string previous;
  bool previous_name = false;
  for (std::size_t i = 0; i < unidic_entry_count(); ++i) {
    const UnidicEntry entry = unidic_entry(i);
    std::string lower(entry.spelling);
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    // A name may follow the word spelt as it.
    const bool name = lower[0] != entry.spelling[0];
    if (name && previous == lower) {
      EXPECT_FALSE(previous_name) << entry.spelling;
    } else {
      EXPECT_LT(previous, lower) << i;
    }
    previous_name = name;
    for (const char c : std::string_view(lower)) {
      EXPECT_FALSE(c >= 'A' && c <= 'Z') << entry.spelling;
      EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << entry.spelling;
    }
    EXPECT_FALSE(entry.katakana.empty()) << entry.spelling;
    EXPECT_TRUE(entry.katakana.starts_with("\xE3")) << entry.spelling;  // U+3000 to U+3FFF
    EXPECT_GE(entry.accent, -1) << entry.spelling;
    UnidicEntry found;
    EXPECT_TRUE(find_unidic(entry.spelling, found) && found.spelling == entry.spelling &&
                found.katakana == entry.katakana)
        << entry.spelling;
    previous = lower;
  }
}

}  // namespace
}  // namespace romify::lexicon
