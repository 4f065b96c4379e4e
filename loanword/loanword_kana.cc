#include "loanword/loanword_kana.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

namespace romify::loanword {
using lexicon::Feature;
using lexicon::has_feature;
using lexicon::kPhoneCount;

using lexicon::is_voiceless;
using lexicon::is_vowel;
using lexicon::Phone;
using lexicon::Stress;

namespace {

// The five vowel columns of the kana chart.
enum Column : std::uint8_t { kA, kI, kU, kE, kO };

// One row of the chart: a consonant as it starts a syllable, and its kana
// before each vowel; the contracted kana (キャ キュ キョ) where a y glides
// between the consonant and a, u or o; and the echo vowel that a consonant
// takes when no vowel follows it.
struct KanaRow {
  Phone onset;
  std::array<std::string_view, 5> before;      // a i u e o
  std::array<std::string_view, 3> contracted;  // ya yu yo
  std::string_view alone;
};

// clang-format off
constexpr KanaRow kRows[] = {
    {Phone::K,  {"カ", "キ", "ク", "ケ", "コ"},          {"キャ", "キュ", "キョ"}, "ク"},
    {Phone::G,  {"ガ", "ギ", "グ", "ゲ", "ゴ"},          {"ギャ", "ギュ", "ギョ"}, "グ"},
    {Phone::S,  {"サ", "シ", "ス", "セ", "ソ"},          {"シャ", "シュ", "ショ"}, "ス"},
    {Phone::Z,  {"ザ", "ジ", "ズ", "ゼ", "ゾ"},          {"ジャ", "ジュ", "ジョ"}, "ズ"},
    {Phone::TH, {"サ", "シ", "ス", "セ", "ソ"},          {"シャ", "シュ", "ショ"}, "ス"},
    {Phone::DH, {"ザ", "ディ", "ズ", "ゼ", "ゾ"},        {"ジャ", "ジュ", "ジョ"}, "ズ"},
    {Phone::T,  {"タ", "ティ", "トゥ", "テ", "ト"},      {"チャ", "チュ", "チョ"}, "ト"},
    {Phone::D,  {"ダ", "ディ", "ドゥ", "デ", "ド"},      {"ジャ", "デュ", "ジョ"}, "ド"},
    {Phone::N,  {"ナ", "ニ", "ヌ", "ネ", "ノ"},          {"ニャ", "ニュ", "ニョ"}, "ン"},
    {Phone::HH, {"ハ", "ヒ", "フ", "ヘ", "ホ"},          {"ヒャ", "ヒュ", "ヒョ"}, "フ"},
    {Phone::F,  {"ファ", "フィ", "フ", "フェ", "フォ"},  {"フャ", "フュ", "フョ"}, "フ"},
    {Phone::V,  {"バ", "ビ", "ブ", "ベ", "ボ"},          {"ビャ", "ビュ", "ビョ"}, "ブ"},
    {Phone::B,  {"バ", "ビ", "ブ", "ベ", "ボ"},          {"ビャ", "ビュ", "ビョ"}, "ブ"},
    {Phone::P,  {"パ", "ピ", "プ", "ペ", "ポ"},          {"ピャ", "ピュ", "ピョ"}, "プ"},
    {Phone::M,  {"マ", "ミ", "ム", "メ", "モ"},          {"ミャ", "ミュ", "ミョ"}, "ム"},
    {Phone::Y,  {"ヤ", "イ", "ユ", "イエ", "ヨ"},        {"ヤ", "ユ", "ヨ"},       "イ"},
    {Phone::R,  {"ラ", "リ", "ル", "レ", "ロ"},          {"リャ", "リュ", "リョ"}, "ル"},
    {Phone::L,  {"ラ", "リ", "ル", "レ", "ロ"},          {"リャ", "リュ", "リョ"}, "ル"},
    {Phone::W,  {"ワ", "ウィ", "ウ", "ウェ", "ウォ"},    {"ワ", "ウ", "ウォ"},     "ウ"},
    {Phone::SH, {"シャ", "シ", "シュ", "シェ", "ショ"},  {"シャ", "シュ", "ショ"}, "シュ"},
    {Phone::ZH, {"ジャ", "ジ", "ジュ", "ジェ", "ジョ"},  {"ジャ", "ジュ", "ジョ"}, "ジュ"},
    {Phone::CH, {"チャ", "チ", "チュ", "チェ", "チョ"},  {"チャ", "チュ", "チョ"}, "チ"},
    {Phone::JH, {"ジャ", "ジ", "ジュ", "ジェ", "ジョ"},  {"ジャ", "ジュ", "ジョ"}, "ジ"},
    {Phone::NG, {"ガ", "ギ", "グ", "ゲ", "ゴ"},          {"ギャ", "ギュ", "ギョ"}, "ング"},
};
// clang-format on

constexpr std::array<std::string_view, 5> kVowels = {"ア", "イ", "ウ", "エ", "オ"};
constexpr std::array<std::string_view, 5> kVuRow = {"ヴァ", "ヴィ", "ヴ", "ヴェ", "ヴォ"};
// w spelled wh at the start of a word: "white" ホワイト, "wheel" ホイール.
constexpr std::array<std::string_view, 5> kWhRow = {"ホワ", "ホイ", "ウ", "ホエ", "ホ"};

// For each phone, its row of kRows; the first row for a phone with none.
constexpr std::array<std::uint8_t, kPhoneCount> kRowOf = [] {
  std::array<std::uint8_t, kPhoneCount> rows{};
  for (std::size_t i = std::size(kRows); i-- > 0;) {
    rows[static_cast<std::size_t>(kRows[i].onset)] = static_cast<std::uint8_t>(i);
  }
  return rows;
}();

const KanaRow& row_of(Phone onset) { return kRows[kRowOf[static_cast<std::size_t>(onset)]]; }

bool stressed(Stress s) { return s == Stress::kPrimary || s == Stress::kSecondary; }
bool not_unstressed(Stress s) { return s != Stress::kNone; }

// How one vowel is written: the column of its kana, what follows that kana
// (ー, the second part of a diphthong, the ア of "air"), whether it takes the
// r after it, and which consonant the next vowel starts with when a vowel
// follows at once (the r of "camera", the w of "power").
struct VowelPlan {
  Column column = kA;
  std::string_view tail;
  bool takes_r = false;
  Phone next_onset = Phone::AA;  // AA: none
  bool silent = false;           // an unwritten schwa: the consonant's echo vowel
};

// The word being read: its spelling and aligned phonemes, with the questions
// the conventions ask of them.
class Word {
 public:
  Word(std::string_view spelling, const AlignedPronunciation& p) : spelling_(spelling), p_(p) {}

