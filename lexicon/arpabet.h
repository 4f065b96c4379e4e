#ifndef ROMIFY_LEXICON_ARPABET_H_
#define ROMIFY_LEXICON_ARPABET_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace romify::lexicon {

// The 39 phones of ARPAbet, as the pronouncing dictionary writes them, in
// alphabetical order: the vowels AA AE AH AO AW AY EH ER EY IH IY OW OY UH UW
// and the consonants.
enum class Phone : std::uint8_t {
  AA,
  AE,
  AH,
  AO,
  AW,
  AY,
  B,
  CH,
  D,
  DH,
  EH,
  ER,
  EY,
  F,
  G,
  HH,
  IH,
  IY,
  JH,
  K,
  L,
  M,
  N,
  NG,
  OW,
  OY,
  P,
  R,
  S,
  SH,
  T,
  TH,
  UH,
  UW,
  V,
  W,
  Y,
  Z,
  ZH,
};
inline constexpr int kPhoneCount = 39;

// How a vowel is stressed: the dictionary's digits 0, 1 and 2, and kUnknown
// for phones whose stress nobody gave (consonants, and vowels read by the
// letter-to-sound rules).
enum class Stress : std::uint8_t { kNone = 0, kPrimary = 1, kSecondary = 2, kUnknown = 3 };

// One phoneme of a pronunciation.
struct Phoneme {
  Phone phone;
  Stress stress = Stress::kUnknown;

  friend bool operator==(const Phoneme&, const Phoneme&) = default;
};

using Pronunciation = std::vector<Phoneme>;

// The ARPAbet name of a phone: Phone::AH gives "AH".
std::string_view phone_name(Phone phone);

// True for the 15 vowels.
constexpr bool is_vowel(Phone phone) {
  switch (phone) {
    case Phone::AA:
    case Phone::AE:
    case Phone::AH:
    case Phone::AO:
    case Phone::AW:
    case Phone::AY:
    case Phone::EH:
    case Phone::ER:
    case Phone::EY:
    case Phone::IH:
    case Phone::IY:
    case Phone::OW:
    case Phone::OY:
    case Phone::UH:
    case Phone::UW:
      return true;
    default:
      return false;
  }
}

// Whether a consonant is voiceless: p, t, k, f, th, s, sh, ch.
constexpr bool is_voiceless(Phone phone) {
  switch (phone) {
    case Phone::P:
    case Phone::T:
    case Phone::K:
    case Phone::F:
    case Phone::TH:
    case Phone::S:
    case Phone::SH:
    case Phone::CH:
      return true;
    default:
      return false;
  }
}

// A pronunciation as the dictionary writes it, stress digits on the vowels
// that have one: {K, AH0, M} gives "K AH0 M".
std::string arpabet_text(const Pronunciation& pronunciation);

// Reads the dictionary's notation back: "K AH0 M P Y UW1 T ER0". False, with
// `out` unspecified, for any other text.
bool parse_arpabet(std::string_view text, Pronunciation& out);

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_ARPABET_H_
