#ifndef ROMIFY_LETTER_TO_SOUND_ENGLISH_RULES_H_
#define ROMIFY_LETTER_TO_SOUND_ENGLISH_RULES_H_

// The English letter-to-sound rules, one row a rule, in stored order. In a
// pattern, a letter, the apostrophe and the space stand for themselves; the
// symbols # : ^ . + % are described in context_patterns.h.

#include <array>

#include "letter_to_sound/rule.h"

namespace romify {

// clang-format off
// Each row: {left, match, right, output}.
// Characters other than letters: 10 rules.
inline constexpr Rule kNonLetterRules[] = {
    {"",      " ",     "",      " "},
    {"",      "-",     "",      ""},
    {".",     "'S",    "",      "z"},
    {"#:.E",  "'S",    "",      "z"},
    {"#",     "'S",    "",      "z"},
    {"",      "'",     "",      ""},
    {"",      ",",     "",      " "},
    {"",      ".",     "",      " "},
    {"",      "?",     "",      " "},
    {"",      "!",     "",      " "},
    {"",      nullptr, "",      ""},
};

// Letter A: 34 rules.
inline constexpr Rule kRulesA[] = {
    {"",      "A",     " ",     "@"},
    {" ",     "ARE",   " ",     "0r"},
    {" ",     "AR",    "O",     "@r"},
    {"",      "AR",    "#",     "er"},
    {"^",     "AS",    "#",     "eIs"},
    {"",      "A",     "WA",    "@"},
    {"",      "AW",    "",      "O"},
    {" :",    "ANY",   "",      "eni"},
    {"",      "A",     "^+#",   "eI"},
    {"#:",    "ALLY",  "",      "@li"},
    {" ",     "AL",    "#",     "@l"},
    {"",      "AGAIN", "",      "@gen"},
    {"#:",    "AG",    "E",     "IdZ"},
    {"",      "A",     "^+:#",  "&"},
    {" :",    "A",     "^+ ",   "eI"},
    {"",      "A",     "^%",    "eI"},
    {" ",     "ARR",   "",      "@r"},
    {"",      "ARR",   "",      "&r"},
    {" :",    "AR",    " ",     "0r"},
    {"",      "AR",    " ",     "3"},
    {"",      "AR",    "",      "0r"},
    {"",      "AIR",   "",      "er"},
    {"",      "AI",    "",      "eI"},
    {"",      "AY",    "",      "eI"},
    {"",      "AU",    "",      "O"},
    {"#:",    "AL",    " ",     "@l"},
    {"#:",    "ALS",   " ",     "@lz"},
    {"",      "ALK",   "",      "Ok"},
    {"",      "AL",    "^",     "Ol"},
    {" :",    "ABLE",  "",      "eIb@l"},
    {"",      "ABLE",  "",      "@b@l"},
    {"",      "ANG",   "+",     "eIndZ"},
    {"^",     "A",     "^#",    "eI"},
    {"",      "A",     "",      "&"},
    {"",      nullptr, "",      ""},
};

// Letter B: 6 rules.
inline constexpr Rule kRulesB[] = {
    {" ",     "BE",    "^#",    "bI"},
    {"",      "BEING", "",      "biIN"},
    {" ",     "BOTH",  " ",     "b@UT"},
    {" ",     "BUS",   "#",     "bIz"},
    {"",      "BUIL",  "",      "bIl"},
    {"",      "B",     "",      "b"},
    {"",      nullptr, "",      ""},
};

// Letter C: 11 rules.
inline constexpr Rule kRulesC[] = {
    {" ",     "CH",    "^",     "k"},
    {"^E",    "CH",    "",      "k"},
    {"",      "CH",    "",      "tS"},
    {" S",    "CI",    "#",     "saI"},
    {"",      "CI",    "A",     "S"},
    {"",      "CI",    "O",     "S"},
    {"",      "CI",    "EN",    "S"},
    {"",      "C",     "+",     "s"},
    {"",      "CK",    "",      "k"},
    {"",      "COM",   "%",     "kVm"},
    {"",      "C",     "",      "k"},
    {"",      nullptr, "",      ""},
};

// Letter D: 10 rules.
inline constexpr Rule kRulesD[] = {
    {"#:",    "DED",   " ",     "dId"},
    {".E",    "D",     " ",     "d"},
    {"#:^E",  "D",     " ",     "t"},
    {" ",     "DE",    "^#",    "dI"},
    {" ",     "DO",    " ",     "du"},
    {" ",     "DOES",  "",      "dVz"},
    {" ",     "DOING", "",      "duIN"},
    {" ",     "DOW",   "",      "daU"},
    {"",      "DU",    "A",     "dZu"},
    {"",      "D",     "",      "d"},
    {"",      nullptr, "",      ""},
};

// Letter E: 53 rules.
inline constexpr Rule kRulesE[] = {
    {"#:",    "E",     " ",     ""},
    {"':^",   "E",     " ",     ""},
    {" :",    "E",     " ",     "i"},
    {"#",     "ED",    " ",     "d"},
    {"#:",    "E",     "D ",    ""},
    {"",      "EV",    "ER",    "ev"},
    {"",      "E",     "N+R",   "e"},
    {"",      "E",     "^%",    "i"},
    {"",      "ERI",   "#",     "iri"},
    {"",      "ERI",   "",      "erI"},
    {"#:",    "ER",    "#",     "3"},
    {"",      "ER",    "#",     "er"},
    {"",      "ER",    "",      "3"},
    {" ",     "EVEN",  "",      "iven"},
    {"#:",    "E",     "W",     ""},
    {"T",     "EW",    "",      "u"},
    {"S",     "EW",    "",      "u"},
    {"R",     "EW",    "",      "u"},
    {"D",     "EW",    "",      "u"},
    {"L",     "EW",    "",      "u"},
    {"Z",     "EW",    "",      "u"},
    {"N",     "EW",    "",      "u"},
    {"J",     "EW",    "",      "u"},
    {"TH",    "EW",    "",      "u"},
    {"CH",    "EW",    "",      "u"},
    {"SH",    "EW",    "",      "u"},
    {"",      "EW",    "",      "ju"},
    {"",      "E",     "O",     "i"},
    {"#:S",   "ES",    " ",     "Iz"},
    {"#:C",   "ES",    " ",     "Iz"},
    {"#:G",   "ES",    " ",     "Iz"},
    {"#:Z",   "ES",    " ",     "Iz"},
    {"#:X",   "ES",    " ",     "Iz"},
    {"#:J",   "ES",    " ",     "Iz"},
    {"#:CH",  "ES",    " ",     "Iz"},
    {"#:SH",  "ES",    " ",     "Iz"},
    {"#:",    "E",     "S ",    ""},
    {"#:",    "ELY",   " ",     "li"},
    {"#:",    "EMENT", "",      "ment"},
    {"",      "EFUL",  "",      "fUl"},
    {"",      "EE",    "",      "i"},
    {"",      "EARN",  "",      "3n"},
    {" ",     "EAR",   "^",     "3"},
    {"",      "EAD",   "",      "ed"},
    {"#:",    "EA",    " ",     "i@"},
    {"",      "EA",    "SU",    "e"},
    {"",      "EA",    "",      "i"},
    {"",      "EIGH",  "",      "eI"},
    {"",      "EI",    "",      "i"},
    {" ",     "EYE",   "",      "aI"},
    {"",      "EY",    "",      "i"},
    {"",      "EU",    "",      "ju"},
    {"",      "E",     "",      "e"},
    {"",      nullptr, "",      ""},
};

// Letter F: 2 rules.
inline constexpr Rule kRulesF[] = {
    {"",      "FUL",   "",      "fUl"},
    {"",      "F",     "",      "f"},
    {"",      nullptr, "",      ""},
};

// Letter G: 12 rules.
inline constexpr Rule kRulesG[] = {
    {"",      "GIV",   "",      "gIv"},
    {" ",     "G",     "I^",    "g"},
    {"",      "GE",    "T",     "ge"},
    {"SU",    "GGES",  "",      "gdZes"},
    {"",      "GG",    "",      "g"},
    {"#",     "GN",    "%",     "n"},
    {"#",     "GN",    " ",     "n"},
    {" B#",   "G",     "",      "g"},
    {"",      "G",     "+",     "dZ"},
    {"",      "GREAT", "",      "greIt"},
    {"#",     "GH",    "",      ""},
    {"",      "G",     "",      "g"},
    {"",      nullptr, "",      ""},
};

// Letter H: 6 rules.
inline constexpr Rule kRulesH[] = {
    {" ",     "HAV",   "",      "h&v"},
    {" ",     "HERE",  "",      "hir"},
    {" ",     "HOUR",  "",      "aU3"},
    {"",      "HOW",   "",      "haU"},
    {"",      "H",     "#",     "h"},
    {"",      "H",     "",      ""},
    {"",      nullptr, "",      ""},
};

// Letter I: 29 rules.
inline constexpr Rule kRulesI[] = {
    {" ",     "IAIN",  " ",     "I@n"},
    {" ",     "ING",   " ",     "IN"},
    {" ",     "IN",    "",      "In"},
    {" ",     "I",     " ",     "aI"},
    {"",      "IN",    "D",     "aIn"},
    {"",      "IER",   "",      "i3"},
    {"#:R",   "IED",   "",      "id"},
    {"",      "IED",   " ",     "aId"},
    {"",      "IEN",   "",      "ien"},
    {"",      "IE",    "T",     "aIe"},
    {" :",    "I",     "%",     "aI"},
    {"",      "I",     "%",     "i"},
    {"",      "IE",    "",      "i"},
    {"",      "I",     "^+:#",  "I"},
    {"",      "IR",    "#",     "aIr"},
    {"",      "IZ",    "%",     "aIz"},
    {"",      "IS",    "%",     "aIz"},
    {"",      "I",     "D%",    "aI"},
    {"+^",    "I",     "^+",    "I"},
    {"",      "I",     "T%",    "aI"},
    {"#:^",   "I",     "^+",    "I"},
    {"#",     "I",     "G",     "aI"},
    {"",      "I",     "^+",    "aI"},
    {"",      "IR",    "",      "3"},
    {"",      "IGH",   "",      "aI"},
    {"",      "ILD",   "",      "aIld"},
    {"",      "IQUE",  "",      "ik"},
    {"^",     "I",     "^#",    "aI"},
    {"",      "I",     "",      "I"},
    {"",      nullptr, "",      ""},
};

// Letter J: 1 rule.
inline constexpr Rule kRulesJ[] = {
    {"",      "J",     "",      "dZ"},
    {"",      nullptr, "",      ""},
};

// Letter K: 2 rules.
inline constexpr Rule kRulesK[] = {
    {" ",     "K",     "N",     ""},
    {"",      "K",     "",      "k"},
    {"",      nullptr, "",      ""},
};

// Letter L: 5 rules.
inline constexpr Rule kRulesL[] = {
    {"",      "LO",    "C#",    "l@U"},
    {"L",     "L",     "",      ""},
    {"#:^",   "L",     "%",     "@l"},
    {"",      "LEAD",  "",      "lid"},
    {"",      "L",     "",      "l"},
    {"",      nullptr, "",      ""},
};

// Letter M: 3 rules.
inline constexpr Rule kRulesM[] = {
    {"",      "MOV",   "",      "muv"},
    {"#",     "MM",    "#",     "m"},
    {"",      "M",     "",      "m"},
    {"",      nullptr, "",      ""},
};

// Letter N: 9 rules.
inline constexpr Rule kRulesN[] = {
    {"E",     "NG",    "+",     "ndZ"},
    {"",      "NG",    "R",     "Ng"},
    {"",      "NG",    "#",     "Ng"},
    {"",      "NGL",   "%",     "Ng@l"},
    {"",      "NG",    "",      "N"},
    {"",      "NK",    "",      "Nk"},
    {" ",     "NOW",   " ",     "naU"},
    {"#",     "NG",    " ",     "Ng"},
    {"",      "N",     "",      "n"},
    {"",      nullptr, "",      ""},
};

// Letter O: 48 rules.
inline constexpr Rule kRulesO[] = {
    {"",      "OF",     " ",     "@v"},
    {"",      "OROUGH", "",      "3@U"},
    {"#:",    "OR",     " ",     "3"},
    {"#:",    "ORS",    " ",     "3z"},
    {"",      "OR",     "",      "Or"},
    {" ",     "ONE",    "",      "wVn"},
    {"",      "OW",     "",      "@U"},
    {" ",     "OVER",   "",      "@Uv3"},
    {"",      "OV",     "",      "Vv"},
    {"",      "O",      "^%",    "@U"},
    {"",      "O",      "^EN",   "@U"},
    {"",      "O",      "^I#",   "@U"},
    {"",      "OL",     "D",     "@Ul"},
    {"",      "OUGHT",  "",      "Ot"},
    {"",      "OUGH",   "",      "Vf"},
    {" ",     "OU",     "",      "aU"},
    {"H",     "OU",     "S#",    "aU"},
    {"",      "OUS",    "",      "@s"},
    {"",      "OUR",    "",      "Or"},
    {"",      "OULD",   "",      "Ud"},
    {"^",     "OU",     "^L",    "V"},
    {"",      "OUP",    "",      "up"},
    {"",      "OU",     "",      "aU"},
    {"",      "OY",     "",      "oI"},
    {"",      "OING",   "",      "@UIN"},
    {"",      "OI",     "",      "oI"},
    {"",      "OOR",    "",      "Or"},
    {"",      "OOK",    "",      "Uk"},
    {"",      "OOD",    "",      "Ud"},
    {"",      "OO",     "",      "u"},
    {"",      "O",      "E",     "@U"},
    {"",      "O",      " ",     "@U"},
    {"",      "OA",     "",      "@U"},
    {" ",     "ONLY",   "",      "@Unli"},
    {" ",     "ONCE",   "",      "wVns"},
    {"",      "ON'T",   "",      "@Unt"},
    {"C",     "O",      "N",     "0"},
    {"",      "O",      "NG",    "O"},
    {" :^",   "O",      "N",     "V"},
    {"I",     "ON",     "",      "@n"},
    {"#:",    "ON",     " ",     "@n"},
    {"#^",    "ON",     "",      "@n"},
    {"",      "O",      "ST ",   "@U"},
    {"",      "OF",     "^",     "Of"},
    {"",      "OTHER",  "",      "VD3"},
    {"",      "OSS",    " ",     "Os"},
    {"#:^",   "OM",     "",      "Vm"},
    {"",      "O",      "",      "0"},
    {"",      nullptr,  "",      ""},
};

// Letter P: 5 rules.
inline constexpr Rule kRulesP[] = {
    {"",      "PH",    "",      "f"},
    {"",      "PEOP",  "",      "pip"},
    {"",      "POW",   "",      "paU"},
    {"",      "PUT",   " ",     "pUt"},
    {"",      "P",     "",      "p"},
    {"",      nullptr, "",      ""},
};

// Letter Q: 3 rules.
inline constexpr Rule kRulesQ[] = {
    {"",      "QUAR",  "",      "kwOr"},
    {"",      "QU",    "",      "kw"},
    {"",      "Q",     "",      "k"},
    {"",      nullptr, "",      ""},
};

// Letter R: 2 rules.
inline constexpr Rule kRulesR[] = {
    {" ",     "RE",    "^#",    "ri"},
    {"",      "R",     "",      "r"},
    {"",      nullptr, "",      ""},
};

// Letter S: 23 rules.
inline constexpr Rule kRulesS[] = {
    {"",      "SH",    "",      "S"},
    {"#",     "SION",  "",      "Z@n"},
    {"",      "SOME",  "",      "sVm"},
    {"#",     "SUR",   "#",     "Z3"},
    {"",      "SUR",   "#",     "S3"},
    {"#",     "SU",    "#",     "Zu"},
    {"#",     "SSU",   "#",     "Su"},
    {"#",     "SED",   " ",     "zd"},
    {"#",     "S",     "#",     "z"},
    {"",      "SAID",  "",      "sed"},
    {"^",     "SION",  "",      "S@n"},
    {"",      "S",     "S",     ""},
    {".",     "S",     " ",     "z"},
    {"#:.E",  "S",     " ",     "z"},
    {"#:^##", "S",     " ",     "z"},
    {"#:^#",  "S",     " ",     "s"},
    {"U",     "S",     " ",     "s"},
    {" :#",   "S",     " ",     "z"},
    {" ",     "SCH",   "",      "sk"},
    {"",      "S",     "C+",    ""},
    {"#",     "SM",    "",      "zm"},
    {"#",     "SN",    "'",     "z@n"},
    {"",      "S",     "",      "s"},
    {"",      nullptr, "",      ""},
};

// Letter T: 26 rules.
inline constexpr Rule kRulesT[] = {
    {" ",     "THE",     " ",     "D@"},
    {"",      "TO",      " ",     "tu"},
    {"",      "THAT",    " ",     "D&t"},
    {" ",     "THIS",    " ",     "DIs"},
    {" ",     "THEY",    "",      "DeI"},
    {" ",     "THERE",   "",      "Der"},
    {"",      "THER",    "",      "D3"},
    {"",      "THEIR",   "",      "Der"},
    {" ",     "THAN",    " ",     "D&n"},
    {" ",     "THEM",    " ",     "Dem"},
    {"",      "THESE",   " ",     "Diz"},
    {" ",     "THEN",    "",      "Den"},
    {"",      "THROUGH", "",      "Tru"},
    {"",      "THOSE",   "",      "D@Uz"},
    {"",      "THOUGH",  " ",     "D@U"},
    {" ",     "THUS",    "",      "DVs"},
    {"",      "TH",      "",      "T"},
    {"#:",    "TED",     " ",     "tId"},
    {"S",     "TI",      "#N",    "tS"},
    {"",      "TI",      "O",     "S"},
    {"",      "TI",      "A",     "S"},
    {"",      "TIEN",    "",      "S@n"},
    {"",      "TUR",     "#",     "tS3"},
    {"",      "TU",      "A",     "tSu"},
    {" ",     "TWO",     "",      "tu"},
    {"",      "T",       "",      "t"},
    {"",      nullptr,   "",      ""},
};

// Letter U: 35 rules.
inline constexpr Rule kRulesU[] = {
    {" ",     "UN",    "I",     "jun"},
    {" ",     "UN",    "",      "Vn"},
    {" ",     "UPON",  "",      "@pOn"},
    {"T",     "UR",    "#",     "Ur"},
    {"S",     "UR",    "#",     "Ur"},
    {"R",     "UR",    "#",     "Ur"},
    {"D",     "UR",    "#",     "Ur"},
    {"L",     "UR",    "#",     "Ur"},
    {"Z",     "UR",    "#",     "Ur"},
    {"N",     "UR",    "#",     "Ur"},
    {"J",     "UR",    "#",     "Ur"},
    {"TH",    "UR",    "#",     "Ur"},
    {"CH",    "UR",    "#",     "Ur"},
    {"SH",    "UR",    "#",     "Ur"},
    {"",      "UR",    "#",     "jUr"},
    {"",      "UR",    "",      "3"},
    {"",      "U",     "^ ",    "V"},
    {"",      "U",     "^^",    "V"},
    {"",      "UY",    "",      "aI"},
    {" G",    "U",     "#",     ""},
    {"G",     "U",     "%",     ""},
    {"G",     "U",     "#",     "w"},
    {"#N",    "U",     "",      "ju"},
    {"T",     "U",     "",      "u"},
    {"S",     "U",     "",      "u"},
    {"R",     "U",     "",      "u"},
    {"D",     "U",     "",      "u"},
    {"L",     "U",     "",      "u"},
    {"Z",     "U",     "",      "u"},
    {"N",     "U",     "",      "u"},
    {"J",     "U",     "",      "u"},
    {"TH",    "U",     "",      "u"},
    {"CH",    "U",     "",      "u"},
    {"SH",    "U",     "",      "u"},
    {"",      "U",     "",      "ju"},
    {"",      nullptr, "",      ""},
};

// Letter V: 2 rules.
inline constexpr Rule kRulesV[] = {
    {"",      "VIEW",  "",      "vju"},
    {"",      "V",     "",      "v"},
    {"",      nullptr, "",      ""},
};

// Letter W: 12 rules.
inline constexpr Rule kRulesW[] = {
    {" ",     "WERE",  "",      "w3"},
    {"",      "WA",    "S",     "w0"},
    {"",      "WA",    "T",     "w0"},
    {"",      "WHERE", "",      "hwer"},
    {"",      "WHAT",  "",      "hw0t"},
    {"",      "WHOL",  "",      "h@Ul"},
    {"",      "WHO",   "",      "hu"},
    {"",      "WH",    "",      "hw"},
    {"",      "WAR",   "",      "wOr"},
    {"",      "WOR",   "^",     "w3"},
    {"",      "WR",    "",      "r"},
    {"",      "W",     "",      "w"},
    {"",      nullptr, "",      ""},
};

// Letter X: 1 rule.
inline constexpr Rule kRulesX[] = {
    {"",      "X",     "",      "ks"},
    {"",      nullptr, "",      ""},
};

// Letter Y: 11 rules.
inline constexpr Rule kRulesY[] = {
    {"",      "YOUNG", "",      "jVN"},
    {" ",     "YOU",   "",      "ju"},
    {" ",     "YES",   "",      "jes"},
    {" ",     "Y",     "",      "j"},
    {"#:^",   "Y",     " ",     "i"},
    {"#:^",   "Y",     "I",     "i"},
    {" :",    "Y",     " ",     "aI"},
    {" :",    "Y",     "#",     "aI"},
    {" :",    "Y",     "^+:#",  "I"},
    {" :",    "Y",     "^#",    "aI"},
    {"",      "Y",     "",      "I"},
    {"",      nullptr, "",      ""},
};

// Letter Z: 1 rule.
inline constexpr Rule kRulesZ[] = {
    {"",      "Z",     "",      "z"},
    {"",      nullptr, "",      ""},
};
// clang-format on

// The English letter-to-sound rules: 362 rules in 27 lists. rule_lists[0]
// holds the rules for the bytes that are no upper-case letter, and
// rule_lists[c - 64] those for the letter c. Within a list the first rule
// that fits wins, so the stored order is part of the behaviour. Defined here,
// so that what is built from the table can be built when it is compiled.
inline constexpr std::array<const Rule*, kRuleListCount> rule_lists = {
    kNonLetterRules, kRulesA, kRulesB, kRulesC, kRulesD, kRulesE, kRulesF, kRulesG, kRulesH,
    kRulesI,         kRulesJ, kRulesK, kRulesL, kRulesM, kRulesN, kRulesO, kRulesP, kRulesQ,
    kRulesR,         kRulesS, kRulesT, kRulesU, kRulesV, kRulesW, kRulesX, kRulesY, kRulesZ,
};

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_ENGLISH_RULES_H_
