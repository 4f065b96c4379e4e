#include "loanword/token_runs.h"

#include <iterator>

namespace romify::loanword {
namespace {

using text::Token;
using text::TokenKind;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool kind_at(const text::Tokens& tokens, std::size_t k, TokenKind kind) {
  return k < tokens.tokens.size() && tokens.tokens[k].kind == kind;
}

bool text_at(const text::Tokens& tokens, std::size_t k, std::string_view text) {
  return k < tokens.tokens.size() && tokens.text_of(tokens.tokens[k]) == text;
}

// The full stops in a number of digits and full stops only, or -1 for a
// number of anything else (a comma, a sign, a suffix).
int dots_in(std::string_view number) {
  int dots = 0;
  for (const char c : number) {
    if (c == '.') {
      ++dots;
    } else if (!is_digit(c)) {
      return -1;
    }
  }
  return dots;
}

}  // namespace

std::size_t version_run(const text::Tokens& tokens, std::size_t i) {
  const auto dots_at = [&tokens](std::size_t k) {
    return kind_at(tokens, k, TokenKind::kNumber) ? dots_in(tokens.text_of(tokens.tokens[k])) : -1;
  };
  std::size_t k = i;
  const bool v = (text_at(tokens, k, "v") || text_at(tokens, k, "V")) && dots_at(k + 1) >= 0;
  if (v) ++k;
  int dots = dots_at(k);
  if (dots < 0) return 0;
  ++k;
  while (text_at(tokens, k, ".") && dots_at(k + 1) >= 0) {
    dots += 1 + dots_at(k + 1);
    k += 2;
  }
  return v || dots >= 2 ? k - i : 0;
}

// The most letters in a row of a code but for hexadecimal digits (a to f).
constexpr std::size_t kMostLetters = 3;

std::size_t spelled_run(const text::Tokens& tokens, std::size_t i) {
  const auto& list = tokens.tokens;
  int changes = 0;
  char last = 0;            // 'a' after a letter, '0' after a digit
  std::size_t letters = 0;  // of the run of letters so far
  bool hex = true;          // and whether all of them are a to f
  std::size_t k = i;
  for (; k < list.size(); ++k) {
    const Token& t = list[k];
    const std::string_view text = tokens.text_of(t);
    if (t.kind == TokenKind::kPunctuation && text == "-" && last != 0 && k + 1 < list.size() &&
        (list[k + 1].kind == TokenKind::kWord || list[k + 1].kind == TokenKind::kNumber)) {
      continue;
    }
    if (t.kind != TokenKind::kWord && t.kind != TokenKind::kNumber) break;
    for (const char c : text) {
      const char now = is_digit(c) ? '0' : is_letter(c) ? 'a' : 0;
      if (now == 0) return 0;  // a point, a comma, a sign, an apostrophe
      if (last != 0 && now != last) ++changes;
      last = now;
      if (now == 'a') {
        if (++letters == 1) hex = true;
        hex = hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
        if (letters > kMostLetters && !hex) return 0;  // a word: "iPhone15Pro"
      } else {
        letters = 0;
      }
    }
  }
  return changes >= 2 ? k - i : 0;
}

namespace {

// clang-format off
constexpr CodeName kCodeNames[] = {
    {"C++",  "シープラスプラス"},
    {"C#",   "シーシャープ"},
    {"F#",   "エフシャープ"},
    {".NET", "ドットネット"},
};

// The marks of addresses and their names, as Japanese reads them out.
struct MarkName {
  char mark;
  std::string_view name;
};
constexpr MarkName kAddressMarks[] = {
    {'.', "ドット"},      {'/', "スラッシュ"},     {':', "コロン"},     {'@', "アットマーク"},
    {'-', "ハイフン"},    {'_', "アンダースコア"}, {'~', "チルダ"},     {'?', "クエスチョン"},
    {'=', "イコール"},    {'&', "アンド"},         {'#', "シャープ"},   {'%', "パーセント"},
    {'+', "プラス"},      {'\\', "バックスラッシュ"},
};
// clang-format on

bool is_letter_or_digit(char c) { return is_letter(c) || is_digit(c); }

}  // namespace

const CodeName* find_code_name(std::string_view text, std::size_t at) {
  if (at > 0 && is_letter_or_digit(text[at - 1])) return nullptr;
  const std::string_view rest = text.substr(at);
  for (const CodeName& name : kCodeNames) {
    if (!rest.starts_with(name.spelling)) continue;
    const std::size_t end = name.spelling.size();
    if (end < rest.size() && (is_letter(rest[end]) || rest[end] == '+' || rest[end] == '#')) {
      continue;
    }
    return &name;
  }
  return nullptr;
}

std::string_view address_mark_name(char c) {
  for (const MarkName& m : kAddressMarks) {
    if (m.mark == c) return m.name;
  }
  return {};
}

}  // namespace romify::loanword
