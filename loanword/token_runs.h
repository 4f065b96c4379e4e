#ifndef ROMIFY_LOANWORD_TOKEN_RUNS_H_
#define ROMIFY_LOANWORD_TOKEN_RUNS_H_

#include <cstddef>
#include <string_view>

#include "../text/tokens.h"

namespace romify::loanword {

// Runs of tokens with no white space between them that the loanword
// reading reads as one: each function takes the tokens of a text and the
// index of a token, and gives how many tokens from there the run holds, 0
// where none starts there.

// A version number: digit groups with two full stops or more between them
// ("2.28.0", "1.2.3"), or after a v ("v2", "V2.27"). A number with one
// full stop and no v is a decimal number: "3.14".
//   version_run(tokenize("v2.27 and"), 0)  2 (the v and 2.27)
std::size_t version_run(const text::Tokens& tokens, std::size_t i);

// A code of letters and digits, spelled by letter names and digit words:
// words and numbers, and hyphens between them, that change from letters
// to digits or back twice or more ("3f2a9c1", "A12-B", "1st2nd"), with no
// more than three letters in a row but for the hexadecimal a to f
// ("3deadbeef1"); not "mp3" or "iPhone15", which change once, nor
// "iPhone15Pro", nor a number with a point or a comma in it.
//   spelled_run(tokenize("A12-B"), 0)  4
std::size_t spelled_run(const text::Tokens& tokens, std::size_t i);

// A programming language or platform whose name holds marks, and how
// Japanese reads it: "C++" シープラスプラス, "C#" シーシャープ, ".NET"
// ドットネット.
struct CodeName {
  std::string_view spelling;
  std::string_view katakana;
};

// The name that `text` has at `at`, where no letter or digit stands just
// before it and no letter, + or # just after it, or null.
const CodeName* find_code_name(std::string_view text, std::size_t at);

// How a mark within a URL, an e-mail address or a path is read out:
// '.' ドット, '/' スラッシュ, ':' コロン, '@' アットマーク, '-' ハイフン,
// '_' アンダースコア, and the others of addresses; empty for any other
// character.
std::string_view address_mark_name(char c);

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_TOKEN_RUNS_H_
