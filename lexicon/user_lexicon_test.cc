#include "lexicon/user_lexicon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace romify::lexicon {
namespace {

// The reading of `word`, or "(none)".
std::string reading_of(const UserLexicon& lexicon, std::string_view word) {
  const std::string* reading = lexicon.find(word);
  return reading == nullptr ? "(none)" : *reading;
}

TEST(UserLexicon, ReadsEntries) {
  UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(
      lexicon.add_text("# names\n"
                       "McDonald's\tマクドナルド\n"
                       "\n"
                       "   \t \n"
                       "  # an indented comment, with a tab\tand a \x01 control character\n"
                       "well-known\tウェルノウン\r\n"
                       "  tofu  \t  豆腐 \t\n"
                       "NY\tニュー ヨーク\n"
                       "tv\tてれび",
                       "mine.txt", error))
      << error;
  EXPECT_EQ(lexicon.size(), 5U);
  EXPECT_EQ(reading_of(lexicon, "McDonald's"), "マクドナルド");
  EXPECT_EQ(reading_of(lexicon, "well-known"), "ウェルノウン");
  EXPECT_EQ(reading_of(lexicon, "tofu"), "豆腐");
  EXPECT_EQ(reading_of(lexicon, "ny"), "ニュー ヨーク");
  EXPECT_EQ(reading_of(lexicon, "tv"), "てれび");
  EXPECT_EQ(reading_of(lexicon, "# names"), "(none)");
  EXPECT_EQ(reading_of(lexicon, "McDonald"), "(none)");
  EXPECT_EQ(reading_of(lexicon, ""), "(none)");
}

TEST(UserLexicon, IgnoresCase) {
  UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(lexicon.add_text("McDonald's\tマクドナルド\nTV\tテレビ\n", "mine.txt", error));
  for (const std::string_view word : {"McDonald's", "mcdonald's", "MCDONALD'S", "mCdOnAlD'S"}) {
    EXPECT_EQ(reading_of(lexicon, word), "マクドナルド") << word;
  }
  EXPECT_EQ(reading_of(lexicon, "tv"), "テレビ");
  EXPECT_EQ(reading_of(lexicon, "Tv"), "テレビ");
  // Only ASCII letters fold: KELVIN SIGN (U+212A) is no K.
  EXPECT_EQ(reading_of(lexicon, "\xE2\x84\xAAV"), "(none)");
}

TEST(UserLexicon, LaterLinesCount) {
  UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(
      lexicon.add_text("data\tデータ\nData\tデイタ\nsql\tエスキューエル\n", "a.txt", error));
  EXPECT_EQ(lexicon.size(), 2U);
  EXPECT_EQ(reading_of(lexicon, "data"), "デイタ");
  ASSERT_TRUE(lexicon.add_text("SQL\tシークェル\n", "b.txt", error));
  EXPECT_EQ(lexicon.size(), 2U);
  EXPECT_EQ(reading_of(lexicon, "sql"), "シークェル");
  EXPECT_EQ(reading_of(lexicon, "data"), "デイタ");
}

TEST(UserLexicon, ByteOrderMarkAtTheStartOnly) {
  UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(lexicon.add_text("\xEF\xBB\xBFtea\tティー\n", "bom.txt", error)) << error;
  EXPECT_EQ(reading_of(lexicon, "tea"), "ティー");
  EXPECT_FALSE(lexicon.add_text("tea\tティー\n\xEF\xBB\xBFtee\tティー\n", "bom.txt", error));
  EXPECT_EQ(error,
            "bom.txt:2: not a word: \"\xEF\xBB\xBFtee\" holds \"\xEF\xBB\xBF\""
            " (a word is ASCII letters, ' and -)");
}

struct Case {
  std::string line;
  std::string error;
};

TEST(UserLexicon, MalformedLines) {
  const Case cases[] = {
      {"cat", "no tab between the word and its reading"},
      {"cat \xE3\x82\xAD\xE3\x83\xA3\xE3\x83\x83\xE3\x83\x88",
       "no tab between the word and its reading"},
      {"\tキャット", "empty word"},
      {"   \tキャット", "empty word"},
      {"café\tカフェ", "not a word: \"café\" holds \"é\" (a word is ASCII letters, ' and -)"},
      {"don’t\tドント", "not a word: \"don’t\" holds \"’\" (a word is ASCII letters, ' and -)"},
      {"ice cream\tアイスクリーム",
       "not a word: \"ice cream\" holds \" \" (a word is ASCII letters, ' and -)"},
      {"mp3\tエムピースリー", "not a word: \"mp3\" holds \"3\" (a word is ASCII letters, ' and -)"},
      {"-ing\tイング", "not a word: \"-ing\" (' and - stand only between two letters)"},
      {"rock'\tロック", "not a word: \"rock'\" (' and - stand only between two letters)"},
      {"don''t\tドント", "not a word: \"don''t\" (' and - stand only between two letters)"},
      {"well--known\tウェルノウン",
       "not a word: \"well--known\" (' and - stand only between two letters)"},
      {"'\tアポストロフィ", "not a word: \"'\" (' and - stand only between two letters)"},
      {"cat\t", "empty reading"},
      {"cat\t  \t ", "empty reading"},
      {"cat\tキャ\xFFト", "invalid UTF-8 at byte 11"},
      {"cat\t\xE3\x82", "invalid UTF-8 at byte 5"},
      {"c\xC3\tキャット", "invalid UTF-8 at byte 2"},
      {"cat\t\xC0\xAF", "invalid UTF-8 at byte 5"},          // overlong
      {"cat\t\xED\xA0\x80", "invalid UTF-8 at byte 5"},      // a surrogate
      {"cat\t\xF4\x90\x80\x80", "invalid UTF-8 at byte 5"},  // past U+10FFFF
      {"cat\tキャ\x07ット", "control character U+0007 at byte 11"},
      {"cat\tキャット\rねこ", "control character U+000D at byte 17"},  // a CR not before an LF
      {"c\x7F"
       "at\tキャット",
       "control character U+007F at byte 2"},
      {"cat\t\xC2\x85", "control character U+0085 at byte 5"},
      {"cat\tキャット\tねこ", "tab inside the reading at byte 17"},
      // A line longer than 1 MiB, named by a fault in its first MiB where
      // it holds one.
      {"cat\t" + std::string(UserLexicon::kMostLineBytes, 'x'), "longer than 1 MiB"},
      {"# " + std::string(UserLexicon::kMostLineBytes, 'x'), "longer than 1 MiB"},
      {std::string(UserLexicon::kMostLineBytes + 1, '\0'), "control character U+0000 at byte 1"},
      {"cat\t" + std::string(UserLexicon::kMostLineBytes - 5, 'x') + "\xE3\x82\xAD",
       "longer than 1 MiB"},  // a character cut at 1 MiB is no fault
  };
  for (const Case& c : cases) {
    UserLexicon lexicon;
    std::string error;
    EXPECT_FALSE(lexicon.add_text("# first\n\n" + c.line + "\n", "words.txt", error)) << c.line;
    EXPECT_EQ(error, "words.txt:3: " + c.error) << c.line;
  }
}

TEST(UserLexicon, CountsLinesWithAndWithoutCr) {
  UserLexicon lexicon;
  std::string error;
  EXPECT_FALSE(lexicon.add_text("a\tア\r\n\r\n# c\r\nb\tビー\r\nbad", "crlf.txt", error));
  EXPECT_EQ(error, "crlf.txt:5: no tab between the word and its reading");
  EXPECT_FALSE(lexicon.add_text("a\tア\n\n\n\n\n\n\n\n\n\n\n\nbad\n", "lf.txt", error));
  EXPECT_EQ(error, "lf.txt:13: no tab between the word and its reading");
}

TEST(UserLexicon, FailureLeavesTheLexiconAsItWas) {
  UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(lexicon.add_text("tea\tティー\ncoffee\tコーヒー\n", "first.txt", error));
  EXPECT_FALSE(lexicon.add_text("tea\tチャ\nmilk\tミルク\nbad line\n", "second.txt", error));
  EXPECT_EQ(error, "second.txt:3: no tab between the word and its reading");
  EXPECT_EQ(lexicon.size(), 2U);
  EXPECT_EQ(reading_of(lexicon, "tea"), "ティー");
  EXPECT_EQ(reading_of(lexicon, "coffee"), "コーヒー");
  EXPECT_EQ(reading_of(lexicon, "milk"), "(none)");
}

TEST(UserLexicon, ReadsAFile) {
  const std::string path = ::testing::TempDir() + "romify_lexicon_test.txt";
  const auto write = [&path](std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  };
  UserLexicon lexicon;
  std::string error;
  write("# mine\r\nMcDonald's\tマクドナルド\r\n");
  EXPECT_TRUE(lexicon.add_file(path, error)) << error;
  EXPECT_EQ(reading_of(lexicon, "mcdonald's"), "マクドナルド");
  write("# mine\nMcDonald's\tマック\nbad\n");
  EXPECT_FALSE(lexicon.add_file(path, error));
  EXPECT_EQ(error, path + ":3: no tab between the word and its reading");
  EXPECT_EQ(reading_of(lexicon, "mcdonald's"), "マクドナルド");
  std::remove(path.c_str());
}

TEST(UserLexicon, LongestLine) {
  UserLexicon lexicon;
  std::string error;
  const std::string reading(UserLexicon::kMostLineBytes - 4, 'x');
  EXPECT_TRUE(lexicon.add_text("cat\t" + reading + "\r\n", "long.txt", error)) << error;
  EXPECT_EQ(reading_of(lexicon, "cat").size(), reading.size());
}

// A file is read a block at a time: its lines, cut anywhere by the blocks,
// give what its text gives, and a malformed line stops the reading there.
TEST(UserLexicon, FileReadInBlocksAsItsText) {
  std::string text = "\xEF\xBB\xBF# words\r\n";
  for (int i = 0; i < 20000; ++i) {
    std::string word;
    for (int n = i; n > 0 || word.empty(); n /= 26) word += static_cast<char>('a' + n % 26);
    text += word + "\t" + std::string(static_cast<std::size_t>(i % 7) * 3, 'x') + "ワード" +
            (i % 3 == 0 ? "\r\n" : "\n");
  }
  const std::string path = ::testing::TempDir() + "romify_lexicon_blocks.txt";
  for (const std::string& last : {std::string("qqqqq\tキュー"), std::string("bad line\n")}) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fwrite(last.data(), 1, last.size(), file);
    std::fclose(file);
    UserLexicon from_file;
    UserLexicon from_text;
    std::string file_error;
    std::string text_error;
    const bool file_read = from_file.add_file(path, file_error);
    EXPECT_EQ(file_read, from_text.add_text(text + last, path, text_error)) << last;
    EXPECT_EQ(file_error, text_error) << last;
    EXPECT_EQ(from_file.size(), from_text.size()) << last;
    if (file_read) {
      EXPECT_EQ(from_file.size(), 20001U);
      for (const char* word : {"a", "ba", "qqqqq", "dcb"}) {
        EXPECT_EQ(reading_of(from_file, word), reading_of(from_text, word)) << word;
      }
    } else {
      EXPECT_EQ(file_error, path + ":20002: no tab between the word and its reading");
    }
  }
  std::remove(path.c_str());
}

// A stream that never ends is refused at its first malformed line.
TEST(UserLexicon, EndlessStreamStopsAtItsFirstFault) {
  UserLexicon lexicon;
  std::string error;
  EXPECT_FALSE(lexicon.add_file("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero:1: control character U+0000 at byte 1");
}

TEST(UserLexicon, FileThatCannotBeRead) {
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {::testing::TempDir() + "romify_no_such_lexicon.txt", "No such file or directory"},
      {".", "Is a directory"},
  };
  for (const auto& c : cases) {
    UserLexicon lexicon;
    std::string error;
    EXPECT_FALSE(lexicon.add_file(c.path, error)) << c.path;
    EXPECT_EQ(error, c.path + ": " + c.error);
    EXPECT_EQ(lexicon.size(), 0U);
  }
}

}  // namespace
}  // namespace romify::lexicon
