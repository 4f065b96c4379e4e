#ifndef ROMIFY_LEXICON_ABBREVIATIONS_H_
#define ROMIFY_LEXICON_ABBREVIATIONS_H_

#include <span>
#include <string_view>

namespace romify::lexicon {

// An abbreviation written with full stops, which the loanword reading reads
// as one word, its full stops its own: "Mr. Smith" ミスター スミス, not
// ミスター。スミス. Its spelling is as written, case and full stops
// included; one that reads so only before a number ("No. 1" ナンバーワン, but
// "I said no.") says so.
struct Abbreviation {
  std::string_view spelling;
  std::string_view katakana;
  bool before_number = false;
};

// The abbreviation that `text` starts with, where no letter or digit
// follows it (the longest, where one is the start of another: "U.S.A."
// before "U.S."), or null.
//   find_abbreviation("Mr. Smith")->katakana  "ミスター"
//   find_abbreviation("No. 1")->katakana      "ナンバー"
//   find_abbreviation("No.") and ("Mrs")      null
const Abbreviation* find_abbreviation(std::string_view text);

// The entries of the table, by spelling.
std::span<const Abbreviation> abbreviations();

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_ABBREVIATIONS_H_