  std::size_t size() const { return p_.size(); }
  Phone phone(std::size_t k) const { return p_[k].phoneme.phone; }
  Stress stress(std::size_t k) const { return p_[k].phoneme.stress; }
  bool vowel(std::size_t k) const { return k < p_.size() && is_vowel(phone(k)); }
  bool consonant(std::size_t k) const { return k < p_.size() && !is_vowel(phone(k)); }
  bool is(std::size_t k, Phone ph) const { return k < p_.size() && phone(k) == ph; }
  bool has(std::size_t k, Feature f) const { return k < p_.size() && has_feature(phone(k), f); }
  std::string_view letters(std::size_t k) const {
    const AlignedPhoneme& a = p_[k];
    return spelling_.substr(a.begin, a.end - a.begin);
  }
  std::string_view spelling() const { return spelling_; }
  std::size_t letters_end(std::size_t k) const { return p_[k].end; }
  // The letters from the end of vowel k up to the next vowel's letters.
  std::string_view gap_after(std::size_t k) const {
    std::size_t next = k + 1;
    while (next < p_.size() && !is_vowel(phone(next))) ++next;
    const std::size_t from = p_[k].end;
    const std::size_t to = next < p_.size() ? p_[next].begin : spelling_.size();
    return to > from ? spelling_.substr(from, to - from) : std::string_view();
  }
  bool ends_with(std::string_view s) const { return spelling_.ends_with(s); }
  // The letter after those of phoneme k, or 0.
  char letter_after(std::size_t k) const {
    return p_[k].end < spelling_.size() ? spelling_[p_[k].end] : '\0';
  }
  // Whether phoneme k is spelled `vowel` and an r, the r its own or the
  // next letter: the "ur" of "figure", the "or" of "effort".
  bool spelled_before_r(std::size_t k, char vowel) const {
    const std::string_view l = letters(k);
    if (l.empty() || l[0] != vowel) return false;
    if (l.size() > 1) return l.size() == 2 && l[1] == 'r';
    return letter_after(k) == 'r';
  }

  // The plan of vowel k: made once for each of the first vowels, which the
  // conventions ask about more than once, and kept.
  VowelPlan plan(std::size_t k) const;

