#ifndef ROMIFY_LOANWORD_CONVENTIONS_H_
#define ROMIFY_LOANWORD_CONVENTIONS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lexicon/arpabet.h"
#include "loanword/convention_set.h"

namespace romify::loanword {

// The conventions of English loanwords that the katakana of a word follows
// beyond its chart (each consonant's row of kana, each vowel's column and
// its usual tail, in loanword/loanword_kana.cc): a row each, in the table of
// loanword/conventions.cc, where the notation of the rows is set out.
//
// Each row answers one question about one phoneme of the word, when the
// phoneme, its stress, the phones around it, the letters of its vowel, the
// word's spelling and a few named conditions are as the row says; and gives
// an example, a word and its katakana, that the tests read and that
// doc/loanwords.md lists by the row's id. The rows of a question are tried
// in their order, and each thing that they decide (the column of a vowel,
// its tail, ...) comes from the first row that fits and decides it: a row
// may decide a vowel's tail and leave its column to the rows below, and
// what no row decides comes from the chart.

// What a row decides, and of which phoneme.
enum class Question : std::uint8_t {
  kVowel,     // of a vowel: its column, its tail, whether it takes the r after
              // it, the consonant that a vowel after it starts with
  kSyllable,  // of a vowel and the consonant before it: the kana they make
  kGlide,     // of a vowel after a consonant and y or w: the kana they make
  kDoubling,  // of a consonant after a short vowel: whether ッ doubles it,
              // and the vowel of its kana where no vowel follows it
};

// Phones, and the edge of the word: what stands before its first phoneme
// and after its last.
struct PhoneSet {
  static constexpr std::size_t kEdgeBit = lexicon::kPhoneCount;
  std::uint64_t bits = 0;

  constexpr bool contains(lexicon::Phone phone) const {
    return ((bits >> static_cast<std::size_t>(phone)) & 1) != 0;
  }
  constexpr bool contains_edge() const { return ((bits >> kEdgeBit) & 1) != 0; }
};

// Phones in a row on one side of the phoneme, the nearest first; no sets
// for any.
struct PhonePattern {
  std::array<PhoneSet, 3> sets{};
  std::uint8_t size = 0;
};

// One way that letters may be: `body` exactly, or as its start, end or
// part where `open_start` or `open_end` says that more letters may stand
// there; with `before` and `after` in the spelling just before and after
// them, `after` within the letters up to the next vowel's where
// `within_gap` says so. A word's spelling where `vowel_marked` says so:
// `before`, then the vowel's letters `body`, then `after`, and more where
// `open_end` says so.
struct LetterAlternative {
  std::string_view before;
  std::string_view body;
  std::string_view after;
  bool open_start = false;
  bool open_end = false;
  bool within_gap = false;
  bool vowel_marked = false;
};

// Ways that letters may be, any of them; none for any letters.
struct LetterPattern {
  std::array<LetterAlternative, 4> alternatives{};
  std::uint8_t size = 0;
};

// The conditions beyond the phones, letters and stress of a row, each
// named in the table (loanword/conventions.cc says what each name tests).
enum class Condition : std::uint16_t {
  kLast = 1 << 0,
  kVowelAfter = 1 << 1,
  kRCoda = 1 << 2,
  kIng = 1 << 3,
  kIngAfter = 1 << 4,
  kFinalIa = 1 << 5,
  kShortOpenO = 1 << 6,
  kShortBefore = 1 << 7,
  kSpelledToEnd = 1 << 8,
  kClosed = 1 << 9,
  kLong = 1 << 10,
  kFinal = 1 << 11,
};

// The conditions that must hold and those that must not.
struct Conditions {
  std::uint16_t hold = 0;
  std::uint16_t fail = 0;
};

// What a row decides; kOpen leaves a thing to the rows below.
enum class ColumnChoice : std::uint8_t { kOpen, kA, kI, kU, kE, kO, kLetters, kSilent };
enum class TailChoice : std::uint8_t { kOpen, kNone, kLong, kI, kU, kA };
enum class RChoice : std::uint8_t { kOpen, kLeaves, kTakes };
enum class OnsetChoice : std::uint8_t { kOpen, kNone, kR, kW, kY };
enum class FormChoice : std::uint8_t {
  kOpen,
  kContractedA,  // the contracted kana of the onset's row before a (キャ)
  kContractedU,  // and before u (チュ, デュ, ニュ)
  kWh,           // the wh row: ホワ ホイ ウ ホエ ホ
  kIKana,        // the consonant's i-kana, and the vowel of the letters after
  kO,            // オ after the consonant's u-kana
  kDoubled,      // ッ before the consonant
  kSingle,       // no ッ; of a syllable, the chart's kana
  kEchoI,        // no ッ, and the consonant's i-kana where no vowel follows
};

struct Result {
  ColumnChoice column = ColumnChoice::kOpen;
  TailChoice tail = TailChoice::kOpen;
  RChoice r = RChoice::kOpen;
  OnsetChoice next = OnsetChoice::kOpen;
  FormChoice form = FormChoice::kOpen;
};

// A word that a convention reads, and its katakana.
struct Example {
  std::string_view word;
  std::string_view katakana;
};

// One convention, as loanword/conventions.cc writes it in its table.
struct Convention {
  std::string_view id;
  Question question;
  PhoneSet phone;
  std::uint8_t stresses = 0;  // bit s for lexicon::Stress s; none for any
  PhonePattern before;
  PhonePattern after;
  LetterPattern letters;   // of the vowel
  LetterPattern spelling;  // of the word
  Conditions where;
  Result result;
  Example example;
};

// The conventions, in the order they are tried.
std::span<const Convention> conventions();

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_CONVENTIONS_H_
