#include "loanword/loanword_kana.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "lexicon/arpabet.h"
#include "lexicon/pronouncing_dictionary.h"
#include "loanword/conventions.h"
#include "loanword/spelling_alignment.h"
#include "loanword/word_reading.h"
#include "test_support/word_list.h"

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

// Each convention's example, read from the dictionary (not from UniDic,
// which holds most of them): its katakana, by that convention among others.
TEST(LoanwordKana, Conventions) {
  const std::span<const Convention> rows = conventions();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Example& example = rows[i].example;
    ConventionSet followed;
    const WordReading reading =
        read_word(example.word, {.conventions = &followed, .unidic = false});
    EXPECT_EQ(reading.katakana, example.katakana) << rows[i].id;
    EXPECT_EQ(reading.source, Source::kDictionary) << rows[i].id << " " << example.word;
    EXPECT_TRUE(followed[i]) << rows[i].id << " " << example.word;
  }
  // A reading that no phonemes made follows none.
  ConventionSet followed;
  EXPECT_EQ(read_word("coffee", {.conventions = &followed}).katakana, "コーヒー");
  EXPECT_TRUE(followed.none());
}

// The conventions table of doc/loanwords.md lists the conventions, each
// with its example, in their order.
TEST(LoanwordKana, ConventionsAsTheDocumentListsThem) {
  std::ifstream doc(ROMIFY_LOANWORDS_DOC);
  ASSERT_TRUE(doc) << ROMIFY_LOANWORDS_DOC;
  std::vector<std::string> listed;  // "`id` example" from "| `id` | what | example |"
  bool in_table = false;
  for (std::string line; std::getline(doc, line);) {
    if (line == "| id | convention | example |") {
      in_table = true;
    } else if (in_table && line.starts_with("| `")) {
      const std::size_t id_end = line.find('`', 3);
      const std::size_t example = line.rfind(" | ");
      ASSERT_NE(id_end, std::string::npos) << line;
      ASSERT_TRUE(line.ends_with(" |") && example != std::string::npos) << line;
      std::string entry = line.substr(2, id_end - 1);
      entry += ' ';
      entry += line.substr(example + 3, line.size() - example - 5);
      listed.push_back(entry);
    } else if (in_table && !line.starts_with("|---")) {
      break;
    }
  }
  std::vector<std::string> rows;
  for (const Convention& c : conventions()) {
    std::string row = "`";
    row += c.id;
    row += "` ";
    row += c.example.word;
    row += ' ';
    row += c.example.katakana;
    rows.push_back(row);
  }
  for (std::size_t i = 0; i < std::max(listed.size(), rows.size()); ++i) {
    EXPECT_EQ(i < listed.size() ? listed[i] : "(none)", i < rows.size() ? rows[i] : "(none)")
        << "row " << i + 1 << " of the table";
  }
}

// What the chart writes where no convention says otherwise: consonants with
// the vowel after them or their echo vowel, n, m and ng, the glides.
TEST(LoanwordKana, Chart) {
  struct Case {
    const char* spelling;
    const char* arpabet;
    const char* katakana;
  };
  const Case cases[] = {
      {"bird", "B ER1 D", "バード"},
      {"sign", "S AY1 N", "サイン"},
      {"house", "HH AW1 S", "ハウス"},
      {"computer", "K AH0 M P Y UW1 T ER0", "コンピューター"},
      {"lemon", "L EH1 M AH0 N", "レモン"},
      {"nation", "N EY1 SH AH0 N", "ネーション"},  // the i is the sh's
      {"going", "G OW1 IH0 NG", "ゴーイング"},     // a long vowel before -ing stays long
      {"bank", "B AE1 NG K", "バンク"},
      {"singer", "S IH1 NG ER0", "シンガー"},
      {"camp", "K AE1 M P", "キャンプ"},
      {"symphony", "S IH1 M F AH0 N IY0", "シンフォニー"},  // m before a lip consonant ン
      {"tea", "T IY1", "ティー"},
      {"this", "DH IH1 S", "ディス"},
      {"music", "M Y UW1 Z IH0 K", "ミュージック"},
      {"walk", "W AO1 K", "ウォーク"},
      {"queen", "K W IY1 N", "クイーン"},
      {"always", "AO1 L W EY2 Z", "オールウェイズ"},      // l, r, n, m end the syllable before w
      {"usual", "Y UW1 ZH AH0 W AH0 L", "ユージュアル"},  // a w no letter writes
      {"cats", "K AE1 T S", "キャッツ"},
      {"kids", "K IH1 D Z", "キッズ"},
      {"bridge", "B R IH1 JH", "ブリッジ"},
      {"match", "M AE1 CH", "マッチ"},
      {"cash", "K AE1 SH", "キャッシュ"},
      {"milk", "M IH1 L K", "ミルク"},
      {"algorithm", "AE1 L G ER0 IH2 DH AH0 M", "アルゴリズム"},  // the schwa of -thm has none
      {"capitalism", "K AE1 P AH0 T AH0 L IH2 Z AH0 M", "カピタリズム"},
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
// The index of the rows gives what the rows tried in turn give, the
// katakana and the rows followed alike: on the dictionary's pronunciation
// of every word of the word list that it holds, as it stands and with its
// stresses unknown (as the rules give them), either way of writing v.
TEST(LoanwordKana, SameByTheRowsInTurn) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty()) << test_support::kWordListPath;
  Pronunciation p;
  for (const std::string& word : words) {
    if (!lexicon::find_pronunciation(word, p) || p.empty()) continue;
    std::string lower = word;
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    for (const bool unknown : {false, true}) {
      if (unknown) {
        for (Phoneme& ph : p) ph.stress = ph.stress == Stress::kNone ? ph.stress : Stress::kUnknown;
      }
      const AlignedPronunciation aligned = align_spelling(lower, p);
      for (const bool vu : {false, true}) {
        ConventionSet fast;
        ConventionSet plain;
        std::string by_index;
        std::string by_rows;
        append_katakana(lower, aligned, {.vu = vu}, by_index, &fast);
        append_katakana_by_rows(lower, aligned, {.vu = vu}, by_rows, &plain);
        EXPECT_EQ(by_index, by_rows) << word;
        EXPECT_EQ(fast, plain) << word;
      }
    }
  }
}

}  // namespace romify::loanword
