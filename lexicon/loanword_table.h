#ifndef ROMIFY_LEXICON_LOANWORD_TABLE_H_
#define ROMIFY_LEXICON_LOANWORD_TABLE_H_

#include <cstdint>
#include <span>
#include <string_view>

namespace romify::lexicon {

// What a row of the loanword table (or of the phrase table) is.
enum class LoanwordKind : std::uint8_t {
  kBorrowing,  // an established word: coffee コーヒー, television テレビ
  kPlace,      // a country, city, region, river or sight: Germany ドイツ
  kPerson,     // a person, a given name or a surname: Chopin ショパン
  kBrand,      // a company, product, organisation or work: Nintendo ニンテンドー
  kNumber,     // a number word: thirty サーティー
  kPatch,      // a word whose katakana a convention misreads: again アゲイン
};

// The name of a kind as doc/loanwords.md lists it: "borrowing", "place",
// "person", "brand", "number" or "patch".
std::string_view loanword_kind_name(LoanwordKind kind);

// One row: an English spelling and the katakana Japanese writes for it. A
// spelling in lower case matches the word in any case; one that begins with
// a capital matches only a word that does ("Turkey" トルコ, not turkey).
// (Why a row is needed, where its kind does not say it, stands beside the
// row in lexicon/loanword_table.cc, for its maintainers: the reading never
// asks it, and it is not compiled in.)
struct Loanword {
  std::string_view spelling;
  std::string_view katakana;
  LoanwordKind kind;
};

// The row for a word whose usual Japanese form departs from its
// pronunciation (coffee コーヒー, television テレビ, energy エネルギー,
// iPhone アイフォーン), or nullptr. Looked up ignoring case, but for the rows
// that match only a capitalised word, which a capitalised word takes first.
const Loanword* find_loanword(std::string_view word);

// The rows of the table, by spelling in lower case; of two rows with one
// spelling, the capitalised first.
std::span<const Loanword> loanword_table();

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_LOANWORD_TABLE_H_
