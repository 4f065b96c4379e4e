#include "loanword/loanword_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lexicon/user_lexicon.h"
#include "loanword/conventions.h"
#include "test_support/reference_loanword_reading.h"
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
      {"I love New York", "アイ ラブ ニューヨーク"},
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
  EXPECT_EQ(loanword_katakana("I love New York", {.separator = "・"}), "アイ・ラブ・ニューヨーク");
  EXPECT_EQ(loanword_katakana("Hello, world!", {.ascii_punctuation = true}), "ハロー, ワールド!");
  EXPECT_EQ(loanword_katakana("(a \"cat\")", {.ascii_punctuation = true}), "(ア \"キャット\")");
}

// Text as Japanese writes it: versions, codes, code names, phrases,
// capitals, hyphenated phrases, quotations and brackets. Each reading is
// the katakana that Japanese text writes, with English number words.
TEST(LoanwordReading, TextCases) {
  struct Case {
    const char* text;
    const char* katakana;
  };
  const Case cases[] = {
      // Versions: numbers with ドット between; a sentence's full stop is 。.
      {"v2.27", "ブイトゥードットトゥエンティーセブン"},
      {"2.28.0.", "トゥードットトゥエンティーエイトドットゼロ。"},
      {"1.2.3-rc1", "ワンドットトゥードットスリーアールシーワン"},
      {"3.14", "スリーポイントワンフォー"},  // one point and no v: a decimal
      // Codes of letters and digits, spelled; ordinals whole only.
      {"3f2a9c1", "スリーエフトゥーエーナインシーワン"},
      {"A12-B", "エーワントゥービー"},
      {"1st2nd", "ワンエスティートゥーエヌディー"},
      {"21st 103rd", "トゥエンティーファースト ワンハンドレッドサード"},
      {"mp3", "エムピースリー"},  // letters and digits once: as before
      {"3deadbeef1", "スリーディーイーエーディービーイーイーエフワン"},
      {"iPhone15Pro", "アイフォーンフィフティーンプロ"},  // words, not a code
      // Times and ranges.
      {"10:30", "テンサーティー"},
      {"160\u2013255",
       "ワンハンドレッドシックスティートゥートゥーハンドレッドフィフティーファイブ"},
      {"10-20", "テントゥートゥエンティー"},  // a hyphen's range: as long, and up
      {"8859-1", "エイトサウザンドエイトハンドレッドフィフティーナインハイフンワン"},
      {"20-10 555-1234",
       "トゥエンティーハイフンテン ファイブハンドレッドフィフティーファイブハイフン"
       "トゥエルブサーティーフォー"},
      // Code: names with marks, snake case as one word, a call's brackets.
      {"C++ C# F# .NET", "シープラスプラス シーシャープ エフシャープ ドットネット"},
      {"foo_bar()", "フーバー()"},
      {"call f(x) (twice)", "コール エフ(エックス)（トワイス）"},
      // Capitals that are words: acronyms among small letters, words in a
      // line of capitals; I, A and OK as ever; a capitalised word a word.
      {"US and IT and WHO", "ユーエス アンド アイティー アンド ダブリューエイチオー"},
      {"the US-ASCII set", "ザ ユーエスアスキー セット"},
      {"THE US AND IT", "ザ アス アンド イット"},
      {"THE US\nand IT", "ザ アス アンド アイティー"},  // line by line
      {"I have A and OK", "アイ ハブ ア アンド オーケー"},
      {"It is. Who?", "イット イズ。フー？"},
      // Hyphenated phrases, word by word; the before a vowel is ジ.
      {"state-of-the-art", "ステートオブジアート"},
      {"face-to-face", "フェイスツーフェイス"},  // UniDic's, whole
      {"merry-go-round one-on-one",
       "メリーゴーランド ワンオンワン"},  // UniDic's; the dictionary gives ワノノン
      // Phrases written as one word.
      {"thank you, New York, Los Angeles, hot dog",
       "サンキュー、ニューヨーク、ロサンゼルス、ホットドッグ"},
      {"ice cream in San Francisco and Hong Kong",
       "アイスクリーム イン サンフランシスコ アンド ホンコン"},
      {"New York City", "ニューヨーク シティー"},
      {"a new jersey in New Jersey", "ア ニュー ジャージー イン ニュージャージー"},
      {"New\nYork", "ニュー ヨーク"},  // not across a line
      // Brackets and quotes.
      {"\"quoted\" (paren) [x] {y}", "「クオーテッド」（パレン）［エックス］{ワイ}"},
      {"he said \"she said 'hi'\"", "ヒー セッド「シー セッド『ハイ』」"},
      {"\"a \"b\" c\"", "「ア『ビー』シー」"},
      {"(\"hello\") [\"a\"] 「\"x\"」",
       "（「ハロー」）［「ア」］「『エックス』」"},                     // opening after a bracket
      {"彼は「it is \"OK\"」と", "彼は「イット イズ『オーケー』」と"},  // within Japanese quotes
      {"users' files", "ユーザーズ ファイルズ"},                        // no quote: an apostrophe
      // Addresses kept as they stand.
      {"https://www.example.com/path?q=1 node.js", "https://www.example.com/path?q=1 node.js"},
  };
  for (const Case& c : cases) EXPECT_EQ(loanword_katakana(c.text), c.katakana) << c.text;
}

