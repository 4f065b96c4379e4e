#include "loanword/loanword_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "lexicon/user_lexicon.h"
#include "test_support/word_list.h"

namespace romify::loanword {
namespace {

using loanword::Source;
using text::TokenKind;

// Where each kind of word's reading comes from, and what it gives.
TEST(LoanwordReading, Sources) {
  struct Case {
    const char* text;
    Source source;
    const char* katakana;
  };
  const Case cases[] = {
      {"coffee", Source::kLoanwordTable, "コーヒー"},
      {"iPhone", Source::kLoanwordTable, "アイフォーン"},
      {"computer", Source::kUnidic, "コンピューター"},
      {"announcer", Source::kUnidic, "アナウンサー"},         // not its abbreviation アナ
      {"characters", Source::kUnidic, "キャラクターズ"},      // a plural UniDic holds
      {"repositories", Source::kBaseForm, "リポジトリーズ"},  // one it does not
      {"Obama", Source::kUnidic, "オバマ"},
      {"gravity", Source::kDictionary, "グラビティー"},
      {"bedroom", Source::kCompound, "ベッドルーム"},  // "bed" and "room"
      {"FBI", Source::kAcronym, "エフビーアイ"},
      {"IBM", Source::kAcronym, "アイビーエム"},
      {"BBC", Source::kAcronym, "ビービーシー"},
      {"USA", Source::kAcronym, "ユーエスエー"},
      {"NASA", Source::kDictionary, "ナサ"},
      {"LED", Source::kAcronym, "エルイーディー"},  // a word, but an acronym in capitals
      {"led", Source::kDictionary, "レッド"},
      {"FYI", Source::kAcronym, "エフワイアイ"},           // not "for your information"
      {"html", Source::kAcronym, "エイチティーエムエル"},  // no vowel letter, in any case
      {"hmm", Source::kDictionary, "フム"},
      {"Yellowstone", Source::kCompound, "イエローストーン"},  // a name of two stressed words
      {"Snapchat", Source::kCompound, "スナップチャット"},
      {"Patrick", Source::kUnidic, "パトリック"},
      {"Katrina", Source::kDictionary, "カトリーナ"},  // no weak "kat" and "rina"
      {"42", Source::kNumber, "フォーティートゥー"},
      {"1999", Source::kNumber, "ナインティーンナインティーナイン"},
      {"xyzzyq", Source::kModel, "ザイジック"},
  };
  for (const Case& c : cases) {
    const LoanwordReading r = trace_loanword_reading(c.text);
    ASSERT_EQ(r.tokens.size(), 1u) << c.text;
    EXPECT_EQ(r.tokens[0].source, c.source) << c.text;
    EXPECT_EQ(r.katakana, c.katakana) << c.text;
  }
}

TEST(LoanwordReading, Texts) {
  struct Case {
    const char* text;
    const char* katakana;
  };
  const Case cases[] = {
      {"I love New York", "アイ ラブ ニュー ヨーク"},
      {"cat, dog", "キャット、ドッグ"},
      {"  cat \t dog  ", "キャット ドッグ"},  // white space is one separator
      {"café Zoë", "カフェ ゾーイ"},          // diacritics folded
      {"東京 Tower", "東京 タワー"},          // Japanese kept, in order
      {"R2-D2", "アールトゥーディートゥー"},
      {"Hello!", "ハロー！"},
      {"", ""},
      {"10:30", "テンサーティー"},  // a time: no mark between hours and minutes
      {"160\u2013255",
       "ワンハンドレッドシックスティートゥートゥーハンドレッドフィフティーファイブ"},
      {"users' files", "ユーザーズ ファイルズ"},  // a plural's possessive says nothing more
      {"the cats (and dogs)", "ザ キャッツ（アンド ドッグズ）"},
      {"he said \"hello\" twice", "ヒー セッド「ハロー」トワイス"},
      {"see node.js at https://nodejs.org/en.", "シー node.js アット https://nodejs.org/en。"},
  };
  for (const Case& c : cases) EXPECT_EQ(loanword_katakana(c.text), c.katakana) << c.text;
  EXPECT_EQ(loanword_katakana("New York", {.separator = "・"}), "ニュー・ヨーク");
  EXPECT_EQ(loanword_katakana("Hello, world!", {.ascii_punctuation = true}), "ハロー, ワールド!");
  EXPECT_EQ(loanword_katakana("(a \"cat\")", {.ascii_punctuation = true}), "(ア \"キャット\")");
}

// An abbreviation with full stops is one word, its full stops its own; a
// full stop that ends a sentence is 。 as before.
TEST(LoanwordReading, Abbreviations) {
  const struct {
    const char* text;
    const char* katakana;
  } cases[] = {
      {"Mr. Smith", "ミスター スミス"},
      {"Dr. Who", "ドクター フー"},
      {"the U.S. army", "ザ ユーエス アーミー"},
      {"U.S.A.", "ユーエスエー"},  // the longest, not U.S. and A.
      {"e.g., cats", "イージー、キャッツ"},
      {"10 a.m.", "テン エーエム"},
      {"No. 1", "ナンバー ワン"},  // only before a number
      {"I said no.", "アイ セッド ノー。"},
      {"No.", "ノー。"},
      {"Mr.Smith", "Mr.Smith"},  // a letter straight after: no abbreviation, but kept as it stands
  };
  for (const auto& c : cases) EXPECT_EQ(loanword_katakana(c.text), c.katakana) << c.text;
  const LoanwordReading r = trace_loanword_reading("Mr. X");
  ASSERT_EQ(r.tokens.size(), 3U);
  EXPECT_EQ(r.tokens[0].begin, 0U);
  EXPECT_EQ(r.tokens[0].end, 3U);
  EXPECT_EQ(r.tokens[0].source, Source::kLoanwordTable);
}

TEST(LoanwordReading, TokensAndInvalidBytes) {
  const LoanwordReading r = trace_loanword_reading(
      "a\xff"
      "b 7");
  ASSERT_EQ(r.invalid.size(), 1u);
  EXPECT_EQ(r.invalid[0].offset, 1u);
  EXPECT_EQ(r.invalid[0].value, 0xFF);
  ASSERT_GE(r.tokens.size(), 4u);
  EXPECT_EQ(r.tokens.back().kind, TokenKind::kNumber);
  EXPECT_EQ(r.tokens.back().begin, 4u);
  EXPECT_EQ(r.tokens.back().end, 5u);
  EXPECT_NE(r.katakana.find("\uFFFD"), std::string::npos);
}

// Without its tokens the reading gives the same katakana and the same bytes
// that are not UTF-8.
TEST(LoanwordReading, WithoutTokens) {
  const LoanwordReading r = loanword_reading("caf\xE9 ok, 42 don't");
  EXPECT_EQ(r.katakana, "カフ\uFFFD オーケー、フォーティートゥー ドント");
  EXPECT_TRUE(r.tokens.empty());
  ASSERT_EQ(r.invalid.size(), 1u);
  EXPECT_EQ(r.invalid[0].offset, 3u);
  EXPECT_EQ(r.invalid[0].value, 0xE9);
}

// A word read without its phonemes reads the same, from the same source,
// whatever source that is.
TEST(LoanwordReading, WordWithoutPhonemes) {
  struct Case {
    const char* word;
    const char* phonemes;
  };
  const Case cases[] = {
      {"computer", ""},                     // UniDic: no phonemes
      {"gravity", "G R AE1 V AH0 T IY0"},   // the dictionary
      {"rebooted", "R IY0 B UW1 T IH0 D"},  // through its base form, UniDic aside
      {"football", "F UH1 T + B AO1 L"},    // a compound, UniDic aside
      {"xyzzyq", "Z AY1 Z IY0 K"},          // the pronunciation model
  };
  for (const Case& c : cases) {
    // The words that UniDic holds whole or through their base are read
    // here without it, for the dictionary's phonemes.
    const bool unidic = std::string_view(c.word) == "computer";
    const loanword::WordReading with = loanword::read_word(c.word, {.unidic = unidic});
    const loanword::WordReading without =
        loanword::read_word(c.word, {.phonemes = false, .unidic = unidic});
    EXPECT_EQ(with.phonemes, c.phonemes) << c.word;
    EXPECT_EQ(without.phonemes, "") << c.word;
    EXPECT_EQ(without.katakana, with.katakana) << c.word;
    EXPECT_EQ(without.source, with.source) << c.word;
  }
}

// A word the dictionary lacks, through its base form in the dictionary (UniDic
// aside, which holds these bases): the ending said as English says it after
// the base's last sound.
TEST(LoanwordReading, BaseForms) {
  struct Case {
    const char* word;
    const char* phonemes;
    const char* katakana;
  };
  const Case cases[] = {
      {"lethally", "L IY1 TH AH0 L IY0", "リーサリー"},  // "lethal": one l
      {"crumbly", "K R AH1 M B L IY0", "クランブリー"},  // "crumble": no vowel before -ly
      {"rebooted", "R IY0 B UW1 T IH0 D", "リブーテッド"},
  };
  for (const Case& c : cases) {
    const loanword::WordReading r = loanword::read_word(c.word, {.unidic = false});
    EXPECT_EQ(r.source, Source::kBaseForm) << c.word;
    EXPECT_EQ(r.phonemes, c.phonemes) << c.word;
    EXPECT_EQ(r.katakana, c.katakana) << c.word;
  }
}

TEST(LoanwordReading, LexiconComesFirst) {
  lexicon::UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(lexicon.add_text("coffee\tカフィー\ntv\tテレビ\n", "mine", error)) << error;
  const LoanwordReading r = trace_loanword_reading("Coffee TV", {.lexicon = &lexicon});
  EXPECT_EQ(r.katakana, "カフィー テレビ");
  EXPECT_EQ(r.tokens[0].source, Source::kLexicon);
}

// Every word of the word list reads as katakana alone: no Latin letter is
// left, and no word starts with a small kana or with ン.
TEST(LoanwordReading, EveryWordOfTheWordList) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty());
  for (const std::string& word : words) {
    const std::string kana = loanword_katakana(word);
    for (const char c : kana) {
      ASSERT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << word << " " << kana;
    }
    for (const char* start : {"ッ", "ャ", "ュ", "ョ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ン", "ー"}) {
      ASSERT_FALSE(kana.starts_with(start)) << word << " " << kana;
    }
  }
}

}  // namespace
}  // namespace romify::loanword

