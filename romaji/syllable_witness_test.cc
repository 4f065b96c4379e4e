#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string_view>

#include "romaji/syllable_mapping.h"
#include "romaji/syllable_table.h"
#include "romaji/syllable_trace.h"

// A witness for every row of the syllable table: the row written out again,
// a phoneme string in which it is taken, mostly that of an English word, and
// the syllables of the whole string, worked out by hand from the rows.
// The reference mapping reads the same table as the library, so a row whose
// text was changed by mistake passes every comparison with it; here it
// shows.

namespace romify {
namespace {

struct WrittenRow {
  const char* phonemes;
  const char* syllable;
};

struct Witness {
  std::size_t row;       // from 1
  WrittenRow written;    // the row, written out again
  const char* phonemes;  // a string in which the row is taken
  const char* syllables;
};

// clang-format off
constexpr Witness kWitnesses[] = {
    {1,  {"@U",  "o^"},  "g@U ",    "go^ "},       // go
    {2,  {"@",   "a"},   "@gen ",   "agen "},      // again
    {3,  {"A",   "a^"},  "A",       "a^"},         // no rule writes A
    {4,  {"&",   "a"},   "&t ",     "at "},        // at
    {5,  {"V",   "a^"},  "Vp ",     "a^p "},       // up
    {6,  {"Or",  "oo"},  "fOr ",    "foo "},       // for
    {7,  {"O",   "o^"},  "lO ",     "ro^ "},       // law
    {8,  {"aU",  "au"},  "haU ",    "hau "},       // how
    {9,  {"aI",  "ai"},  "maI ",    "mai "},       // my
    {10, {"e@",  "e^"},  "e@ ",     "e^ "},        // e-a
    {11, {"eI",  "e^"},  "deI ",    "de^ "},       // day
    {12, {"e",   "e"},   "pet ",    "pet "},       // pet
    {13, {"3",   "a^"},  "h3 ",     "ha^ "},       // her
    {14, {"ir",  "ia^"}, "hir ",    "hia^ "},      // here
    {15, {"i@",  "ia"},  "Idi@ ",   "idia "},      // idea
    {16, {"I@",  "ya"},  "lI@n ",   "ryan "},      // lion
    {17, {"I",   "i"},   "It ",     "it "},        // it
    {18, {"i",   "i^"},  "si ",     "si^ "},       // see
    {19, {"0r",  "a^"},  "k0r ",    "ka^ "},       // car
    {20, {"0",   "o"},   "d0g ",    "dog "},       // dog
    {21, {"oI",  "oi"},  "boI ",    "boi "},       // boy
    {22, {"U@",  "ue^"}, "j@U@ld ", "youe^rd "},   // yowled
    {23, {"U",   "u"},   "bUk ",    "buk "},       // book
    {24, {"u",   "u^"},  "tu ",     "tu^ "},       // to
    {25, {"Z@",  "jo"},  "vIZ@n ",  "vijon "},     // vision
    {26, {"b",   "b"},   "b&d ",    "bad "},       // bad
    {27, {"dZe", "ze"},  "dZem ",   "zem "},       // gem
    {28, {"dZ",  "j"},   "dZ&m ",   "jam "},       // jam
    {29, {"d",   "d"},   "bed ",    "bed "},       // bed
    {30, {"DI",  "ti"},  "DIs ",    "tis "},       // this
    {31, {"D",   "z"},   "D@ ",     "za "},        // the
    {32, {"f",   "f"},   "f&t ",    "fat "},       // fat
    {33, {"g",   "g"},   "bIg ",    "big "},       // big
    {34, {"h",   "h"},   "h&t ",    "hat "},       // hat
    {35, {"k&n", "kan"}, "k&n ",    "kan "},       // can
    {36, {"k&",  "kya"}, "k&t ",    "kyat "},      // cat
    {37, {"k",   "k"},   "kId ",    "kid "},       // kid
    {38, {"l",   "r"},   "lIp ",    "rip "},       // lip
    {39, {"m",   "m"},   "m&t ",    "mat "},       // mat
    {40, {"n",   "n"},   "net ",    "net "},       // net
    {41, {"Ng",  "n"},   "&Ngri ",  "anri^ "},     // angry
    {42, {"N",   "n"},   "sIN ",    "sin "},       // sing
    {43, {"p",   "p"},   "pen ",    "pen "},       // pen
    {44, {"r",   "r"},   "red ",    "red "},       // red
    {45, {"sw",  "su"},  "&sw&n ",  "asuan "},     // Aswan
    {46, {"s",   "s"},   "s&d ",    "sad "},       // sad
    {47, {"S@",  "sho"}, "S@U ",    "shou "},      // show
    {48, {"S",   "sh"},  "Si ",     "shi^ "},      // she
    {49, {"tS",  "ch"},  "tS&p ",   "chap "},      // chap
    {50, {"ts",  "ts"},  "Its ",    "its "},       // it's
    {51, {"tti", "tei"}, "kItti ",  "kitei "},     // kitty
    {52, {"t",   "t"},   "ten ",    "ten "},       // ten
    {53, {"T",   "s"},   "b&T ",    "bas "},       // bath
    {54, {"vaI", "bi"},  "vaIb ",   "bib "},       // vibe
    {55, {"vj",  "vy"},  "vju ",    "vyu^ "},      // view
    {56, {"vi",  "bi"},  "levi ",   "rebi "},      // levy
    {57, {"v",   "v"},   "v&n ",    "van "},       // van
    {58, {"w3",  "wa^"}, "w3d ",    "wa^d "},      // word
    {59, {"w",   "u"},   "wi ",     "ui^ "},       // we
    {60, {"j0",  "yo"},  "j0rd ",   "yord "},      // yard
    {61, {"ju",  "yu^"}, "ju ",     "yu^ "},       // you
    {62, {"j@",  "yo"},  "j@Uk ",   "youk "},      // yoke
    {63, {"j&",  "ya"},  "j&m ",    "yam "},       // yam
    {64, {"jV",  "ya"},  "jVN ",    "yan "},       // young
    {65, {"j",   "u"},   "jet ",    "uet "},       // yet
    {66, {"zI",  "ti"},  "zIp ",    "tip "},       // zip
    {67, {"z",   "z"},   "h&z ",    "haz "},       // has
    {68, {"Z",   "j"},   "juZu@l ", "yu^ju^ar "},  // usual
};
// clang-format on

std::string_view field(const char (&text)[5]) { return {text, strnlen(text, sizeof text)}; }

TEST(SyllableWitnesses, EveryRowOnceAsWritten) {
  ASSERT_EQ(std::size(kWitnesses), kSyllableRowCount);
  for (std::size_t i = 0; i < kSyllableRowCount; ++i) {
    const Witness& w = kWitnesses[i];
    ASSERT_EQ(w.row, i + 1);
    EXPECT_EQ(field(syllable_table[i].phonemes), w.written.phonemes) << "row " << w.row;
    EXPECT_EQ(field(syllable_table[i].syllable), w.written.syllable) << "row " << w.row;
  }
}

TEST(SyllableWitnesses, EachRowIsTakenInItsString) {
  for (const Witness& w : kWitnesses) {
    bool taken = false;
    for (const SyllableStep& step : trace_syllables(w.phonemes)) {
      taken = taken || step.row == &syllable_table[w.row - 1];
    }
    EXPECT_TRUE(taken) << "row " << w.row << " in \"" << w.phonemes << '"';
    EXPECT_EQ(phonemes_to_syllables(w.phonemes), w.syllables) << '"' << w.phonemes << '"';
  }
}

}  // namespace
}  // namespace romify