// With read_addresses, an address is read out, its marks by their names.
TEST(LoanwordReading, ReadAddresses) {
  struct Case {
    const char* text;
    const char* katakana;
  };
  const Case cases[] = {
      {"https://www.example.com/path?q=1",
       "エイチティーティーピーエスコロンスラッシュスラッシュダブリューダブリューダブリュー"
       "ドットエグザンプルドットコムスラッシュパスクエスチョンキューイコールワン"},
      {"ann@example.com.", "アンアットマークエグザンプルドットコム。"},
      {"~/my_notes.txt", "チルダスラッシュマイアンダースコアノーツドットティーエックスティー"},
      {"node.js", "ノードドットジェーエス"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loanword_katakana(c.text, {.read_addresses = true}), c.katakana) << c.text;
  }
}

// A phrase is one token, from the phrase table; a version, one number.
TEST(LoanwordReading, PhraseAndVersionTokens) {
  const LoanwordReading phrase = trace_loanword_reading("New York!");
  ASSERT_EQ(phrase.tokens.size(), 2u);
  EXPECT_EQ(phrase.tokens[0].source, Source::kPhrase);
  EXPECT_EQ(phrase.tokens[0].end, 8u);
  EXPECT_EQ(phrase.tokens[0].katakana, "ニューヨーク");
  const LoanwordReading version = trace_loanword_reading("2.28.0");
  ASSERT_EQ(version.tokens.size(), 1u);
  EXPECT_EQ(version.tokens[0].kind, TokenKind::kNumber);
  EXPECT_EQ(loanword_katakana("\"a 'b'\" [c]", {.ascii_punctuation = true}),
            "\"ア 'ビー'\" [シー]");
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

// Agreement with the plain reading of test support on lines of every kind
// of token, and on the word list's words as one line, a few at a time.
TEST(LoanwordReadingAgreesWithReference, Lines) {
  for (const char* line : {"I love New York",
                           "cat, dog",
                           "  cat \t dog  ",
                           "caf\u00e9 Zo\u00eb",
                           "\u6771\u4eac Tower",
                           "R2-D2",
                           "Hello!",
                           "",
                           "10:30",
                           "160\u2013255",
                           "users' files",
                           "the cats (and dogs)",
                           "he said \"hello\" twice",
                           "see node.js at https://nodejs.org/en.",
                           "Mr. Smith",
                           "the U.S. army",
                           "U.S.A.",
                           "e.g., cats",
                           "10 a.m.",
                           "No. 1",
                           "I said no.",
                           "Mr.Smith",
                           "FBI, 2024",
                           "TikTok's PlayStation non-GMO smartwatch xyzzyq",
                           "a\xff b \xe3\x81 c",
                           "Turkey turkey TURKEY, Cologne cologne COLOGNE",
                           "10-20 1990-1995 8859-1 555-1234 20-10 12-12 007-009 Coca-Cola",
                           "v2.27 2.28.0. 1.2.3-rc1 3.14 V3 192.168.0.1",
                           "3f2a9c1 A12-B 1st2nd 21st 103rd mp3 3deadbeef1 iPhone15Pro",
                           "C++ C# F# .NET xC++ C++x",
                           "foo_bar() call f(x) (twice) a[i] [x]",
                           "US and IT and WHO",
                           "the US-ASCII set",
                           "THE US AND IT",
                           "THE US\nand IT",
                           "WHO",
                           "I have A and OK",
                           "state-of-the-art face-to-face merry-go-round one-on-one the-end",
                           "thank you, New York, Los Angeles, hot dog",
                           "ice cream in San Francisco and Hong Kong",
                           "New York City",
                           "a new jersey in New Jersey",
                           "New\nYork",
                           "New  York",
                           "rock and roll",
                           "\"quoted\" (paren) [x] {y}",
                           "he said \"she said 'hi'\"",
                           "\"a \"b\" c\"",
                           "\u5f7c\u306f\u300cit is \"OK\"\u300d\u3068"}) {
    for (const bool vu : {false, true}) {
      EXPECT_EQ(loanword_katakana(line, {.vu = vu}),
                test_support::reference_loanword_katakana(line, vu))
          << line;
    }
  }
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty()) << test_support::kWordListPath;
  std::string line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    line += words[i];
    line += i % 3 == 0 ? ", " : " ";
    if (i % 16 == 15 || i + 1 == words.size()) {
      EXPECT_EQ(loanword_katakana(line), test_support::reference_loanword_katakana(line)) << line;
      line.clear();
    }
  }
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

