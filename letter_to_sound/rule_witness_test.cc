/*
 * Checks the stored English rules against two hand-written tables: kWitnesses, whose rules can
 * fire, and kIdleRules, whose rules cannot. Both name a rule by list and place; list_index() and
 * stored_rule() turn that name into a pointer into rule_lists, and the tests work with that
 * pointer. One test compares the tables with the stored rules in both directions, one runs each
 * witness text through trace_rules() and english_to_phonemes(), and one searches many texts for an
 * idle rule that fires. Because a rule is named by its place, a rule put into, taken out of or
 * moved within a list shifts the places after it, and the rows here must shift with them. The
 * tests share only these constant tables, so they may run in any order.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/rule.h"
#include "letter_to_sound/rule_matcher.h"
#include "letter_to_sound/rule_trace.h"
#include "test_support/table_inputs.h"
#include "test_support/word_list.h"

// A witness for every rule of the English table: the rule written out
// again, a text in which it fires, and the phonemes of the whole text,
// worked out by hand from the rules. The references of test_support read the
// same table as the library, so a rule whose output or patterns were changed
// by mistake passes every comparison with them; here it shows. Where no word
// makes a rule fire, the text is made for it ("zew", "ajes", "greature").

namespace romify {
namespace {

// One row, traced: D 3 has the text "hoped". H gives "h", O before P and the suffix E gives "@U",
// P gives "p", E before a final D gives nothing, D after vowel, consonant and E gives "t", and the
// trailing pad gives a space, so the whole is "h@Upt ". The row thus pins down the rule itself and
// also the neighbours that must leave its letters to it.
struct Witness {
  // Compared whole with "other" first, so the list of the letter O is written "O" and does not
  // clash with it. For a letter list only the first character counts, and it is written in upper
  // case, as the letters of the padded text are.
  const char* list;      // "other", or the letter of the list
  // Part of the rule's meaning and not just a label, since the first rule of a list that fits is
  // the one that fires. It is one more than RuleStep::place, which counts from 0: the D rule
  // written here as 3 is traced as place 2.
  std::size_t place;     // in the list, from 1, as romify-kana -e shows it
  // In the order left pattern, match text, right pattern, output. So {"T", "UR", "#", "Ur"} is UR
  // after a T and before a vowel, written "Ur". These strings are separate from the stored ones,
  // so they are compared by their characters, and the address of this copy never equals the rule
  // of a step.
  Rule rule;             // the rule, written out again
  // The rule must be the first of its list to fit at some position that the scan really reaches,
  // so holding its match text is not enough. In "nature" the T rule for TUR takes the U along, and
  // U 4 gets no turn. In "greature" the G rule for GREAT ends after the T, the scan goes on at
  // URE, and U 4 fires there. Either case of letter will do, as the padding raises it.
  const char* text;      // a text in which the rule fires
  // Ends in a space even when the text does not, because the trailing pad is converted too.
  // Punctuation that gives a space adds its own: "stop!" gives "st0p" and two spaces, one for the
  // mark and one for the pad. In "cat, dog" the comma and the blank after it likewise make two.
  const char* phonemes;  // what the whole text gives
};

// clang-format off
constexpr Witness kWitnesses[] = {
    // Characters other than letters.
    {"other", 1,  {"",     " ",       "",     " "},     "cat dog",    "k&t d0g "},
    {"other", 2,  {"",     "-",       "",     ""},      "well-known", "welkn@Un "},
    {"other", 3,  {".",    "'S",      "",     "z"},     "John's",     "dZ0nz "},
    {"other", 4,  {"#:.E", "'S",      "",     "z"},     "Eve's",      "ivez "},
    {"other", 5,  {"#",    "'S",      "",     "z"},     "Joe's",      "dZ@Uez "},
    {"other", 6,  {"",     "'",       "",     ""},      "it's",       "Its "},
    {"other", 7,  {"",     ",",       "",     " "},     "cat, dog",   "k&t  d0g "},
    {"other", 8,  {"",     ".",       "",     " "},     "Mr. Smith",  "mr  smIT "},
    {"other", 9,  {"",     "?",       "",     " "},     "why?",       "hwI  "},
    {"other", 10, {"",     "!",       "",     " "},     "stop!",      "st0p  "},
    // Letter A.
    {"A",     1,  {"",     "A",       " ",    "@"},     "a",          "@ "},
    {"A",     2,  {" ",    "ARE",     " ",    "0r"},    "are",        "0r "},
    {"A",     3,  {" ",    "AR",      "O",    "@r"},    "arose",      "@r@Uz "},
    {"A",     4,  {"",     "AR",      "#",    "er"},    "care",       "ker "},
    {"A",     5,  {"^",    "AS",      "#",    "eIs"},   "base",       "beIs "},
    {"A",     6,  {"",     "A",       "WA",   "@"},     "away",       "@weI "},
    {"A",     7,  {"",     "AW",      "",     "O"},     "law",        "lO "},
    {"A",     8,  {" :",   "ANY",     "",     "eni"},   "many",       "meni "},
    {"A",     9,  {"",     "A",       "^+#",  "eI"},    "alien",      "eIlien "},
    {"A",     10, {"#:",   "ALLY",    "",     "@li"},   "finally",    "faIn@li "},
    {"A",     11, {" ",    "AL",      "#",    "@l"},    "alarm",      "@l0rm "},
    {"A",     12, {"",     "AGAIN",   "",     "@gen"},  "again",      "@gen "},
    {"A",     13, {"#:",   "AG",      "E",    "IdZ"},   "image",      "ImIdZ "},
    {"A",     14, {"",     "A",       "^+:#", "&"},     "agile",      "&dZIl "},
    {"A",     15, {" :",   "A",       "^+ ",  "eI"},    "age",        "eIdZ "},
    {"A",     16, {"",     "A",       "^%",   "eI"},    "ages",       "eIdZIz "},
    {"A",     17, {" ",    "ARR",     "",     "@r"},    "arrow",      "@r@U "},
    {"A",     18, {"",     "ARR",     "",     "&r"},    "carry",      "k&ri "},
    {"A",     19, {" :",   "AR",      " ",    "0r"},    "car",        "k0r "},
    {"A",     20, {"",     "AR",      " ",    "3"},     "cedar",      "sed3 "},
    {"A",     21, {"",     "AR",      "",     "0r"},    "arm",        "0rm "},
    {"A",     22, {"",     "AIR",     "",     "er"},    "air",        "er "},
    {"A",     23, {"",     "AI",      "",     "eI"},    "aim",        "eIm "},
    {"A",     24, {"",     "AY",      "",     "eI"},    "day",        "deI "},
    {"A",     25, {"",     "AU",      "",     "O"},     "auto",       "Otu "},
    {"A",     26, {"#:",   "AL",      " ",    "@l"},    "dial",       "dI@l "},
    {"A",     27, {"#:",   "ALS",     " ",    "@lz"},   "dials",      "dI@lz "},
    {"A",     28, {"",     "ALK",     "",     "Ok"},    "talk",       "tOk "},
    {"A",     29, {"",     "AL",      "^",    "Ol"},    "all",        "Ol "},
    {"A",     30, {" :",   "ABLE",    "",     "eIb@l"}, "able",       "eIb@l "},
    {"A",     31, {"",     "ABLE",    "",     "@b@l"},  "usable",     "juz@b@l "},
    {"A",     32, {"",     "ANG",     "+",    "eIndZ"}, "angel",      "eIndZel "},
    {"A",     33, {"^",    "A",       "^#",   "eI"},    "data",       "deIt@ "},
    {"A",     34, {"",     "A",       "",     "&"},     "at",         "&t "},
    // Letter B.
    {"B",     1,  {" ",    "BE",      "^#",   "bI"},    "began",      "bIg&n "},
    {"B",     2,  {"",     "BEING",   "",     "biIN"},  "being",      "biIN "},
    {"B",     3,  {" ",    "BOTH",    " ",    "b@UT"},  "both",       "b@UT "},
    {"B",     4,  {" ",    "BUS",     "#",    "bIz"},   "buses",      "bIzIz "},
    {"B",     5,  {"",     "BUIL",    "",     "bIl"},   "build",      "bIld "},
    {"B",     6,  {"",     "B",       "",     "b"},     "bad",        "b&d "},
    // Letter C.
    {"C",     1,  {" ",    "CH",      "^",    "k"},     "chrome",     "kr@Um "},
    {"C",     2,  {"^E",   "CH",      "",     "k"},     "tech",       "tek "},
    {"C",     3,  {"",     "CH",      "",     "tS"},    "chap",       "tS&p "},
    {"C",     4,  {" S",   "CI",      "#",    "saI"},   "science",    "saIens "},
    {"C",     5,  {"",     "CI",      "A",    "S"},     "social",     "s@US@l "},
    {"C",     6,  {"",     "CI",      "O",    "S"},     "precious",   "preS@s "},
    {"C",     7,  {"",     "CI",      "EN",   "S"},     "ancient",    "&nSent "},
    {"C",     8,  {"",     "C",       "+",    "s"},     "ice",        "aIs "},
    {"C",     9,  {"",     "CK",      "",     "k"},     "back",       "b&k "},
    {"C",     10, {"",     "COM",     "%",    "kVm"},   "come",       "kVm "},
    {"C",     11, {"",     "C",       "",     "k"},     "cat",        "k&t "},
    // Letter D.
    {"D",     1,  {"#:",   "DED",     " ",    "dId"},   "added",      "&ddId "},
    {"D",     2,  {".E",   "D",       " ",    "d"},     "bed",        "bed "},
    {"D",     3,  {"#:^E", "D",       " ",    "t"},     "hoped",      "h@Upt "},
    {"D",     4,  {" ",    "DE",      "^#",   "dI"},    "demo",       "dIm@U "},
    {"D",     5,  {" ",    "DO",      " ",    "du"},    "do",         "du "},
    {"D",     6,  {" ",    "DOES",    "",     "dVz"},   "does",       "dVz "},
    {"D",     7,  {" ",    "DOING",   "",     "duIN"},  "doing",      "duIN "},
    {"D",     8,  {" ",    "DOW",     "",     "daU"},   "down",       "daUn "},
    {"D",     9,  {"",     "DU",      "A",    "dZu"},   "dual",       "dZu@l "},
    {"D",     10, {"",     "D",       "",     "d"},     "dog",        "d0g "},
    // Letter E.
    {"E",     1,  {"#:",   "E",       " ",    ""},      "make",       "meIk "},
    {"E",     2,  {"':^",  "E",       " ",    ""},      "we're",      "wer "},
    {"E",     3,  {" :",   "E",       " ",    "i"},     "be",         "bi "},
    {"E",     4,  {"#",    "ED",      " ",    "d"},     "sued",       "sud "},
    {"E",     5,  {"#:",   "E",       "D ",   ""},      "aged",       "eIdZd "},
    {"E",     6,  {"",     "EV",      "ER",   "ev"},    "ever",       "ev3 "},
    {"E",     7,  {"",     "E",       "N+R",  "e"},     "energy",     "en3dZi "},
    {"E",     8,  {"",     "E",       "^%",   "i"},     "even",       "iven "},
    {"E",     9,  {"",     "ERI",     "#",    "iri"},   "period",     "piri0d "},
    {"E",     10, {"",     "ERI",     "",     "erI"},   "merit",      "merIt "},
    {"E",     11, {"#:",   "ER",      "#",    "3"},     "camera",     "k&m3@ "},
    {"E",     12, {"",     "ER",      "#",    "er"},    "zero",       "zer@U "},
    {"E",     13, {"",     "ER",      "",     "3"},     "her",        "h3 "},
    {"E",     15, {"#:",   "E",       "W",    ""},      "renew",      "rinw "},
    {"E",     16, {"T",    "EW",      "",     "u"},     "stew",       "stu "},
    {"E",     17, {"S",    "EW",      "",     "u"},     "sew",        "su "},
    {"E",     18, {"R",    "EW",      "",     "u"},     "crew",       "kru "},
    {"E",     19, {"D",    "EW",      "",     "u"},     "dew",        "du "},
    {"E",     20, {"L",    "EW",      "",     "u"},     "flew",       "flu "},
    {"E",     21, {"Z",    "EW",      "",     "u"},     "zew",        "zu "},
    {"E",     22, {"N",    "EW",      "",     "u"},     "new",        "nu "},
    {"E",     23, {"J",    "EW",      "",     "u"},     "Jew",        "dZu "},
    {"E",     24, {"TH",   "EW",      "",     "u"},     "thew",       "Tu "},
    {"E",     25, {"CH",   "EW",      "",     "u"},     "chew",       "tSu "},
    {"E",     26, {"SH",   "EW",      "",     "u"},     "shew",       "Su "},
    {"E",     27, {"",     "EW",      "",     "ju"},    "few",        "fju "},
    {"E",     28, {"",     "E",       "O",    "i"},     "neon",       "ni@n "},
    {"E",     29, {"#:S",  "ES",      " ",    "Iz"},    "uses",       "juzIz "},
    {"E",     30, {"#:C",  "ES",      " ",    "Iz"},    "faces",      "feIsIz "},
    {"E",     31, {"#:G",  "ES",      " ",    "Iz"},    "pages",      "peIdZIz "},
    {"E",     32, {"#:Z",  "ES",      " ",    "Iz"},    "dozes",      "d@UzIz "},
    {"E",     33, {"#:X",  "ES",      " ",    "Iz"},    "boxes",      "b@UksIz "},
    {"E",     34, {"#:J",  "ES",      " ",    "Iz"},    "ajes",       "eIdZIz "},
    {"E",     35, {"#:CH", "ES",      " ",    "Iz"},    "inches",     "IntSIz "},
    {"E",     36, {"#:SH", "ES",      " ",    "Iz"},    "dishes",     "dISIz "},
    {"E",     37, {"#:",   "E",       "S ",   ""},      "dies",       "daIz "},
    {"E",     38, {"#:",   "ELY",     " ",    "li"},    "finely",     "faInli "},
    {"E",     40, {"",     "EFUL",    "",     "fUl"},   "useful",     "juzfUl "},
    {"E",     41, {"",     "EE",      "",     "i"},     "see",        "si "},
    {"E",     42, {"",     "EARN",    "",     "3n"},    "learn",      "l3n "},
    {"E",     43, {" ",    "EAR",     "^",    "3"},     "early",      "3li "},
    {"E",     44, {"",     "EAD",     "",     "ed"},    "head",       "hed "},
    {"E",     45, {"#:",   "EA",      " ",    "i@"},    "idea",       "Idi@ "},
    {"E",     46, {"",     "EA",      "SU",   "e"},     "measure",    "meZ3 "},
    {"E",     47, {"",     "EA",      "",     "i"},     "eat",        "it "},
    {"E",     48, {"",     "EIGH",    "",     "eI"},    "eight",      "eIt "},
    {"E",     49, {"",     "EI",      "",     "i"},     "veil",       "vil "},
    {"E",     51, {"",     "EY",      "",     "i"},     "key",        "ki "},
    {"E",     52, {"",     "EU",      "",     "ju"},    "feud",       "fjud "},
    {"E",     53, {"",     "E",       "",     "e"},     "pet",        "pet "},
    // Letter F.
    {"F",     1,  {"",     "FUL",     "",     "fUl"},   "full",       "fUl "},
    {"F",     2,  {"",     "F",       "",     "f"},     "fat",        "f&t "},
    // Letter G.
    {"G",     1,  {"",     "GIV",     "",     "gIv"},   "give",       "gIv "},
    {"G",     2,  {" ",    "G",       "I^",   "g"},     "gift",       "gIft "},
    {"G",     3,  {"",     "GE",      "T",    "ge"},    "get",        "get "},
    {"G",     4,  {"SU",   "GGES",    "",     "gdZes"}, "suggest",    "sVgdZest "},
    {"G",     5,  {"",     "GG",      "",     "g"},     "egg",        "eg "},
    {"G",     6,  {"#",    "GN",      "%",    "n"},     "signed",     "sInd "},
    {"G",     7,  {"#",    "GN",      " ",    "n"},     "sign",       "sIn "},
    {"G",     8,  {" B#",  "G",       "",     "g"},     "big",        "bIg "},
    {"G",     9,  {"",     "G",       "+",    "dZ"},    "gem",        "dZem "},
    {"G",     10, {"",     "GREAT",   "",     "greIt"}, "great",      "greIt "},
    {"G",     11, {"#",    "GH",      "",     ""},      "laugh",      "lO "},
    {"G",     12, {"",     "G",       "",     "g"},     "go",         "g@U "},
    // Letter H.
    {"H",     1,  {" ",    "HAV",     "",     "h&v"},   "have",       "h&v "},
    {"H",     2,  {" ",    "HERE",    "",     "hir"},   "here",       "hir "},
    {"H",     3,  {" ",    "HOUR",    "",     "aU3"},   "hour",       "aU3 "},
    {"H",     4,  {"",     "HOW",     "",     "haU"},   "how",        "haU "},
    {"H",     5,  {"",     "H",       "#",    "h"},     "hat",        "h&t "},
    {"H",     6,  {"",     "H",       "",     ""},      "oh",         "0 "},
    // Letter I.
    {"I",     1,  {" ",    "IAIN",    " ",    "I@n"},   "Iain",       "I@n "},
    {"I",     2,  {" ",    "ING",     " ",    "IN"},    "ing",        "IN "},
    {"I",     3,  {" ",    "IN",      "",     "In"},    "in",         "In "},
    {"I",     4,  {" ",    "I",       " ",    "aI"},    "I",          "aI "},
    {"I",     5,  {"",     "IN",      "D",    "aIn"},   "find",       "faInd "},
    {"I",     6,  {"",     "IER",     "",     "i3"},    "pier",       "pi3 "},
    {"I",     7,  {"#:R",  "IED",     "",     "id"},    "carried",    "k&rid "},
    {"I",     8,  {"",     "IED",     " ",    "aId"},   "died",       "daId "},
    {"I",     9,  {"",     "IEN",     "",     "ien"},   "client",     "klient "},
    {"I",     10, {"",     "IE",      "T",    "aIe"},   "diet",       "daIet "},
    {"I",     11, {" :",   "I",       "%",    "aI"},    "pie",        "paI "},
    {"I",     12, {"",     "I",       "%",    "i"},     "genie",      "dZeni "},
    {"I",     14, {"",     "I",       "^+:#", "I"},     "idiom",      "IdI0m "},
    {"I",     15, {"",     "IR",      "#",    "aIr"},   "fire",       "faIr "},
    {"I",     16, {"",     "IZ",      "%",    "aIz"},   "size",       "saIz "},
    {"I",     17, {"",     "IS",      "%",    "aIz"},   "wise",       "waIz "},
    {"I",     18, {"",     "I",       "D%",   "aI"},    "ride",       "raId "},
    {"I",     19, {"+^",   "I",       "^+",   "I"},     "elite",      "elIt "},
    {"I",     20, {"",     "I",       "T%",   "aI"},    "bite",       "baIt "},
    {"I",     21, {"#:^",  "I",       "^+",   "I"},     "olive",      "0lIv "},
    {"I",     22, {"#",    "I",       "G",    "aI"},    "squiggle",   "skwaIg@l "},
    {"I",     23, {"",     "I",       "^+",   "aI"},    "bike",       "baIk "},
    {"I",     24, {"",     "IR",      "",     "3"},     "bird",       "b3d "},
    {"I",     25, {"",     "IGH",     "",     "aI"},    "high",       "haI "},
    {"I",     26, {"",     "ILD",     "",     "aIld"},  "child",      "tSaIld "},
    {"I",     27, {"",     "IQUE",    "",     "ik"},    "unique",     "junik "},
    {"I",     28, {"^",    "I",       "^#",   "aI"},    "silo",       "saIl@U "},
    {"I",     29, {"",     "I",       "",     "I"},     "it",         "It "},
    // Letter J.
    {"J",     1,  {"",     "J",       "",     "dZ"},    "jam",        "dZ&m "},
    // Letter K.
    {"K",     1,  {" ",    "K",       "N",    ""},      "know",       "n@U "},
    {"K",     2,  {"",     "K",       "",     "k"},     "kid",        "kId "},
    // Letter L.
    {"L",     1,  {"",     "LO",      "C#",   "l@U"},   "local",      "l@Uk@l "},
    {"L",     2,  {"L",    "L",       "",     ""},      "bell",       "bel "},
    {"L",     3,  {"#:^",  "L",       "%",    "@l"},    "idle",       "Id@l "},
    {"L",     4,  {"",     "LEAD",    "",     "lid"},   "lead",       "lid "},
    {"L",     5,  {"",     "L",       "",     "l"},     "lip",        "lIp "},
    // Letter M.
    {"M",     1,  {"",     "MOV",     "",     "muv"},   "move",       "muv "},
    {"M",     2,  {"#",    "MM",      "#",    "m"},     "comma",      "k0m@ "},
    {"M",     3,  {"",     "M",       "",     "m"},     "mat",        "m&t "},
    // Letter N.
    {"N",     1,  {"E",    "NG",      "+",    "ndZ"},   "engine",     "endZIn "},
    {"N",     2,  {"",     "NG",      "R",    "Ng"},    "angry",      "&Ngri "},
    {"N",     3,  {"",     "NG",      "#",    "Ng"},    "bingo",      "bINg@U "},
    {"N",     4,  {"",     "NGL",     "%",    "Ng@l"},  "angle",      "&Ng@l "},
    {"N",     5,  {"",     "NG",      "",     "N"},     "sing",       "sIN "},
    {"N",     6,  {"",     "NK",      "",     "Nk"},    "bank",       "b&Nk "},
    {"N",     7,  {" ",    "NOW",     " ",    "naU"},   "now",        "naU "},
    {"N",     9,  {"",     "N",       "",     "n"},     "net",        "net "},
    // Letter O.
    {"O",     1,  {"",     "OF",      " ",    "@v"},    "of",         "@v "},
    {"O",     2,  {"",     "OROUGH",  "",     "3@U"},   "thorough",   "T3@U "},
    {"O",     3,  {"#:",   "OR",      " ",    "3"},     "actor",      "&kt3 "},
    {"O",     4,  {"#:",   "ORS",     " ",    "3z"},    "actors",     "&kt3z "},
    {"O",     5,  {"",     "OR",      "",     "Or"},    "for",        "fOr "},
    {"O",     6,  {" ",    "ONE",     "",     "wVn"},   "one",        "wVn "},
    {"O",     7,  {"",     "OW",      "",     "@U"},    "own",        "@Un "},
    {"O",     8,  {" ",    "OVER",    "",     "@Uv3"},  "over",       "@Uv3 "},
    {"O",     9,  {"",     "OV",      "",     "Vv"},    "love",       "lVv "},
    {"O",     10, {"",     "O",       "^%",   "@U"},    "bone",       "b@Un "},
    {"O",     12, {"",     "O",       "^I#",  "@U"},    "opium",      "@UpIVm "},
    {"O",     13, {"",     "OL",      "D",    "@Ul"},   "old",        "@Uld "},
    {"O",     14, {"",     "OUGHT",   "",     "Ot"},    "bought",     "bOt "},
    {"O",     15, {"",     "OUGH",    "",     "Vf"},    "rough",      "rVf "},
    {"O",     16, {" ",    "OU",      "",     "aU"},    "out",        "aUt "},
    {"O",     17, {"H",    "OU",      "S#",   "aU"},    "house",      "haUz "},
    {"O",     18, {"",     "OUS",     "",     "@s"},    "famous",     "feIm@s "},
    {"O",     19, {"",     "OUR",     "",     "Or"},    "four",       "fOr "},
    {"O",     20, {"",     "OULD",    "",     "Ud"},    "could",      "kUd "},
    {"O",     21, {"^",    "OU",      "^L",   "V"},     "double",     "dVb@l "},
    {"O",     22, {"",     "OUP",     "",     "up"},    "soup",       "sup "},
    {"O",     23, {"",     "OU",      "",     "aU"},    "loud",       "laUd "},
    {"O",     24, {"",     "OY",      "",     "oI"},    "boy",        "boI "},
    {"O",     25, {"",     "OING",    "",     "@UIN"},  "going",      "g@UIN "},
    {"O",     26, {"",     "OI",      "",     "oI"},    "oil",        "oIl "},
    {"O",     27, {"",     "OOR",     "",     "Or"},    "door",       "dOr "},
    {"O",     28, {"",     "OOK",     "",     "Uk"},    "book",       "bUk "},
    {"O",     29, {"",     "OOD",     "",     "Ud"},    "food",       "fUd "},
    {"O",     30, {"",     "OO",      "",     "u"},     "too",        "tu "},
    {"O",     31, {"",     "O",       "E",    "@U"},    "toe",        "t@U "},
    {"O",     32, {"",     "O",       " ",    "@U"},    "no",         "n@U "},
    {"O",     33, {"",     "OA",      "",     "@U"},    "boat",       "b@Ut "},
    {"O",     34, {" ",    "ONLY",    "",     "@Unli"}, "only",       "@Unli "},
    {"O",     35, {" ",    "ONCE",    "",     "wVns"},  "once",       "wVns "},
    {"O",     36, {"",     "ON'T",    "",     "@Unt"},  "don't",      "d@Unt "},
    {"O",     37, {"C",    "O",       "N",    "0"},     "bacon",      "beIk0n "},
    {"O",     38, {"",     "O",       "NG",   "O"},     "long",       "lON "},
    {"O",     39, {" :^",  "O",       "N",    "V"},     "son",        "sVn "},
    {"O",     40, {"I",    "ON",      "",     "@n"},    "lion",       "lI@n "},
    {"O",     41, {"#:",   "ON",      " ",    "@n"},    "iron",       "aIr@n "},
    {"O",     42, {"#^",   "ON",      "",     "@n"},    "ebony",      "eb@ni "},
    {"O",     43, {"",     "O",       "ST ",  "@U"},    "most",       "m@Ust "},
    {"O",     44, {"",     "OF",      "^",    "Of"},    "soft",       "sOft "},
    {"O",     45, {"",     "OTHER",   "",     "VD3"},   "mother",     "mVD3 "},
    {"O",     46, {"",     "OSS",     " ",    "Os"},    "boss",       "bOs "},
    {"O",     47, {"#:^",  "OM",      "",     "Vm"},    "atom",       "&tVm "},
    {"O",     48, {"",     "O",       "",     "0"},     "on",         "0n "},
    // Letter P.
    {"P",     1,  {"",     "PH",      "",     "f"},     "graph",      "gr&f "},
    {"P",     2,  {"",     "PEOP",    "",     "pip"},   "people",     "pip@l "},
    {"P",     3,  {"",     "POW",     "",     "paU"},   "power",      "paU3 "},
    {"P",     4,  {"",     "PUT",     " ",    "pUt"},   "put",        "pUt "},
    {"P",     5,  {"",     "P",       "",     "p"},     "pen",        "pen "},
    // Letter Q.
    {"Q",     1,  {"",     "QUAR",    "",     "kwOr"},  "quart",      "kwOrt "},
    {"Q",     2,  {"",     "QU",      "",     "kw"},    "quit",       "kwIt "},
    {"Q",     3,  {"",     "Q",       "",     "k"},     "Iraq",       "aIr&k "},
    // Letter R.
    {"R",     1,  {" ",    "RE",      "^#",   "ri"},    "rebel",      "ribel "},
    {"R",     2,  {"",     "R",       "",     "r"},     "red",        "red "},
    // Letter S.
    {"S",     1,  {"",     "SH",      "",     "S"},     "she",        "Si "},
    {"S",     2,  {"#",    "SION",    "",     "Z@n"},   "vision",     "vIZ@n "},
    {"S",     3,  {"",     "SOME",    "",     "sVm"},   "some",       "sVm "},
    {"S",     4,  {"#",    "SUR",     "#",    "Z3"},    "leisure",    "liZ3 "},
    {"S",     5,  {"",     "SUR",     "#",    "S3"},    "sure",       "S3 "},
    {"S",     6,  {"#",    "SU",      "#",    "Zu"},    "usual",      "juZu@l "},
    {"S",     7,  {"#",    "SSU",     "#",    "Su"},    "issue",      "ISu "},
    {"S",     8,  {"#",    "SED",     " ",    "zd"},    "used",       "juzd "},
    {"S",     9,  {"#",    "S",       "#",    "z"},     "rose",       "r@Uz "},
    {"S",     10, {"",     "SAID",    "",     "sed"},   "said",       "sed "},
    {"S",     11, {"^",    "SION",    "",     "S@n"},   "mission",    "mIS@n "},
    {"S",     12, {"",     "S",       "S",    ""},      "miss",       "mIs "},
    {"S",     13, {".",    "S",       " ",    "z"},     "dogs",       "d0gz "},
    {"S",     14, {"#:.E", "S",       " ",    "z"},     "lives",      "laIvz "},
    {"S",     16, {"#:^#", "S",       " ",    "s"},     "hopes",      "h@Ups "},
    {"S",     17, {"U",    "S",       " ",    "s"},     "bus",        "bVs "},
    {"S",     18, {" :#",  "S",       " ",    "z"},     "has",        "h&z "},
    {"S",     19, {" ",    "SCH",     "",     "sk"},    "school",     "skul "},
    {"S",     20, {"",     "S",       "C+",   ""},      "scene",      "sin "},
    {"S",     21, {"#",    "SM",      "",     "zm"},    "prism",      "prIzm "},
    {"S",     22, {"#",    "SN",      "'",    "z@n"},   "hasn't",     "h&z@nt "},
    {"S",     23, {"",     "S",       "",     "s"},     "sad",        "s&d "},
    // Letter T.
    {"T",     1,  {" ",    "THE",     " ",    "D@"},    "the",        "D@ "},
    {"T",     2,  {"",     "TO",      " ",    "tu"},    "to",         "tu "},
    {"T",     3,  {"",     "THAT",    " ",    "D&t"},   "that",       "D&t "},
    {"T",     4,  {" ",    "THIS",    " ",    "DIs"},   "this",       "DIs "},
    {"T",     5,  {" ",    "THEY",    "",     "DeI"},   "they",       "DeI "},
    {"T",     6,  {" ",    "THERE",   "",     "Der"},   "there",      "Der "},
    {"T",     7,  {"",     "THER",    "",     "D3"},    "father",     "f&D3 "},
    {"T",     8,  {"",     "THEIR",   "",     "Der"},   "their",      "Der "},
    {"T",     9,  {" ",    "THAN",    " ",    "D&n"},   "than",       "D&n "},
    {"T",     10, {" ",    "THEM",    " ",    "Dem"},   "them",       "Dem "},
    {"T",     11, {"",     "THESE",   " ",    "Diz"},   "these",      "Diz "},
    {"T",     12, {" ",    "THEN",    "",     "Den"},   "then",       "Den "},
    {"T",     13, {"",     "THROUGH", "",     "Tru"},   "through",    "Tru "},
    {"T",     14, {"",     "THOSE",   "",     "D@Uz"},  "those",      "D@Uz "},
    {"T",     15, {"",     "THOUGH",  " ",    "D@U"},   "though",     "D@U "},
    {"T",     16, {" ",    "THUS",    "",     "DVs"},   "thus",       "DVs "},
    {"T",     17, {"",     "TH",      "",     "T"},     "bath",       "b&T "},
    {"T",     18, {"#:",   "TED",     " ",    "tId"},   "dated",      "deItId "},
    {"T",     19, {"S",    "TI",      "#N",   "tS"},    "question",   "kwestS@n "},
    {"T",     20, {"",     "TI",      "O",    "S"},     "nation",     "neIS@n "},
    {"T",     21, {"",     "TI",      "A",    "S"},     "initial",    "InIS@l "},
    {"T",     22, {"",     "TIEN",    "",     "S@n"},   "patient",    "peIS@nt "},
    {"T",     23, {"",     "TUR",     "#",    "tS3"},   "nature",     "neItS3 "},
    {"T",     24, {"",     "TU",      "A",    "tSu"},   "actual",     "&ktSu@l "},
    {"T",     25, {" ",    "TWO",     "",     "tu"},    "two",        "tu "},
    {"T",     26, {"",     "T",       "",     "t"},     "ten",        "ten "},
    // Letter U.
    {"U",     1,  {" ",    "UN",      "I",    "jun"},   "unit",       "junIt "},
    {"U",     2,  {" ",    "UN",      "",     "Vn"},    "under",      "Vnd3 "},
    {"U",     3,  {" ",    "UPON",    "",     "@pOn"},  "upon",       "@pOn "},
    {"U",     4,  {"T",    "UR",      "#",    "Ur"},    "greature",   "greItUr "},
    {"U",     5,  {"S",    "UR",      "#",    "Ur"},    "erasure",    "ereIsUr "},
    {"U",     6,  {"R",    "UR",      "#",    "Ur"},    "rural",      "rUr@l "},
    {"U",     7,  {"D",    "UR",      "#",    "Ur"},    "during",     "dUrIN "},
    {"U",     8,  {"L",    "UR",      "#",    "Ur"},    "lure",       "lUr "},
    {"U",     9,  {"Z",    "UR",      "#",    "Ur"},    "azure",      "&zUr "},
    {"U",     10, {"N",    "UR",      "#",    "Ur"},    "manure",     "meInUr "},
    {"U",     11, {"J",    "UR",      "#",    "Ur"},    "juror",      "dZUr3 "},
    {"U",     12, {"TH",   "UR",      "#",    "Ur"},    "Arthurian",  "0rTUrI&n "},
    {"U",     13, {"CH",   "UR",      "#",    "Ur"},    "brochure",   "br0tSUr "},
    {"U",     14, {"SH",   "UR",      "#",    "Ur"},    "shure",      "SUr "},
    {"U",     15, {"",     "UR",      "#",    "jUr"},   "cure",       "kjUr "},
    {"U",     16, {"",     "UR",      "",     "3"},     "fur",        "f3 "},
    {"U",     17, {"",     "U",       "^ ",   "V"},     "up",         "Vp "},
    {"U",     18, {"",     "U",       "^^",   "V"},     "duck",       "dVk "},
    {"U",     19, {"",     "UY",      "",     "aI"},    "buyer",      "baI3 "},
    {"U",     20, {" G",   "U",       "#",    ""},      "guard",      "g0rd "},
    {"U",     21, {"G",    "U",       "%",    ""},      "vague",      "veIg "},
    {"U",     22, {"G",    "U",       "#",    "w"},     "jaguar",     "dZeIgw3 "},
    {"U",     23, {"#N",   "U",       "",     "ju"},    "menu",       "menju "},
    {"U",     24, {"T",    "U",       "",     "u"},     "tube",       "tub "},
    {"U",     25, {"S",    "U",       "",     "u"},     "suit",       "suIt "},
    {"U",     26, {"R",    "U",       "",     "u"},     "rude",       "rud "},
    {"U",     27, {"D",    "U",       "",     "u"},     "duke",       "duk "},
    {"U",     28, {"L",    "U",       "",     "u"},     "blue",       "blu "},
    {"U",     29, {"Z",    "U",       "",     "u"},     "Zulu",       "zulu "},
    {"U",     30, {"N",    "U",       "",     "u"},     "nude",       "nud "},
    {"U",     31, {"J",    "U",       "",     "u"},     "judo",       "dZud@U "},
    {"U",     32, {"TH",   "U",       "",     "u"},     "enthuse",    "enTuz "},
    {"U",     33, {"CH",   "U",       "",     "u"},     "chute",      "tSut "},
    {"U",     34, {"SH",   "U",       "",     "u"},     "Joshua",     "dZ0Su@ "},
    {"U",     35, {"",     "U",       "",     "ju"},    "cue",        "kju "},
    // Letter V.
    {"V",     1,  {"",     "VIEW",    "",     "vju"},   "view",       "vju "},
    {"V",     2,  {"",     "V",       "",     "v"},     "van",        "v&n "},
    // Letter W.
    {"W",     1,  {" ",    "WERE",    "",     "w3"},    "were",       "w3 "},
    {"W",     2,  {"",     "WA",      "S",    "w0"},    "was",        "w0z "},
    {"W",     3,  {"",     "WA",      "T",    "w0"},    "water",      "w0t3 "},
    {"W",     4,  {"",     "WHERE",   "",     "hwer"},  "where",      "hwer "},
    {"W",     5,  {"",     "WHAT",    "",     "hw0t"},  "what",       "hw0t "},
    {"W",     6,  {"",     "WHOL",    "",     "h@Ul"},  "whole",      "h@Ul "},
    {"W",     7,  {"",     "WHO",     "",     "hu"},    "who",        "hu "},
    {"W",     8,  {"",     "WH",      "",     "hw"},    "why",        "hwaI "},
    {"W",     9,  {"",     "WAR",     "",     "wOr"},   "war",        "wOr "},
    {"W",     10, {"",     "WOR",     "^",    "w3"},    "word",       "w3d "},
    {"W",     11, {"",     "WR",      "",     "r"},     "wrap",       "r&p "},
    {"W",     12, {"",     "W",       "",     "w"},     "we",         "wi "},
    // Letter X.
    {"X",     1,  {"",     "X",       "",     "ks"},    "box",        "b0ks "},
    // Letter Y.
    {"Y",     1,  {"",     "YOUNG",   "",     "jVN"},   "young",      "jVN "},
    {"Y",     2,  {" ",    "YOU",     "",     "ju"},    "you",        "ju "},
    {"Y",     3,  {" ",    "YES",     "",     "jes"},   "yes",        "jes "},
    {"Y",     4,  {" ",    "Y",       "",     "j"},     "yet",        "jet "},
    {"Y",     5,  {"#:^",  "Y",       " ",    "i"},     "happy",      "h&ppi "},
    {"Y",     6,  {"#:^",  "Y",       "I",    "i"},     "copying",    "k0piIN "},
    {"Y",     7,  {" :",   "Y",       " ",    "aI"},    "my",         "maI "},
    {"Y",     8,  {" :",   "Y",       "#",    "aI"},    "dye",        "daIi "},
    {"Y",     9,  {" :",   "Y",       "^+:#", "I"},     "cynical",    "sInaIk@l "},
    {"Y",     10, {" :",   "Y",       "^#",   "aI"},    "type",       "taIpi "},
    {"Y",     11, {"",     "Y",       "",     "I"},     "gym",        "dZIm "},
    // Letter Z.
    {"Z",     1,  {"",     "Z",       "",     "z"},     "zip",        "zIp "},
};
// clang-format on

// The rules that no text makes fire, and why: an earlier rule of the list
// fits wherever they do, or their pattern cannot fit.
struct IdleRule {
  // Named as in Witness, so that stored_rule() and the count of EveryRuleOnceAsWritten treat the
  // rows of both tables alike.
  const char* list;
  // Counts from 1 as well. An idle rule still takes up a place in its list: E 14 never fires, yet
  // the rule after it is E 15, which is why the places in kWitnesses have gaps exactly where this
  // table has rows.
  std::size_t place;
  // Compared with the stored rule as strictly as a witness's is. That comparison is the one check
  // on its output, since no text can bring the output to light.
  Rule rule;
  // The reasoning behind the row, printed when the rule fires after all. It leans on the order of
  // the list or on the patterns, so it has to be thought through again when an earlier rule
  // changes. For E 14, the text "even" meets E 8 first: E stands before the consonant V and the
  // suffix E, so E 8 takes the E alone and the scan is past the place where EVEN could match.
  const char* why;
};

// clang-format off
constexpr IdleRule kIdleRules[] = {
    {"E", 14, {" ",     "EVEN",  "",    "iven"}, "E 8 ([E]^%) fits first: V, then the suffix E"},
    {"E", 39, {"#:",    "EMENT", "",    "ment"}, "E 8 ([E]^%) fits first: M, then the suffix E"},
    {"E", 50, {" ",     "EYE",   "",    "aI"},   "E 8 ([E]^%) fits first: Y, then the suffix E"},
    {"I", 13, {"",      "IE",    "",    "i"},    "I 12 ([I]%) fits first: the suffix E"},
    {"N", 8,  {"#",     "NG",    " ",   "Ng"},   "N 5 ([NG], no contexts) stands before it"},
    {"O", 11, {"",      "O",     "^EN", "@U"},   "O 10 ([O]^%) fits first: the suffix E"},
    {"S", 15, {"#:^##", "S",     " ",   "z"},    "## never fits: the first # takes every vowel"},
};
// clang-format on

std::size_t list_index(std::string_view list) {
  // The name must not be empty, as its first character is read. The comparison is one of
  // string_view contents, so it does not matter which literal the name comes from. The cast keeps
  // a char from arriving as a negative number where char is signed, and gives rule_list_index()
  // the same type of byte as the scan takes from the padded text. Index 0 is the list that begins
  // with the space rule.
  return list == "other" ? 0 : rule_list_index(static_cast<unsigned char>(list[0]));
}

// The stored rule at `place` (from 1) of `list`, or nullptr when the list is
// shorter.
const Rule* stored_rule(std::string_view list, std::size_t place) {
  // The first rule of the stored list. What is returned below points into this table and not to a
  // copy, and the tests depend on that: a step of trace_rules() carries the address of the same
  // entry, so equal pointers mean the same rule.
  const Rule* rules = rule_lists[list_index(list)];
  // The lower bound is tested first and is needed: place is unsigned, so place - 1 for a place of
  // 0 would wrap round to a huge index. With both bounds kept, place 3 gives rules[2], and a place
  // equal to the count gives the last rule.
  return place >= 1 && place <= rule_count(rules) ? &rules[place - 1] : nullptr;
}

// Compares one written row with its stored rule, field by field. It returns void because the
// ASSERT macros leave a function by a plain return. A caller therefore runs on after a fatal
// failure in here and has to look at the stored rule again before it relies on it.
void expect_as_written(std::string_view list, std::size_t place, const Rule& written) {
  const Rule* stored = stored_rule(list, place);
  // Must stand before the field checks, which read through the pointer. It fails for a row whose
  // place lies outside its list, for instance after a rule was taken out of the table and its row
  // was left here.
  ASSERT_NE(stored, nullptr) << list << ' ' << place;
  // The string comparison is needed because the fields are C strings: a plain equality would
  // compare the addresses of two literals in different places. These four checks do not stop at a
  // failure, so a row that differs in more than one field shows all the differences in a single
  // run.
  EXPECT_STREQ(stored->left, written.left) << list << ' ' << place;
  EXPECT_STREQ(stored->match, written.match) << list << ' ' << place;
  EXPECT_STREQ(stored->right, written.right) << list << ' ' << place;
  // An empty output is a value like any other here. E 1, the silent final E, must be stored with
  // "" and not with some sound.
  EXPECT_STREQ(stored->output, written.output) << list << ' ' << place;
}

// Each stored rule is in one of the two tables, once, as they write it.
TEST(RuleWitnesses, EveryRuleOnceAsWritten) {
  // How many rows name each stored rule, first by list and then by place counted from 0. The outer
  // vector starts with an empty row for each list, and the loop below gives each row its length.
  std::vector<std::vector<int>> seen(kRuleListCount);
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    // Sized by the stored list and not by the tables of this test. That is what lets a stored rule
    // with no row here show up, as a count that stays at 0.
    seen[list].assign(rule_count(rule_lists[list]), 0);
  }
  // Used for the rows of both tables, so that a rule written in both is counted twice and found.
  // It takes the counters by reference, since they are read after the last call.
  const auto count = [&](std::string_view list, std::size_t place, const Rule& rule) {
    expect_as_written(list, place, rule);
    // The test for null is repeated because the failure in expect_as_written() ends only that
    // function, and place - 1 would then lie outside the counters. A row whose strings differ from
    // the stored rule is counted all the same: it is reported once as wrongly written and not a
    // second time as missing.
    if (stored_rule(list, place) != nullptr) ++seen[list_index(list)][place - 1];
  };
  // This pass and the next go from the written rows to the stored rules. They find wrong strings
  // and places that do not exist, but they cannot find a stored rule that has no row; that is left
  // to the loops at the end.
  for (const Witness& w : kWitnesses) count(w.list, w.place, w.rule);
  for (const IdleRule& idle : kIdleRules) count(idle.list, idle.place, idle.rule);
  // The other direction, from the stored rules to the rows, run only after both tables have been
  // counted. For list E, kWitnesses supplies fifty places and kIdleRules the remaining 14, 39 and
  // 50, so each of its 53 counters ends at 1.
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    // Runs from 1 so that a failure prints the place as the tables write it; the counter itself is
    // at place - 1.
    for (std::size_t place = 1; place <= seen[list].size(); ++place) {
      // A count of 0 means that a stored rule has no row, as after a new rule was added at the end
      // of a list. A count of 2 or more means that a place is written twice, as when a copied row
      // kept its old number. The list is printed as its index, where 0 stands for "other".
      EXPECT_EQ(seen[list][place - 1], 1) << "list " << list << ", rule " << place;
    }
  }
}

// Asks two things of each row, since neither is enough alone. The phonemes do not tell which rule
// wrote them: E 16 to E 26 all write "u", so a wrong one among them could give the right string.
// The trace in turn shows that the rule fired, but not that the rest of the text came out as
// worked out by hand.
TEST(RuleWitnesses, EachRuleFiresInItsText) {
  for (const Witness& w : kWitnesses) {
    // The stored entry is looked up because the steps point into the stored table; w.rule is a
    // copy at another address and would match none of them.
    const Rule* rule = stored_rule(w.list, w.place);
    // Fatal, so a bad place ends the whole test and the rows after it are not tried. The loop must
    // not go on with a null pointer: a skipped byte is traced with a null rule, and in a text with
    // such a byte the comparison below would take that step for the rule firing.
    ASSERT_NE(rule, nullptr) << w.list << ' ' << w.place;
    bool fired = false;
    // One firing anywhere in the text is enough, and more do no harm: in "cat dog" the space rule
    // fires for the blank and again for the trailing pad. The flag starts anew for each witness,
    // so a firing in one text does not count for the next.
    for (const RuleStep& step : trace_rules(w.text)) fired = fired || step.rule == rule;
    // Not fatal, so the phonemes of the same row are still compared and the later rows still run.
    // When both checks fail, the string that was produced often shows which other rule took the
    // letters.
    EXPECT_TRUE(fired) << w.list << ' ' << w.place << " in \"" << w.text << '"';
    // Covers the whole text, so it can also fail through a change to some other rule that the text
    // uses. For "laugh", L gives "l", AU gives "O", GH after a vowel gives nothing and the pad
    // gives a space: "lO ". The left side is a std::string, so the characters are compared.
    EXPECT_EQ(english_to_phonemes(w.text), w.phonemes) << w.text;
  }
}

// The idle rules fire nowhere in the word list, the texts built around every
// match text, the long runs, or the witnesses' texts.
TEST(RuleWitnesses, IdleRulesNeverFire) {
  // Filled in the order of kIdleRules, so that one index serves both: idle[i] is the stored rule
  // to look for, and kIdleRules[i] has the name and the reason to print.
  std::vector<const Rule*> idle;
  for (const IdleRule& rule : kIdleRules) idle.push_back(stored_rule(rule.list, rule.place));
  std::vector<std::string> texts = test_support::read_word_list();
  // Without this the test could pass on an empty word list, having tried only the texts made for
  // it. The check comes before those are added, because afterwards the vector would no longer be
  // empty.
  ASSERT_FALSE(texts.empty()) << "no words in " << test_support::kWordListPath;
  // Both sets are built before the loop begins, and each is then taken as a copy, so what is
  // appended below does not depend on the temporary list in the braces.
  for (std::vector<std::string> more :
       {test_support::texts_around_match_texts(), test_support::texts_with_long_runs()}) {
    texts.insert(texts.end(), more.begin(), more.end());
  }
  // Worth adding because several of them hold exactly what an idle rule looks for. "even" has EVEN
  // at the start of a word for E 14, "genie" has IE for I 13, and "sing" has NG after a vowel and
  // before a space for N 8. Each is taken by the earlier rule that kIdleRules names.
  for (const Witness& w : kWitnesses) texts.emplace_back(w.text);
  // One total over all the texts and all the idle rules. It must be declared outside the loops, as
  // it both limits the reports and decides the last check.
  std::size_t fired = 0;
  for (const std::string& text : texts) {
    // Looks at the steps because the phonemes would not show the difference: "even" gives "iven "
    // whether E 14 writes it in one piece or E 8 and the rules for V, E and N write it letter by
    // letter.
    for (const RuleStep& step : trace_rules(text)) {
      for (std::size_t i = 0; i < idle.size(); ++i) {
        // The order of the two conditions matters. The count goes up only when the rule matches,
        // and it does so for each firing, also for those beyond the limit. With 25 firings, the
        // first ten are reported one by one and the total still reaches 25.
        if (step.rule == idle[i] && ++fired <= 10) {
          // Does not end the test, so the search goes on and the reports can show several texts or
          // several rules. The reason is printed beside the text that disproves it.
          ADD_FAILURE() << kIdleRules[i].list << ' ' << kIdleRules[i].place << " fires in \""
                        << text << "\", though " << kIdleRules[i].why;
        }
      }
    }
  }
  // Gives the full number of firings, which the reports above leave open once there are more than
  // ten. The number helps to tell a rule that slipped through in one odd text from one that has
  // become reachable in general, and whose row then belongs in kWitnesses with a text of its own.
  EXPECT_EQ(fired, 0u);
}

}  // namespace
}  // namespace romify
