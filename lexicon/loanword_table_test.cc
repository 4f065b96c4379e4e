#include "lexicon/loanword_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace romify::lexicon {
namespace {

// The katakana of the row that find_loanword() gives, or "" for none.
std::string_view katakana_of(std::string_view word) {
  const Loanword* entry = find_loanword(word);
  return entry == nullptr ? std::string_view() : entry->katakana;
}

// Entries of the table, found in any case; words near them, not.
TEST(FindLoanword, EntriesAndNearMisses) {
  struct Case {
    std::string_view word;
    std::string_view katakana;  // empty: not in the table
  };
  const Case cases[] = {
      {"abigail", "アビゲイル"},   // the first row
      {"zurich", "チューリッヒ"},  // the last
      {"allergy", "アレルギー"},
      {"coffee", "コーヒー"},
      {"Coffee", "コーヒー"},
      {"COFFEE", "コーヒー"},
      {"wi-fi", "ワイファイ"},
      {"iPhone", "アイフォーン"},
      {"mercedes-benz", "メルセデス・ベンツ"},
      {"coffe", ""},
      {"coffees", ""},
      {"toffee", ""},
      {"coffey", ""},
      {"zer", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(katakana_of(c.word), c.katakana) << c.word;
}

// Where a capital decides: a row spelled with one matches only a word that
// begins with one, and a capitalised word takes it over a row of the same
// letters in small ones.
TEST(FindLoanword, CapitalisedNames) {
  struct Case {
    std::string_view word;
    std::string_view katakana;  // empty: not in the table
  };
  const Case cases[] = {
      {"Turkey", "トルコ"},
      {"TURKEY", "トルコ"},
      {"turkey", ""},
      {"Bill", "ビル"},
      {"bill", ""},
      {"Safari", "サファリ"},
      {"safari", ""},
      {"Cologne", "ケルン"},
      {"cologne", "コロン"},
      {"Canon", "キヤノン"},
      {"canon", ""},
      {"Musk", "マスク"},
      {"musk", ""},
      {"Guinea", "ギニア"},
      {"guinea", ""},
      {"Wales", "ウェールズ"},
      {"wales", ""},
      {"Mark", ""},
      // Names that no word shares are found in any case.
      {"chopin", "ショパン"},
      {"CHOPIN", "ショパン"},
      {"Chopin", "ショパン"},
  };
  for (const Case& c : cases) EXPECT_EQ(katakana_of(c.word), c.katakana) << c.word;
}

// A few rows of each kind, with the katakana Japanese writes for them.
TEST(FindLoanword, RowsOfEachKind) {
  struct Case {
    std::string_view word;
    std::string_view katakana;
    LoanwordKind kind;
  };
  const Case cases[] = {
      // Old borrowings through Dutch, German and Portuguese, shortened
      // forms, and words from Japanese.
      {"beer", "ビール", LoanwordKind::kBorrowing},
      {"cabbage", "キャベツ", LoanwordKind::kBorrowing},
      {"energy", "エネルギー", LoanwordKind::kBorrowing},
      {"television", "テレビ", LoanwordKind::kBorrowing},
      {"karaoke", "カラオケ", LoanwordKind::kBorrowing},
      {"cologne", "コロン", LoanwordKind::kBorrowing},
      {"Cologne", "ケルン", LoanwordKind::kPlace},
      // Places as Japanese knows them.
      {"germany", "ドイツ", LoanwordKind::kPlace},
      {"vienna", "ウィーン", LoanwordKind::kPlace},
      {"Turkey", "トルコ", LoanwordKind::kPlace},
      {"illinois", "イリノイ", LoanwordKind::kPlace},
      {"Kyiv", "キーウ", LoanwordKind::kPlace},
      {"Baden-Baden", "バーデンバーデン", LoanwordKind::kPlace},
      // People, given names and surnames.
      {"mozart", "モーツァルト", LoanwordKind::kPerson},
      {"Rachmaninoff", "ラフマニノフ", LoanwordKind::kPerson},
      {"Zelensky", "ゼレンスキー", LoanwordKind::kPerson},
      {"Elizabeth", "エリザベス", LoanwordKind::kPerson},
      {"Johnson", "ジョンソン", LoanwordKind::kPerson},
      // Brands, organisations and works, some in their makers' own katakana.
      {"Canon", "キヤノン", LoanwordKind::kBrand},
      {"Sharp", "シャープ", LoanwordKind::kBrand},
      {"xbox", "エックスボックス", LoanwordKind::kBrand},
      {"Hewlett-Packard", "ヒューレット・パッカード", LoanwordKind::kBrand},
      {"Denny's", "デニーズ", LoanwordKind::kBrand},
      // Number words.
      {"thirty", "サーティー", LoanwordKind::kNumber},
      {"eleven", "イレブン", LoanwordKind::kNumber},
      // Words whose katakana follows their sounds, that a convention misreads.
      {"again", "アゲイン", LoanwordKind::kPatch},
      {"accessory", "アクセサリー", LoanwordKind::kPatch},
  };
  for (const Case& c : cases) {
    const Loanword* entry = find_loanword(c.word);
    ASSERT_NE(entry, nullptr) << c.word;
    EXPECT_EQ(entry->katakana, c.katakana) << c.word;
    EXPECT_EQ(loanword_kind_name(entry->kind), loanword_kind_name(c.kind)) << c.word;
  }
}

std::string in_capitals(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return upper;
}

std::string in_small_letters(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// Every row is found as it is spelled, and in capitals but where a
// capitalised row of the same spelling comes first (COLOGNE ケルン); a
// capitalised row is not found in small letters, where a row in small
// letters answers if any.
TEST(FindLoanword, EveryRow) {
  ASSERT_GT(loanword_table().size(), 1000U);
  const Loanword* before = nullptr;
  for (const Loanword& entry : loanword_table()) {
    EXPECT_EQ(find_loanword(entry.spelling), &entry) << entry.spelling;
    const std::string lower = in_small_letters(entry.spelling);
    const bool after_its_capital = before != nullptr && in_small_letters(before->spelling) == lower;
    EXPECT_EQ(find_loanword(in_capitals(entry.spelling)), after_its_capital ? before : &entry)
        << entry.spelling;
    if (lower != entry.spelling) {
      const Loanword* found = find_loanword(lower);
      if (found != nullptr) {
        EXPECT_EQ(found->spelling, lower) << entry.spelling;
      }
    }
    before = &entry;
  }
}

// A row of lexicon/loanword_table.cc as its source writes it, reason and
// all: the reasons are for maintainers and are not compiled in.
struct SourceRow {
  std::string spelling;
  std::string katakana;
  std::string kind;  // as the source names it: "Borrowing"
  std::string reason;
};

std::vector<SourceRow> source_rows() {
  static const std::regex row(
      R"re(^\s*\{"([^"]+)",\s*"([^"]+)",\s*k(\w+),\s*"((?:[^"\\]|\\.)*)"\},$)re");
  std::ifstream source(ROMIFY_LOANWORD_TABLE_SOURCE);
  std::vector<SourceRow> rows;
  std::smatch match;
  for (std::string line; std::getline(source, line);) {
    if (std::regex_match(line, match, row))
      rows.push_back({match[1], match[2], match[3], match[4]});
  }
  return rows;
}

// The source's rows are the table's, in its order: so that what is read
// from the source is what the table holds.
TEST(FindLoanword, TheSourceRowsAreTheTables) {
  const std::vector<SourceRow> rows = source_rows();
  const std::span<const Loanword> table = loanword_table();
  ASSERT_EQ(rows.size(), table.size()) << ROMIFY_LOANWORD_TABLE_SOURCE;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].spelling, table[i].spelling) << i;
    EXPECT_EQ(rows[i].katakana, table[i].katakana) << rows[i].spelling;
    std::string kind = rows[i].kind;
    kind[0] = static_cast<char>(kind[0] - 'A' + 'a');
    EXPECT_EQ(kind, loanword_kind_name(table[i].kind)) << rows[i].spelling;
  }
}

// Every patch and every row whose katakana departs from UniDic's says why;
// the reasons are short.
TEST(FindLoanword, PatchesGiveAReason) {
  const std::vector<SourceRow> rows = source_rows();
  ASSERT_FALSE(rows.empty()) << ROMIFY_LOANWORD_TABLE_SOURCE;
  bool vienna = false;
  for (const SourceRow& row : rows) {
    if (row.kind == "Patch") {
      EXPECT_FALSE(row.reason.empty()) << row.spelling;
    }
    EXPECT_LE(row.reason.size(), 100U) << row.spelling;
    if (row.spelling == "vienna") {
      vienna = true;
      EXPECT_NE(row.reason.find("Wien"), std::string::npos) << row.reason;
    }
  }
  EXPECT_TRUE(vienna);
}

// The cells of a Markdown table's row: "| a | `b` |" gives a, `b`.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream row(line.substr(1));
  for (std::string cell; std::getline(row, cell, '|');) {
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    out.push_back(first == std::string::npos ? "" : cell.substr(first, last + 1 - first));
  }
  return out;
}

// The kinds table of doc/loanwords.md names each kind, in the enum's order,
// with an example that the table holds as that kind.
TEST(LoanwordKind, TheDocumentsTableNamesEachKind) {
  std::ifstream doc(ROMIFY_LOANWORDS_DOC);
  ASSERT_TRUE(doc) << ROMIFY_LOANWORDS_DOC;
  std::vector<std::vector<std::string>> rows;
  bool in_section = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.starts_with("## ")) in_section = line == "## The loanword table's kinds";
    if (in_section && line.starts_with("| ") && !line.starts_with("| kind")) {
      rows.push_back(cells(line));
    }
  }
  const LoanwordKind kinds[] = {LoanwordKind::kBorrowing, LoanwordKind::kPlace,
                                LoanwordKind::kPerson,    LoanwordKind::kBrand,
                                LoanwordKind::kNumber,    LoanwordKind::kPatch};
  ASSERT_EQ(rows.size(), std::size(kinds));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 3U) << i;
    std::string name = "`";
    name += loanword_kind_name(kinds[i]);
    name += '`';
    EXPECT_EQ(rows[i][0], name);
    // The example: a spelling and its katakana.
    const std::size_t space = rows[i][2].find(' ');
    ASSERT_NE(space, std::string::npos) << rows[i][2];
    const Loanword* entry = find_loanword(rows[i][2].substr(0, space));
    ASSERT_NE(entry, nullptr) << rows[i][2];
    EXPECT_EQ(entry->kind, kinds[i]) << rows[i][2];
    EXPECT_EQ(entry->katakana, rows[i][2].substr(space + 1)) << rows[i][2];
  }
}

}  // namespace
}  // namespace romify::lexicon
