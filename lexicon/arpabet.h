#ifndef ROMIFY_LEXICON_ARPABET_H_
#define ROMIFY_LEXICON_ARPABET_H_

#include <array>
#include <cstddef>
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

// clang-format off
inline constexpr std::array<std::string_view, kPhoneCount> kPhoneNames = {
    "AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
    "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
    "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH",
};
// clang-format on

// The ARPAbet name of a phone: Phone::AH gives "AH".
constexpr std::string_view phone_name(Phone phone) {
  return kPhoneNames[static_cast<std::size_t>(phone)];
}

// What the readings ask of a phone. A phone has any number of these, as
// kPhoneFeatures gives them.
enum class Feature : std::uint16_t {
  kVowel = 1 << 0,
  kVoiceless = 1 << 1,   // p t k f th s sh ch
  kStop = 1 << 2,        // p b t d k g
  kFricative = 1 << 3,   // f v th dh s z sh zh h
  kSibilant = 1 << 4,    // s z sh zh ch j: the hissing and hushing sounds
  kPalatal = 1 << 5,     // sh zh ch j
  kNasal = 1 << 6,       // m n ng
  kLiquid = 1 << 7,      // l r
  kGlide = 1 << 8,       // y w
  kLip = 1 << 9,         // p b m f v
  kVelar = 1 << 10,      // k g ng
  kDiphthong = 1 << 11,  // aw ay oy, which Japanese writes as two vowels
};

constexpr Feature operator|(Feature a, Feature b) {
  return static_cast<Feature>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}

// One row of the feature table: a phone and its features.
struct PhoneFeatures {
  Phone phone;
  Feature features;
};

// The features of each phone, a row a phone in the order of Phone. EY and OW
// are no diphthongs here: Japanese writes them long (ゲーム, ホーム) as often
// as in two parts.
inline constexpr std::array<PhoneFeatures, kPhoneCount> kPhoneFeatures = [] {
  using enum Feature;
  // clang-format off
  return std::array<PhoneFeatures, kPhoneCount>{{
      {Phone::AA, kVowel},
      {Phone::AE, kVowel},
      {Phone::AH, kVowel},
      {Phone::AO, kVowel},
      {Phone::AW, kVowel | kDiphthong},
      {Phone::AY, kVowel | kDiphthong},
      {Phone::B,  kStop | kLip},
      {Phone::CH, kVoiceless | kSibilant | kPalatal},
      {Phone::D,  kStop},
      {Phone::DH, kFricative},
      {Phone::EH, kVowel},
      {Phone::ER, kVowel},
      {Phone::EY, kVowel},
      {Phone::F,  kVoiceless | kFricative | kLip},
      {Phone::G,  kStop | kVelar},
      {Phone::HH, kFricative},
      {Phone::IH, kVowel},
      {Phone::IY, kVowel},
      {Phone::JH, kSibilant | kPalatal},
      {Phone::K,  kVoiceless | kStop | kVelar},
      {Phone::L,  kLiquid},
      {Phone::M,  kNasal | kLip},
      {Phone::N,  kNasal},
      {Phone::NG, kNasal | kVelar},
      {Phone::OW, kVowel},
      {Phone::OY, kVowel | kDiphthong},
      {Phone::P,  kVoiceless | kStop | kLip},
      {Phone::R,  kLiquid},
      {Phone::S,  kVoiceless | kFricative | kSibilant},
      {Phone::SH, kVoiceless | kFricative | kSibilant | kPalatal},
      {Phone::T,  kVoiceless | kStop},
      {Phone::TH, kVoiceless | kFricative},
      {Phone::UH, kVowel},
      {Phone::UW, kVowel},
      {Phone::V,  kFricative | kLip},
      {Phone::W,  kGlide},
      {Phone::Y,  kGlide},
      {Phone::Z,  kFricative | kSibilant},
      {Phone::ZH, kFricative | kSibilant | kPalatal},
  }};
  // clang-format on
}();

static_assert(
    [] {
      for (std::size_t i = 0; i < kPhoneFeatures.size(); ++i) {
        if (static_cast<std::size_t>(kPhoneFeatures[i].phone) != i) return false;
      }
      return true;
    }(),
    "kPhoneFeatures holds a row a phone, in the order of Phone");

// Whether a phone has a feature: has_feature(Phone::SH, Feature::kPalatal).
constexpr bool has_feature(Phone phone, Feature feature) {
  return (static_cast<std::uint16_t>(kPhoneFeatures[static_cast<std::size_t>(phone)].features) &
          static_cast<std::uint16_t>(feature)) != 0;
}

// True for the 15 vowels.
constexpr bool is_vowel(Phone phone) { return has_feature(phone, Feature::kVowel); }

// Whether a consonant is voiceless: p, t, k, f, th, s, sh, ch.
constexpr bool is_voiceless(Phone phone) { return has_feature(phone, Feature::kVoiceless); }

// A pronunciation as the dictionary writes it, stress digits on the vowels
// that have one: {K, AH0, M} gives "K AH0 M".
std::string arpabet_text(const Pronunciation& pronunciation);

// Reads the dictionary's notation back: "K AH0 M P Y UW1 T ER0". False, with
// `out` unspecified, for any other text.
bool parse_arpabet(std::string_view text, Pronunciation& out);

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_ARPABET_H_
