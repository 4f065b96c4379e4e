#ifndef ROMIFY_TEXT_TOKENS_H_
#define ROMIFY_TEXT_TOKENS_H_

// The first stage of the loanword reading: UTF-8 text into words, numbers,
// punctuation, white space and everything else, each with its bytes in the
// input and its folded text.
//
// Folding, code point by code point, comes first:
//  - Latin letters lose their diacritics: "café" gives "cafe", "Zoë" "Zoe",
//    "Ångström" "Angstrom", "Łódź" "Lodz"; ligatures and letters that have
//    no base letter are spelt out: æ ae, œ oe, ß ss, ĳ ij, þ th, ð and đ d,
//    ø o, ł l, ı i, ŋ ng, ﬁ fi. A combining mark (U+0300 to U+036F and the
//    other Latin combining blocks) and the soft hyphen U+00AD vanish after
//    a letter: "cafe" + U+0301 is the word "cafe" too. Other scripts are
//    not folded (Greek, Cyrillic, kana, kanji), nor are the Latin letters
//    with no ASCII base (ə, ɛ, ƒ).
//  - Full-width ASCII (Ａ１！) and the mathematical styled letters and
//    digits (𝐀 𝟏) give their ASCII.
//  - Quotes and apostrophes ‘ ’ ‚ ‛ ′ ʼ ʻ ´ ‹ › give ', and “ ” „ ‟ ″ « »
//    give ".
//  - Hyphens ‐ ‑ ﹣ and dashes ‒ – — ― − ﹘ ⸺ ⸻ give '-'. Only a hyphen
//    joins two letters into one word as '-' does: "well‐known" (U+2010) is
//    one word, "dark—light" (em dash) three tokens.
//  - The ellipsis … gives "...".
//  - Every Unicode space (no-break, en, em, thin, ideographic ...), the
//    line and paragraph separators, NEXT LINE, and tab, LF, VT, FF and CR
//    give ' '. The ideographic space U+3000 is the full-width form of the
//    space, so it folds as the full-width letters beside it do; the
//    token's input span still tells it from ' ', for a caller that writes
//    Japanese text back as it came.
// The table comes from the Unicode Character Database through
// scripts/generate-latin-folding, which sets out the rules in full.
//
// Then the tokens, over the folded text:
//  - kWord: ASCII letters, with an ' or a hyphen between two letters:
//    "don't", "well-known", "McDonald's", "rock'n'roll". An ' or '-'
//    before or after the letters is punctuation: "'tis" is ' and "tis".
//  - kNumber: digits, with thousands separators only where groups of
//    exactly three digits follow ("1,000,000"; "1,00" is 1 , 00), a
//    decimal part where a digit follows the point ("3.14"; "3." is 3 .),
//    and after them, an ordinal suffix in any case that fits the number
//    (1st 2nd 3rd 4th 11th 21st; "2th" is 2 th), a percent sign, or the s
//    of a decade (1990s, 80s; the years 1100s to 2090s and 10s to 90s).
//    $, £, € or ¥ (and full-width ＄ ￡ ￥) may stand directly before the
//    digits, then with no suffix: "$5", "£3.50", "¥1,000". The sign is
//    kept in the text as $ £ € ¥, the only bytes above U+007F that a folded
//    word, number, punctuation or space holds. A sign after the digits
//    ("5€") and a minus before them ("-5") are tokens of their own; the
//    whole grammar is in internal/number_grammar.h.
//  - Letters beside digits split from them, but for the suffixes above:
//    "R2D2" is R 2 D 2, "mp3" mp 3, "3D" 3 D.
//  - kPunctuation: one ASCII punctuation or symbol character (after
//    folding), but that "..." and … are one token.
//  - kSpace: a run of white space, one ' ' in the text for each.
//  - kOther: a run of anything else (kana, kanji, Japanese punctuation
//    、。「」, other scripts, emoji, symbols, control characters, a
//    combining mark that follows no letter), its text the input's bytes.
// A byte that is not part of well-formed UTF-8 (a stray continuation
// byte, a truncated or overlong sequence, a surrogate, a code point above
// U+10FFFF, a byte F5 to FF) is listed in `invalid` and stands as U+FFFD
// in the text of the kOther token that holds it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace romify::text {

enum class TokenKind : std::uint8_t { kWord, kNumber, kPunctuation, kSpace, kOther };

struct Token {
  TokenKind kind;
  std::size_t begin, end;            // the token's bytes in the input, [begin, end)
  std::size_t text_begin, text_end;  // its folded text in Tokens::text
};

// The name of a token kind, as -e, --json and the bindings write it:
// "word", "number", "punctuation", "space", "other".
std::string_view token_kind_name(TokenKind kind);

struct InvalidByte {
  std::size_t offset;  // in the input
  unsigned char value;
};

struct Tokens {
  std::string text;                  // every token's folded text, back to back
  std::vector<Token> tokens;         // in input order, covering the whole input
  std::vector<InvalidByte> invalid;  // bytes that are not UTF-8, in input order

  // The folded text of a token of these: for "Café!" the word at [0, 5)
  // gives "Cafe".
  std::string_view text_of(const Token& t) const {
    return std::string_view(text).substr(t.text_begin, t.text_end - t.text_begin);
  }

  // Empties all three, keeping their storage.
  void clear() {
    text.clear();
    tokens.clear();
    invalid.clear();
  }
};

// Splits UTF-8 text into tokens, in time linear in its length.
// "Don’t panic—42 café…" gives the word "Don't" (bytes [0, 7)), a space,
// the word "panic", the punctuation "-" (the em dash), the number "42", a
// space, the word "cafe" and the punctuation "..." (the ellipsis).
Tokens tokenize(std::string_view utf8);

// The same tokens into `out`, whose buffers it empties and reuses: for a
// caller that splits many texts.
void tokenize(std::string_view utf8, Tokens& out);

}  // namespace romify::text

#endif  // ROMIFY_TEXT_TOKENS_H_
