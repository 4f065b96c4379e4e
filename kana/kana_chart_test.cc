#include "kana/kana_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "kana/hepburn.h"
#include "romaji/katakana.h"

namespace romify::kana {
namespace {

// Each row is read as the chart says, by the reader of each way it is read
// in: katakana_to_hepburn() from its kana, romaji_to_katakana() from its
// romaji (the ba row's kana with vu_as_bu). A row read one way only is read
// otherwise the other way: its kana or its romaji belongs to another row.
TEST(KanaChart, EachRowReadItsWays) {
  for (const ChartRow& row : kChart) {
    const std::string kana(row.kana);
    const std::string romaji(row.romaji);
    if (read_to_romaji(row)) {
      EXPECT_EQ(katakana_to_hepburn(kana, LongVowelStyle::kMacron), romaji) << kana;
    } else if (kana != "ー" && kana != "ン") {
      EXPECT_NE(katakana_to_hepburn(kana, LongVowelStyle::kMacron), romaji) << kana;
    }
    // At the start of a word n and m are no ン.
    const std::string in_word = "a" + romaji;
    const std::string read = romaji_to_katakana(in_word).substr(3);
    if (read_to_kana(row)) {
      EXPECT_EQ(read, kana) << romaji;
      const std::string ba = row.ba_row.empty() ? kana : std::string(row.ba_row);
      EXPECT_EQ(romaji_to_katakana(in_word, {.vu_as_bu = true}).substr(3), ba) << romaji;
    } else {
      EXPECT_NE(read, kana) << romaji;
    }
  }
}

}  // namespace
}  // namespace romify::kana
