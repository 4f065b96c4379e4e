#include "lexicon/abbreviations.h"

#include <cstddef>

namespace romify::lexicon {
namespace {

// Abbreviations with full stops that English prose writes often, with the
// katakana Japanese reads them by; the ones whose reading depends on more
// than the next character (St. as Saint or Street, Co.) are left out.
// Written by the romify developers, each checked by hand; sorted by
// spelling.
// clang-format off
constexpr Abbreviation kAbbreviations[] = {
    {"A.M.",   "エーエム"},
    {"Dr.",    "ドクター"},
    {"Jr.",    "ジュニア"},
    {"Mr.",    "ミスター"},
    {"Mrs.",   "ミセス"},
    {"Ms.",    "ミズ"},
    {"No.",    "ナンバー", true},
    {"P.M.",   "ピーエム"},
    {"Ph.D.",  "ピーエイチディー"},
    {"Sr.",    "シニア"},
    {"U.K.",   "ユーケー"},
    {"U.N.",   "ユーエヌ"},
    {"U.S.",   "ユーエス"},
    {"U.S.A.", "ユーエスエー"},
    {"a.m.",   "エーエム"},
    {"e.g.",   "イージー"},
    {"etc.",   "エトセトラ"},
    {"i.e.",   "アイイー"},
    {"p.m.",   "ピーエム"},
    {"vs.",    "バーサス"},
};
// clang-format on

constexpr bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether a number follows, straight on or after one space.
constexpr bool number_follows(std::string_view rest) {
  if (rest.starts_with(' ')) rest.remove_prefix(1);
  return !rest.empty() && is_digit(rest[0]);
}

}  // namespace

const Abbreviation* find_abbreviation(std::string_view text) {
  const Abbreviation* found = nullptr;
  for (const Abbreviation& a : kAbbreviations) {
    if (!text.starts_with(a.spelling)) continue;
    if (found != nullptr && found->spelling.size() >= a.spelling.size()) continue;
    const std::string_view rest = text.substr(a.spelling.size());
    if (!rest.empty() && is_letter_or_digit(rest[0])) continue;
    if (a.before_number && !number_follows(rest)) continue;
    found = &a;
  }
  return found;
}

std::span<const Abbreviation> abbreviations() { return kAbbreviations; }

}  // namespace romify::lexicon