namespace romify::loanword {
namespace {

// A long text is read a piece at a time, cut before white space, with the
// same reading as its words read one by one, and its tokens' spans counted
// from the start of the whole text.
TEST(LoanwordReading, LongTextsReadInPieces) {
  // Thirteen bytes, so that pieces of a power of two cut it everywhere.
  const std::string unit = "cat, doggy 42";
  const std::string one = loanword_katakana(unit);
  std::string text = unit;
  std::string expected = one;
  while (text.size() < 300'000) {
    text += ' ' + unit;
    expected += ' ' + one;
  }
  EXPECT_EQ(loanword_katakana(text), expected);
  const LoanwordReading traced = trace_loanword_reading(text);
  ASSERT_FALSE(traced.tokens.empty());
  EXPECT_EQ(traced.tokens.back().end, text.size());
  EXPECT_EQ(text.substr(traced.tokens.back().begin), "42");

  // Japanese, with no white space to cut at, passes through whole.
  std::string japanese;
  while (japanese.size() < 300'000) japanese += "日本語のテキスト";
  EXPECT_EQ(loanword_katakana(japanese), japanese);

  // A run of digits far longer than a piece reads digit by digit, wherever
  // it is cut: as many セブン as digits.
  const std::string digits(200'000, '7');
  const std::string kana = loanword_katakana(digits);
  std::size_t sevens = 0;
  for (std::size_t at = kana.find("セブン"); at != std::string::npos;
       at = kana.find("セブン", at + 1)) {
    ++sevens;
  }
  EXPECT_EQ(sevens, digits.size());
  EXPECT_EQ(kana.size(), digits.size() * std::string_view("セブン").size());
}

}  // namespace
}  // namespace romify::loanword