// The conventions that each word followed, only where they are asked for,
// and only for a word or number read from phonemes. By the rows of
// doc/loanwords.md: cat is kya's example and its final t doubles after a
// short vowel (final-stop); two's UW is stressed, so long (uw-stressed);
// coffee comes from the loanword table, FBI from its letters' names.
TEST(LoanwordReading, ConventionsWhenAsked) {
  const auto ids = [](const ReadToken& token) {
    std::vector<std::string_view> out;
    const auto rows = conventions();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (token.conventions.test(i)) out.push_back(rows[i].id);
    }
    return out;
  };
  using Ids = std::vector<std::string_view>;
  const LoanwordReading asked = trace_loanword_reading("cad 2 coffee FBI", {}, true);
  ASSERT_EQ(asked.tokens.size(), 7u);
  const struct {
    std::size_t token;
    bool from_phonemes;
    Ids ids;
  } cases[] = {{0, true, {"kya", "final-stop"}},
               {1, false, {}},
               {2, true, {"uw-stressed"}},
               {4, false, {}},
               {6, false, {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(asked.tokens[c.token].from_phonemes, c.from_phonemes) << c.token;
    EXPECT_EQ(ids(asked.tokens[c.token]), c.ids) << c.token;
  }
  const LoanwordReading plain = trace_loanword_reading("cad 2 coffee FBI");
  for (const ReadToken& token : plain.tokens) EXPECT_TRUE(token.conventions.none());
  EXPECT_TRUE(plain.tokens[0].from_phonemes);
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
  ASSERT_TRUE(lexicon.add_text("coffee\tカフィー\ntv\tテレビ\nyork\tヨルク\n", "mine", error))
      << error;
  const LoanwordReading r = trace_loanword_reading("Coffee TV", {.lexicon = &lexicon});
  EXPECT_EQ(r.katakana, "カフィー テレビ");
  EXPECT_EQ(r.tokens[0].source, Source::kLexicon);
  // Over a phrase too: its words are read each on its own.
  EXPECT_EQ(loanword_katakana("New York", {.lexicon = &lexicon}), "ニュー ヨルク");
  EXPECT_EQ(loanword_katakana("hot dog", {.lexicon = &lexicon}), "ホットドッグ");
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
