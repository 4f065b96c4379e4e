#ifndef ROMIFY_TEXT_INTERNAL_LATIN_FOLDING_H_
#define ROMIFY_TEXT_INTERNAL_LATIN_FOLDING_H_

// The folding of a code point above U+007F into ASCII, as the tokenizer
// reads it: Latin letters without their diacritics, full-width and styled
// forms of ASCII, typographic quotes and dashes, the ellipsis and the
// spaces. A table in two levels, written by scripts/generate-latin-folding
// from the Unicode Character Database into latin_folding_data.cc (the rules
// are in the script): the block of 256 code points, then the entry of the
// code point in its block, so that a look-up is two loads whatever the
// text.

#include <cstdint>
#include <string_view>

namespace romify::text::internal {

enum class FoldKind : std::uint8_t {
  kNone,  // not folded: the code point passes through as it stands
  kText,  // becomes `text`: ASCII letters, one digit, one punctuation
          // character, "..." or ' '
  kDash,  // becomes '-', which never joins two letters into one word
          // (en and em dashes, the minus sign)
  kMark,  // becomes nothing after a letter: a combining mark, the soft hyphen
};

struct FoldEntry {
  FoldKind kind;
  std::uint8_t length;  // of text
  char text[4];         // NUL-terminated
};

// No code point from here on folds.
inline constexpr char32_t kFoldLimit = 0x20000;

// Entry 0 folds nothing.
extern const FoldEntry kFoldEntries[];
// The block of each 256 code points below kFoldLimit; block 0 folds nothing.
extern const std::uint8_t kFoldBlockOf[kFoldLimit / 256];
extern const std::uint8_t kFoldBlocks[][256];

// What code point `c` (above U+007F) folds to: 'é' gives {kText, "e"},
// U+2014 '—' {kDash, "-"}, U+0301 (combining acute) {kMark, ""}, 'あ'
// {kNone, ""}.
inline const FoldEntry& fold_code_point(char32_t c) {
  if (c >= kFoldLimit) return kFoldEntries[0];
  return kFoldEntries[kFoldBlocks[kFoldBlockOf[c >> 8]][c & 0xFF]];
}

inline std::string_view fold_text(const FoldEntry& entry) { return {entry.text, entry.length}; }

}  // namespace romify::text::internal

#endif  // ROMIFY_TEXT_INTERNAL_LATIN_FOLDING_H_