 private:
  std::string_view spelling_;
  const AlignedPronunciation& p_;
  // Room for the plans, made only when asked for: a word reads a few of
  // them, and setting up 32 would cost more than reading them.
  union PlanSlot {
    PlanSlot() {}
    VowelPlan plan;
  };
  mutable std::array<PlanSlot, 32> plans_;
  mutable std::uint32_t planned_ = 0;  // bit k: plans_[k].plan made
};

char first_vowel_letter(std::string_view letters) {
  for (char c : letters) {
    if (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y') return c;
  }
  return 0;
}

// The column an unstressed vowel takes from the letters that spelled it:
// a ア, e エ, i and y イ, o オ, u ア ("circus").
Column spelled_column(std::string_view letters, Column otherwise) {
  switch (first_vowel_letter(letters)) {
    case 'a':
      return kA;
    case 'e':
      return kE;
    case 'i':
    case 'y':
      return kI;
    case 'o':
      return kO;
    case 'u':
      return kA;
    default:
      return otherwise;
  }
}

bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

VowelPlan plan_vowel(const Word& w, std::size_t k);
bool plan_is_short(const Word& w, std::size_t k);

// The column of an unstressed schwa, from its letters; with the usual
// exceptions: "-age" エージ ("message"), "-tion" and "-sion" ション, and a
// final "-en" after a lip or hissing consonant ウ ("open" オープン, "seven"),
// after k and the ch-sounds イ ("chicken", "kitchen").
Column unstressed_column(const Word& w, std::size_t k) {
  std::string_view letters = w.letters(k);
  const Phone before = k > 0 ? w.phone(k - 1) : Phone::AA;
  const bool palatal = has_feature(before, Feature::kPalatal);
  if (palatal) {
    const std::size_t i = letters.find('i');
    if (i != std::string_view::npos && i + 1 < letters.size() &&
        first_vowel_letter(letters) == 'i' && first_vowel_letter(letters.substr(i + 1, 1)) != 0) {
      letters.remove_prefix(i + 1);  // "nation", "vision"
    }
  }
  if (letters == "e" && w.is(k + 1, Phone::N) && k + 2 == w.size() && w.ends_with("en")) {
    if (palatal) return kI;
    switch (before) {
      case Phone::P:
      case Phone::B:
      case Phone::F:
      case Phone::V:
      case Phone::S:
      case Phone::Z:
      case Phone::TH:
        return kU;
      case Phone::K:
        return k >= 2 && w.vowel(k - 2) && plan_is_short(w, k - 2) ? kI : kU;  // "chicken", "token"
      default:
        return kE;
    }
  }
  // A final "-son" said with z is ズン: "season" シーズン, "reason", "poison".
  if (letters == "o" && before == Phone::Z && w.is(k + 1, Phone::N) && k + 2 == w.size() &&
      w.ends_with("son")) {
    return kU;
  }
  if (letters == "u" && before == Phone::F && w.is(k + 1, Phone::L) && k + 2 == w.size() &&
      w.ends_with("ful")) {
    return kU;  // "beautiful" ビューティフル
  }
  // -ous is アス: "famous" フェイマス, "serious" シリアス.
  if (letters == "ou" && w.is(k + 1, Phone::S) && k + 2 == w.size() && w.ends_with("ous")) {
    return kA;
  }
  if (palatal && w.letters(k) == "u") return kU;  // "fortune" フォーチュン
  if (letters == "ai") return kE;                 // "captain", "mountain"
  if (letters == "a" && w.is(k + 1, Phone::T) && k + 2 == w.size() && w.ends_with("ate")) {
    return kE;  // "chocolate", "template": and a long mark, see plan_vowel()
  }
  return spelled_column(letters, kA);
}

// Whether a stressed o is said short, as Japanese writes "photo" フォト,
// "pony" ポニー and "program" プログラム: before one consonant and a last
// vowel, or before two consonants within the word.
bool short_open_o(const Word& w, std::size_t k) {
  std::size_t consonants = 0;
  std::size_t next = k + 1;
  while (w.consonant(next)) {
    ++consonants;
    ++next;
  }
  if (next >= w.size()) return false;
  if (consonants >= 2) return true;
  return consonants == 1 && next + 1 == w.size() && !w.is(next, Phone::ER);
}

// Words that end in -ia ("Albania", "Estonia", "bacteria") keep the vowel
// of their spelling, short, in the syllable before it.
bool before_final_ia(const Word& w, std::size_t k) {
  if (!w.ends_with("ia") || w.size() < 3 || !w.is(w.size() - 1, Phone::AH)) return false;
  std::size_t next = k + 1;
  while (w.consonant(next) && !w.is(next, Phone::Y)) ++next;
  if (next == k + 1) return false;
  return (w.is(next, Phone::IY) && next + 2 == w.size()) ||
         (w.is(next, Phone::Y) && next + 2 == w.size());
}

// An r after vowel k that starts no syllable: the end of the word or a
// consonant follows it.
bool coda_r(const Word& w, std::size_t k) { return w.is(k + 1, Phone::R) && !w.vowel(k + 2); }

VowelPlan plan_vowel(const Word& w, std::size_t k) { return w.plan(k); }

// Whether phonemes k and k + 1 are the -ing that ends the word.
bool ing_ending(const Word& w, std::size_t k) {
  return k + 2 == w.size() && w.is(k, Phone::IH) && w.is(k + 1, Phone::NG) && w.ends_with("ing");
}

// The plan of vowel k, made from the conventions.
VowelPlan make_plan(const Word& w, std::size_t k) {
  VowelPlan plan;
  const Phone ph = w.phone(k);
  const Stress st = w.stress(k);
  const std::string_view letters = w.letters(k);
  // A long vowel before -ing is as long as at the end of the word: "going"
  // ゴーイング, "seeing" シーイング, "viewing" ビューイング.
  const bool before_ing =
      (ph == Phone::IY || ph == Phone::UW || ph == Phone::OW) && ing_ending(w, k + 1);
  const bool last = k + 1 == w.size() || before_ing;
  const bool vowel_next = w.vowel(k + 1) && !before_ing;
  const bool r_next = coda_r(w, k);
  if (stressed(st) && !r_next && !has_feature(ph, Feature::kDiphthong) && before_final_ia(w, k)) {
    plan.column = spelled_column(letters, kA);
    return plan;
  }
  switch (ph) {
    case Phone::AA:
      plan.column = contains(letters, 'o') && !contains(letters, 'a') ? kO : kA;
      if (letters == "au" || letters == "aw" ||
          (letters == "a" && w.letter_after(k) == 'w' && !w.is(k + 1, Phone::W))) {
        plan.column = kO;  // "audio", "awe"
        plan.tail = "ー";
      }
      if (r_next) {
        plan.tail = "ー";
        plan.takes_r = true;
      }
      break;
    case Phone::AE:
      plan.column = kA;
      break;
    case Phone::AH:
      if (stressed(st)) {
        plan.column = kA;
      } else if (letters == "a" && w.is(k + 1, Phone::JH) && k + 2 == w.size() &&
                 w.ends_with("ge")) {
        plan.column = kE;  // "message", "village"
        plan.tail = "ー";
      } else if (letters.empty() ||
                 (w.is(k + 1, Phone::L) && letters == "e" && w.letters_end(k) >= 2 &&
                  w.spelling()[w.letters_end(k) - 2] == 'l')) {
        plan.silent = true;  // "rhythm", "table"
      } else {
        plan.column = unstressed_column(w, k);
        if (letters == "a" && plan.column == kE && w.ends_with("ate")) plan.tail = "ー";
      }
      break;
    case Phone::AO: {
      const bool spelled_a = contains(letters, 'a') || letters == "ou" || letters == "oa";
      plan.column = kO;
      if (r_next) {
        plan.takes_r = true;
        const bool final_r = k + 2 == w.size();
        plan.tail = final_r && (w.ends_with("ore") || w.ends_with("oor") || w.ends_with("oar") ||
                                w.ends_with("our"))
                        ? "ア"
                        : "ー";
      } else if ((w.is(k + 1, Phone::R) && stressed(st) && w.is(k + 2, Phone::IY)) ||
                 (spelled_a && not_unstressed(st))) {
        plan.tail = "ー";  // "story", "ball", "talk", "sauce"
      }
      break;
    }
    case Phone::AW:
      plan.column = kA;
      if (vowel_next) {
        plan.next_onset = Phone::W;  // "power"
      } else {
        plan.tail = "ウ";
      }
      break;
    case Phone::AY:
      plan.column = kA;
      plan.tail = "イ";
      if (w.is(k + 1, Phone::ER) && !w.vowel(k + 2)) plan.next_onset = Phone::Y;  // "fire"
      break;
    case Phone::EH:
      plan.column = kE;
      if (r_next) {
        plan.tail = "ア";  // "air", "care"
        plan.takes_r = true;
      } else if (w.is(k + 1, Phone::R) && letters == "a") {
        plan.column = kA;  // "character", "marathon"
      }
      break;
    case Phone::ER:
      if (vowel_next) {
        // "camera": the r starts the next kana; a u after ch, j or sh is ュ
        // ("natural" ナチュラル).
        const Phone before = k > 0 ? w.phone(k - 1) : Phone::AA;
        // Not after zh: "treasury" トレジャリー, "luxury".
        const bool palatal = has_feature(before, Feature::kPalatal) && before != Phone::ZH;
        const bool u = palatal && w.spelled_before_r(k, 'u') && !ing_ending(w, k + 1);
        plan.column = u ? kU : spelled_column(letters, kA);  // but "capturing" as "capture"
        plan.next_onset = Phone::R;
      } else if (!stressed(st) && w.spelled_before_r(k, 'e') && k + 2 == w.size() &&
                 w.is(k + 1, Phone::N) && w.ends_with("ern") && k > 0 &&
                 (w.is(k - 1, Phone::T) || w.is(k - 1, Phone::D) || w.is(k - 1, Phone::DH))) {
        plan.column = kA;  // "modern" モダン, "western" ウエスタン, "lantern"
      } else {
        // -ord and -ort at the end, unstressed, keep their o: "effort"
        // エフォート, "Oxford" オックスフォード; other -or ends アー ("doctor").
        const bool final_or = w.spelled_before_r(k, 'o') && w.size() <= k + 3 &&
                              (w.ends_with("ord") || w.ends_with("ort") || w.ends_with("ords") ||
                               w.ends_with("orts"));
        // So do the or of a first for-, an or before t within the word and
        // -ormation: "forget" フォーゲット, "comfortable", "information".
        const std::string_view spelling = w.spelling();
        const bool inner_or =
            w.spelled_before_r(k, 'o') && w.consonant(k + 1) && k + 2 < w.size() &&
            ((spelling.starts_with("for") && w.letters_end(k) <= 2) || w.is(k + 1, Phone::T) ||
             (w.is(k + 1, Phone::M) && spelling.find("ormation") != std::string_view::npos));
        plan.column = (final_or || inner_or) && !stressed(st) ? kO : kA;
        plan.tail = "ー";
      }
      break;
    case Phone::EY: {
      plan.column = kE;
      const bool at_end = w.letters_end(k) == w.spelling().size();
      const bool after_w = k > 0 && w.is(k - 1, Phone::W);
      const bool long_mark = letters == "a" || letters == "ea" ||
                             (letters == "ay" && at_end && !after_w) ||
                             (letters == "ai" && w.is(k + 1, Phone::L));  // "mail", "retail"
      plan.tail = vowel_next || !long_mark ? "イ" : "ー";
      if (st == Stress::kNone && letters == "a") {
        plan.column = kA;  // "vacation"
        plan.tail = {};
      } else if (w.is(k + 1, Phone::N) && w.is(k + 2, Phone::JH)) {
        plan.tail = {};  // "angel", "change"
      }
      if (w.is(k + 1, Phone::ER)) plan.next_onset = Phone::Y;  // "player"
      break;
    }
    case Phone::IH:
      plan.column = kI;
      if (ing_ending(w, k)) break;  // イング, whatever letters the vowel before took
      if (r_next) {
        plan.tail = "ア";  // "here", "career"
        plan.takes_r = true;
      } else if (!stressed(st) && st != Stress::kUnknown) {
        const char c = first_vowel_letter(letters);
        if (c == 'a' && w.is(k + 1, Phone::JH) && w.ends_with("ge")) {
          plan.column = kE;  // "message", "village"
          plan.tail = "ー";
        } else if (c == 'e' && w.is(k + 1, Phone::N) && k + 2 == w.size()) {
          plan.column = unstressed_column(w, k);
        } else if (c == 'e' || c == 'a') {
          const bool prefix =
              k <= 2 && (w.spelling().starts_with("re") || w.spelling().starts_with("be") ||
                         w.spelling().starts_with("pre"));
          plan.column = prefix ? kI : kE;  // "market", but "return"
        }
      }
      break;
    case Phone::IY:
      plan.column = kI;
      if (letters == "ay" && !vowel_next) {
        plan.column = kE;  // "holiday" デー, as the days of the week write it
        plan.tail = "ー";
        break;
      }
      if (vowel_next) {
        if (letters == "e" && w.spelling().size() > w.letters_end(k) &&
            w.spelling()[w.letters_end(k)] == 'o') {
          plan.column = kE;  // "video", "stereo"
        }
      } else {
        // Short in "Mississippi", "safari", and "machine", "magazine".
        const bool short_i = (last && !not_unstressed(st) && letters == "i") ||
                             (k + 2 == w.size() && w.is(k + 1, Phone::N) && w.ends_with("ine"));
        const bool long_i = not_unstressed(st) || last ||
                            (k + 2 == w.size() && (w.is(k + 1, Phone::Z) || w.is(k + 1, Phone::S)));
        if (long_i && !short_i) plan.tail = "ー";
      }
      break;
    case Phone::OW:
      plan.column = kO;
      if (vowel_next) {
        if (w.is(k + 1, Phone::ER)) {
          plan.tail = "ー";
          plan.next_onset = Phone::W;  // "lower"
        }
      } else if (letters == "ow" && w.consonant(k + 1) && !last) {
        plan.tail = "ウ";  // "bowl", "own"
      } else {
        // Short in "photo", "pony", "program", "profile"; long when stressed,
        // and in a final -ow ("yellow", "window").
        // Short too before st, but for the gh of "ghost": "post" ポスト.
        const bool before_st = w.is(k + 1, Phone::S) && w.is(k + 2, Phone::T) &&
                               w.gap_after(k).starts_with("st") &&
                               !(k > 0 && w.letters(k - 1) == "gh");
        const bool short_o =
            letters == "o" && (short_open_o(w, k) || before_st ||
                               (w.spelling().starts_with("pro") && w.letters_end(k) == 3));
        const bool long_o =
            st == Stress::kPrimary ||
            ((st == Stress::kUnknown || st == Stress::kSecondary) && !(last && letters == "o")) ||
            (last && letters == "ow");
        if (long_o && !short_o) plan.tail = "ー";
      }
      break;
    case Phone::OY:
      plan.column = kO;
      plan.tail = "イ";
      if (w.is(k + 1, Phone::AH) && w.letters(k + 1) == "a" && w.is(k + 2, Phone::L)) {
        plan.next_onset = Phone::Y;  // "royal" ロイヤル
      }
      break;
    case Phone::UH:
      plan.column = kU;
      if (r_next) {
        plan.tail = "ア";  // "tour", "sure"
        plan.takes_r = true;
      }
      break;
    case Phone::UW:
      plan.column = kU;
      if (w.spelling().starts_with("uni") && w.letters_end(k) == 1) break;  // "unit", "Unix"
      if (r_next) {
        plan.tail = "ア";  // "poor" プア, as the u of "tour"
        plan.takes_r = true;
      } else if (!vowel_next && (not_unstressed(st) || last)) {
        plan.tail = "ー";
      }
      break;
    default:
      break;
  }
  return plan;
}

VowelPlan Word::plan(std::size_t k) const {
  if (k >= plans_.size()) return make_plan(*this, k);
  const std::uint32_t bit = std::uint32_t{1} << k;
  if ((planned_ & bit) == 0) {
    std::construct_at(&plans_[k].plan, make_plan(*this, k));
    planned_ |= bit;
  }
  return plans_[k].plan;
}

// Whether a u-sound spelled u, ew, eu or ue after t, d or n is said with a
// y before it, as British English and Japanese say it: "tune" チューン,
// "due" デュー, "new" ニュー.
bool yod_before(const Word& w, std::size_t vowel, Phone onset) {
  if (onset != Phone::T && onset != Phone::D && onset != Phone::N) return false;
  if (!w.is(vowel, Phone::UW)) return false;
  const std::string_view letters = w.letters(vowel);
  return letters.starts_with('u') || letters == "ew" || letters == "eu" || letters == "ue";
}

// Consonants that a short vowel before them, at the end of a word, doubles
// with ッ: cat キャット, bed ベッド, cash キャッシュ; not b, f, s, v, z and the
// nasals (job ジョブ, bus バス), and g not after the u of "bug".
bool doubles_at_end(Phone c) {
  switch (c) {
    case Phone::P:
    case Phone::T:
    case Phone::K:
    case Phone::CH:
    case Phone::JH:
    case Phone::D:
    case Phone::G:
    case Phone::SH:
      return true;
    default:
      return false;
  }
}

bool plan_is_short(const Word& w, std::size_t k) {
  const VowelPlan plan = plan_vowel(w, k);
  return plan.tail.empty() && !plan.silent;
}

// Whether vowel k is short: a monophthong written with no long mark. Not
// EY where an unstressed a writes it short: "candidate" キャンディダト.
bool short_vowel(const Word& w, std::size_t k) {
  if (!w.vowel(k)) return false;
  if (has_feature(w.phone(k), Feature::kDiphthong) || w.is(k, Phone::EY)) return false;
  const VowelPlan plan = plan_vowel(w, k);
  return plan.tail.empty() && !plan.silent;
}

// Whether consonant k, after a vowel, is doubled with ッ.
bool doubled(const Word& w, std::size_t k) {
  if (k == 0 || !short_vowel(w, k - 1)) return false;
  const Phone c = w.phone(k);
  // At the end of the word, or before a final s, z, t or d ("cats", "kids").
  const bool final =
      k + 1 == w.size() || (k + 2 == w.size() && (w.is(k + 1, Phone::S) || w.is(k + 1, Phone::Z)));
  if (final) {
    if (!doubles_at_end(c)) return false;
    if (c == Phone::G && w.is(k - 1, Phone::AH)) return false;
    return true;
  }
  // Within the word, where the spelling doubles it: "happy", "soccer",
  // "kitchen", "mission", "message", "waffle"; but "jacket", "chicken".
  if (!w.vowel(k + 1) && !(w.is(k + 1, Phone::AH) || w.is(k + 1, Phone::L))) return false;
  if (w.stress(k - 1) != Stress::kPrimary && w.stress(k - 1) != Stress::kUnknown) return false;
  const std::string_view gap = w.gap_after(k - 1);
  switch (c) {
    case Phone::T: {
      // "setting", "cutting", "cotton"; but "butter", "letter", "button"
      const std::string_view after = w.spelling().substr(w.letters_end(k - 1));
      return after.starts_with("tting") ||
             (after.starts_with("tton") && w.stress(k - 1) == Stress::kPrimary &&
              !w.is(k - 1, Phone::AH));
    }
    case Phone::P:
      return gap.starts_with("pp");
    case Phone::F:
      return w.spelling().substr(w.letters_end(k - 1)).starts_with("ffle");
    case Phone::K: {
      if (gap.starts_with("cc") || gap.starts_with("kk")) return true;
      // The k after the oo of "book", "cook", "look": "looking" ルッキング.
      if (w.is(k - 1, Phone::UH) && w.letters(k - 1) == "oo" && gap.starts_with('k')) return true;
      if (!gap.starts_with("ck")) return false;
      const std::string_view after = w.spelling().substr(w.letters_end(k - 1) + 2);
      return !(after.starts_with("et") || after.starts_with("en"));
    }
    case Phone::CH:
      return gap.starts_with("tch");
    case Phone::SH:
      return gap.starts_with("ss") || gap.starts_with("sh");
    case Phone::S:
      return gap.starts_with("ss") && w.vowel(k + 1);
    default:
      return false;
  }
}

class Writer {
 public:
  Writer(const Word& w, LoanwordKanaOptions options, std::string& out)
      : w_(w), options_(options), out_(out), start_(out.size()) {}

  void run() {
    std::size_t k = 0;
    while (k < w_.size()) k = w_.vowel(k) ? syllable(k, Phone::AA, k) : consonant(k);
  }

 private:
  // Whether nothing of the word is written yet.
  bool at_start() const { return out_.size() == start_; }

  std::string_view onset_kana(Phone onset, Column column, std::size_t vowel) const {
    if (onset == Phone::AA) return kVowels[column];
    if (onset == Phone::V && options_.vu) return kVuRow[column];
    if (onset == Phone::W && vowel > 0 && w_.spelling().starts_with("wh") && vowel == 1) {
      return kWhRow[column];
    }
    return row_of(onset).before[column];
  }

  // Whether vowel k ends in a consonant of its own: one that no vowel
  // follows, or a doubled one ("cat", "candy", but "camera").
  bool closed(std::size_t k) const {
    if (!w_.consonant(k + 1)) return false;
    if (k + 2 >= w_.size() || w_.consonant(k + 2)) return true;
    const std::string_view gap = w_.gap_after(k);
    return gap.size() >= 2 && gap[0] == gap[1];  // "scanner"
  }

  // Writes the syllable of vowel k with `onset` before it (AA: none) and an
  // optional glide y or w between; returns the next phoneme to write.
  std::size_t syllable(std::size_t k, Phone onset, std::size_t first) {
    (void)first;
    if (pending_ != Phone::AA && onset == Phone::AA) onset = pending_;
    pending_ = Phone::AA;
    VowelPlan plan = plan_vowel(w_, k);
    if (plan.silent) {
      if (onset != Phone::AA) out_ += row_of(onset).alone;
      return k + 1;
    }
    // A few vowels that follow their consonant.
    if (onset == Phone::W && w_.is(k, Phone::AA) && contains(w_.letters(k), 'a') &&
        (w_.is(k + 1, Phone::CH) || w_.is(k + 1, Phone::SH))) {
      plan.column = kO;  // "watch", "wash", but "Watson", "watt"
    }
    const bool a_before_r = w_.is(k, Phone::EH) && w_.letters(k) == "a" && w_.is(k + 1, Phone::R) &&
                            !coda_r(w_, k);  // "carry" キャリー, but "care" ケア
    if ((onset == Phone::K || onset == Phone::G) &&
        ((w_.is(k, Phone::AE) && stressed(w_.stress(k)) && closed(k)) || a_before_r)) {
      out_ += row_of(onset).contracted[0];  // "cat" キャ, "gap" ギャ
    } else if (yod_before(w_, k, onset)) {
      out_ += onset == Phone::T ? "チュ" : row_of(onset).contracted[1];
    } else {
      out_ += onset_kana(onset, plan.column, k);
    }
    out_ += plan.tail;
    pending_ = plan.next_onset;
    return plan.takes_r ? k + 2 : k + 1;
  }

  // A consonant followed by y or w and a vowel: "music", "queen".
  std::size_t glide(std::size_t k) {
    const Phone c = w_.phone(k);
    const Phone g = w_.phone(k + 1);
    const std::size_t v = k + 2;
    VowelPlan plan = plan_vowel(w_, v);
    const std::string_view letters = w_.letters(v);
    if (g == Phone::Y) {
      const bool u_sound = w_.is(v, Phone::UW) || w_.is(v, Phone::UH);
      if (!u_sound && (letters.starts_with('i') || letters.starts_with('e'))) {
        // "onion" ニオン, "million" ミリオン, "senior" シニア
        out_ += row_of(c).before[kI];
        if (w_.is(v, Phone::ER)) {
          out_ += "ア";
          return v + 1;
        }
        out_ += kVowels[spelled_column(letters.substr(1), kA)];
        out_ += plan.tail;
        pending_ = plan.next_onset;
        return plan.takes_r ? v + 2 : v + 1;
      }
      Column col = plan.column;
      if (w_.is(v, Phone::AH) || w_.is(v, Phone::UH) || w_.is(v, Phone::ER)) {
        col = letters.starts_with('u') ? kU : col;
      }
      if (col == kA || col == kU || col == kO) {
        const int index = col == kA ? 0 : col == kU ? 1 : 2;
        if (c == Phone::V && options_.vu) {
          out_ += index == 0 ? "ヴャ" : index == 1 ? "ヴュ" : "ヴョ";
        } else {
          out_ += row_of(c).contracted[index];
        }
      } else {
        out_ += row_of(c).before[kI];
        out_ += kVowels[col];
      }
      // -ure after y is ュア, as "pure" ピュア: "figure" フィギュア.
      const bool ure = w_.is(v, Phone::ER) && plan.tail == "ー" && w_.spelled_before_r(v, 'u');
      out_ += plan.silent ? "" : ure ? "ア" : plan.tail;
      pending_ = plan.next_onset;
      return plan.takes_r ? v + 2 : v + 1;
    }
    // w after a consonant: its u-kana, then the vowel on its own ("queen"
    // クイーン, "twin" ツイン, "twelve" トゥエルブ, "swing" スイング).
    if (c == Phone::T && (plan.column == kI)) {
      out_ += "ツ";
    } else if ((c == Phone::T || c == Phone::D) && (plan.column == kA || plan.column == kO)) {
      out_ += row_of(c).before[kO];  // "Edward" エドワード
    } else {
      out_ += row_of(c).before[kU];
    }
    // The a of qual- and quan- is オ: "quality" クオリティー, "quantum"
    // クオンタム; but "quad" クワッド, "squash" スカッシュ.
    const bool qu_o = c == Phone::K && w_.is(v, Phone::AA) && letters == "ua" &&
                      (w_.is(v + 1, Phone::L) || w_.is(v + 1, Phone::N)) &&
                      !(k > 0 && w_.is(k - 1, Phone::S));
    if ((plan.column == kA || qu_o) && !plan.silent) {
      out_ += qu_o ? "オ" : "ワ";  // "squash" スクワッシュ, "squat"
      out_ += plan.tail;
      pending_ = plan.next_onset;
      return plan.takes_r ? v + 2 : v + 1;
    }
    return syllable(v, Phone::AA, v);
  }

  std::size_t consonant(std::size_t k) {
    const Phone c = w_.phone(k);
    // A w that no letter writes, after a u, is no kana of its own: "usual"
    // ユージュアル, "actual" アクチュアル.
    if (c == Phone::W && k > 0 && w_.vowel(k - 1) && w_.vowel(k + 1) && w_.letters(k).empty() &&
        w_.letters(k - 1).ends_with('u')) {
      pending_ = Phone::AA;
      return syllable(k + 1, Phone::AA, k);
    }
    pending_ = Phone::AA;
    // The same consonant twice, as the rules may read a doubled letter, is
    // one; a voiceless one after a vowel doubled with ッ, as the spelling
    // doubles it within a word ("Canaletto" カナレット, but "puzzle" パズル).
    // Not the nasals, which write ン before themselves, nor a hissing
    // fricative (s, z, sh, zh) before another consonant, which ends a part
    // ("misspell" ミススペル).
    const bool hissing = has_feature(c, Feature::kSibilant) && has_feature(c, Feature::kFricative);
    if (w_.is(k + 1, c) && !has_feature(c, Feature::kNasal) && !(hissing && w_.consonant(k + 2))) {
      if (k > 0 && w_.vowel(k - 1) && is_voiceless(c)) out_ += "ッ";
      return k + 1;
    }
    if (doubled(w_, k)) out_ += "ッ";
    if (w_.vowel(k + 1)) {
      if (c == Phone::NG) {
        if (!at_start()) out_ += "ン";  // "singer" シンガー
        return syllable(k + 1, Phone::G, k);
      }
      return syllable(k + 1, c, k);
    }
    // Before y or w and a vowel, the consonant and the glide make one kana;
    // but l, r, n and m end a syllable before w, which starts the next:
    // "always" オールウェイズ.
    const bool ends_syllable =
        has_feature(c, Feature::kLiquid) || (has_feature(c, Feature::kNasal) && c != Phone::NG);
    if ((w_.is(k + 1, Phone::Y) || (w_.is(k + 1, Phone::W) && !ends_syllable)) && w_.vowel(k + 2) &&
        !has_feature(c, Feature::kGlide) && c != Phone::NG) {
      return glide(k);
    }
    switch (c) {
      case Phone::N:
        out_ += at_start() ? "ヌ" : "ン";  // no word starts with ン
        return k + 1;
      case Phone::M:
        out_ += !at_start() && w_.has(k + 1, Feature::kLip) ? "ン" : "ム";
        return k + 1;
      case Phone::NG:
        if (at_start()) {
          out_ += "グ";  // no word starts with ン
        } else {
          // ン before a velar stop: "bank" バンク.
          out_ += w_.has(k + 1, Feature::kVelar) && w_.has(k + 1, Feature::kStop) ? "ン" : "ング";
        }
        return k + 1;
      case Phone::T:
        if (w_.is(k + 1, Phone::S) && !w_.vowel(k + 2)) {
          out_ += "ツ";  // "cats", "sports", but "Watson"
          return k + 2;
        }
        break;
      case Phone::D:
        if (w_.is(k + 1, Phone::Z) && k + 2 == w_.size()) {
          out_ += "ズ";  // "kids"
          return k + 2;
        }
        break;
      case Phone::R:
        out_ += k > 0 && w_.vowel(k - 1) ? "アー" : "ル";
        return k + 1;
      default:
        break;
    }
    out_ += row_of(c).alone;
    return k + 1;
  }

  const Word& w_;
  LoanwordKanaOptions options_;
  std::string& out_;
  std::size_t start_;
  Phone pending_ = Phone::AA;
};

}  // namespace

std::string pronunciation_to_katakana(std::string_view spelling,
                                      const AlignedPronunciation& pronunciation,
                                      LoanwordKanaOptions options) {
  std::string katakana;
  append_katakana(spelling, pronunciation, options, katakana);
  return katakana;
}

void append_katakana(std::string_view spelling, const AlignedPronunciation& pronunciation,
                     LoanwordKanaOptions options, std::string& out) {
  const Word word(spelling, pronunciation);
  Writer(word, options, out).run();
}

}  // namespace romify::loanword
