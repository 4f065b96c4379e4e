#ifndef ROMIFY_RENDER_READING_H_
#define ROMIFY_RENDER_READING_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "loanword/convention_set.h"
#include "loanword/loanword_reading.h"

namespace romify::render {

// The record of a line's loanword reading, as --json and -e write it.

// Appends a token's JSON object:
//   {"begin":0,"end":3,"kind":"word","source":"dictionary",
//    "phonemes":"K AE1 T","katakana":"キャット","conventions":["ae-a"]}
// "conventions" only where `conventions` is true and the token was read
// from phonemes, through the conventions of the loanword katakana
// (ReadToken::from_phonemes): their ids in the order of their table.
void append_token_json(std::string& out, const loanword::ReadToken& token, bool conventions);

// Calls `each` with the id of each convention of `set`, in the order of the
// table of loanword/conventions.cc.
template <typename Each>
void for_each_convention(const loanword::ConventionSet& set, Each each);

// Appends a token's text as the explanation shows it, quoted: a space as
// "␣", any other control byte in hex (\x09), and a byte that is not UTF-8 as
// U+FFFD, as the line shows it.
void append_quoted(std::string& out, std::string_view text);

// Appends the line under a token's row that names the conventions that its
// word followed, under the kind, after a first column `text_width` wide:
// each id that each_id(add) hands to add(std::string_view), in order;
// nothing where it hands none.
template <typename EachId>
void append_conventions_line(std::string& line, std::size_t text_width, EachId each_id);

// A token's row of the explanation, in storage that the rows before grew:
//   'cat'  word  dictionary  K AE1 T  キャット
// and, for a word read through the conventions that followed any, a line
// after it, under the kind:
//          conventions: ae-a, t-doubled
class ExplanationRow {
 public:
  static constexpr std::size_t kPadded = 4;  // the text, kind, source, phonemes

  void set(std::string_view text, const loanword::ReadToken& token);
  // The text quoted, its kind, source, phonemes ("-" for none), katakana.
  const std::array<std::string_view, kPadded + 1>& cells() const { return cells_; }
  // Appends the row's lines, the columns `widths` wide.
  void append(std::string& line, const std::array<std::size_t, kPadded>& widths) const;

 private:
  std::string quoted_;
  const loanword::ReadToken* token_ = nullptr;
  std::array<std::string_view, kPadded + 1> cells_{};
};

}  // namespace romify::render

#include "loanword/conventions.h"

namespace romify::render {

template <typename EachId>
void append_conventions_line(std::string& line, std::size_t text_width, EachId each_id) {
  bool first = true;
  each_id([&](std::string_view id) {
    if (first) {
      line.append(2 + text_width + 2, ' ');
      line += "conventions: ";
    } else {
      line += ", ";
    }
    first = false;
    line += id;
  });
  if (!first) line += '\n';
}

template <typename Each>
void for_each_convention(const loanword::ConventionSet& set, Each each) {
  if (set.none()) return;
  const auto rows = loanword::conventions();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (set.test(i)) each(rows[i].id);
  }
}

}  // namespace romify::render

#endif  // ROMIFY_RENDER_READING_H_
