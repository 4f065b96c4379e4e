#include "loanword/loanword_kana.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "loanword/conventions.h"
#include "loanword/internal/convention_index.h"
#include "loanword/internal/index_memo.h"

namespace romify::loanword {

using lexicon::Feature;
using lexicon::has_feature;
using lexicon::is_voiceless;
using lexicon::is_vowel;
using lexicon::kPhoneCount;
using lexicon::Phone;
using lexicon::Stress;

namespace {

// The five vowel columns of the kana chart.
enum Column : std::uint8_t { kA, kI, kU, kE, kO };

// One row of the consonants' chart: a consonant as it starts a syllable, and its kana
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

// The vowels' chart: each vowel's column and what follows it where no
// convention says otherwise.
struct VowelKana {
  Phone vowel;
  Column column;
  std::string_view tail;
};

// clang-format off
constexpr VowelKana kVowelChart[] = {
    {Phone::AA, kA, ""},   {Phone::AE, kA, ""},   {Phone::AH, kA, ""},   {Phone::AO, kO, ""},
    {Phone::AW, kA, "ウ"}, {Phone::AY, kA, "イ"}, {Phone::EH, kE, ""},   {Phone::ER, kA, "ー"},
    {Phone::EY, kE, "イ"}, {Phone::IH, kI, ""},   {Phone::IY, kI, ""},   {Phone::OW, kO, ""},
    {Phone::OY, kO, "イ"}, {Phone::UH, kU, ""},   {Phone::UW, kU, ""},
};
// clang-format on

// For each phone, its row of kVowelChart; the first row for a consonant.
constexpr std::array<std::uint8_t, kPhoneCount> kVowelRowOf = [] {
  std::array<std::uint8_t, kPhoneCount> rows{};
  for (std::size_t i = 0; i < std::size(kVowelChart); ++i) {
    rows[static_cast<std::size_t>(kVowelChart[i].vowel)] = static_cast<std::uint8_t>(i);
  }
  return rows;
}();

const VowelKana& chart_of(Phone vowel) {
  return kVowelChart[kVowelRowOf[static_cast<std::size_t>(vowel)]];
}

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
  Word(std::string_view spelling, const AlignedPronunciation& p, ConventionSet* followed,
       bool by_rows = false)
      : spelling_(spelling), p_(p), followed_(followed), by_rows_(by_rows) {}

  // Whether the rows are asked in turn, each whole, and no plan is kept:
  // append_katakana_by_rows().
  bool by_rows() const { return by_rows_; }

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
  std::size_t letters_begin(std::size_t k) const { return p_[k].begin; }
  std::size_t letters_end(std::size_t k) const { return p_[k].end; }

  // Where the letters of vowel k begin, as the conventions see them: a weak
  // schwa after a palatal leaves to it an i before another vowel letter
  // ("nation" and "vision": the o's, not the io's).
  std::size_t vowel_begin(std::size_t k) const;

  // The plan of vowel k: made once for each of the first vowels, which the
  // conventions ask about more than once, and kept.
  VowelPlan plan(std::size_t k) const;

  // Marks convention i as one that the reading followed.
  void followed(std::size_t i) const {
    if (followed_ != nullptr) followed_->set(i);
  }

 private:
  std::string_view spelling_;
  const AlignedPronunciation& p_;
  ConventionSet* followed_;
  bool by_rows_;
  internal::IndexMemo<VowelPlan, 32> plans_;
};

char first_vowel_letter(std::string_view letters) {
  for (char c : letters) {
    if (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y') return c;
  }
  return 0;
}

std::size_t Word::vowel_begin(std::size_t k) const {
  const std::size_t begin = p_[k].begin;
  if (!is(k, Phone::AH) || stress(k) == Stress::kPrimary || stress(k) == Stress::kSecondary ||
      k == 0 || !has_feature(phone(k - 1), Feature::kPalatal)) {
    return begin;
  }
  const std::string_view l = letters(k);
  const std::size_t i = l.find('i');
  if (i != std::string_view::npos && i + 1 < l.size() && first_vowel_letter(l) == 'i' &&
      first_vowel_letter(l.substr(i + 1, 1)) != 0) {
    return begin + i + 1;
  }
  return begin;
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

bool plan_is_short(const Word& w, std::size_t k) {
  const VowelPlan plan = w.plan(k);
  return plan.tail.empty() && !plan.silent;
}

// The named conditions of the conventions (loanword/conventions.cc).

// Whether phonemes k and k + 1 are the -ing that ends the word.
bool ing_ending(const Word& w, std::size_t k) {
  return k + 2 == w.size() && w.is(k, Phone::IH) && w.is(k + 1, Phone::NG) &&
         w.spelling().ends_with("ing");
}

// A long vowel before -ing is as long as at the end of the word: "going"
// ゴーイング, "seeing" シーイング, "viewing" ビューイング.
bool before_ing(const Word& w, std::size_t k) {
  return (w.is(k, Phone::IY) || w.is(k, Phone::UW) || w.is(k, Phone::OW)) && ing_ending(w, k + 1);
}

// An r after vowel k that starts no syllable: the end of the word or a
// consonant follows it.
bool coda_r(const Word& w, std::size_t k) { return w.is(k + 1, Phone::R) && !w.vowel(k + 2); }

// Words that end in -ia ("Albania", "Estonia", "bacteria") keep the vowel
// of their spelling, short, in the syllable before it.
bool before_final_ia(const Word& w, std::size_t k) {
  if (!w.spelling().ends_with("ia") || w.size() < 3 || !w.is(w.size() - 1, Phone::AH)) return false;
  std::size_t next = k + 1;
  while (w.consonant(next) && !w.is(next, Phone::Y)) ++next;
  if (next == k + 1) return false;
  return (w.is(next, Phone::IY) && next + 2 == w.size()) ||
         (w.is(next, Phone::Y) && next + 2 == w.size());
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

// The letters from the end of vowel k up to the next vowel's letters.
std::string_view gap_after(const Word& w, std::size_t k) {
  std::size_t next = k + 1;
  while (next < w.size() && !w.vowel(next)) ++next;
  const std::size_t from = w.letters_end(k);
  const std::size_t to = next < w.size() ? w.letters_begin(next) : w.spelling().size();
  return to > from ? w.spelling().substr(from, to - from) : std::string_view();
}

// Whether vowel k ends in a consonant of its own: one that no vowel
// follows, or a doubled one ("cat", "candy", but "camera").
bool closed(const Word& w, std::size_t k) {
  if (!w.consonant(k + 1)) return false;
  if (k + 2 >= w.size() || w.consonant(k + 2)) return true;
  const std::string_view gap = gap_after(w, k);
  return gap.size() >= 2 && gap[0] == gap[1];  // "scanner"
}

[[gnu::always_inline]] inline bool holds(const Word& w, Condition c, std::size_t k) {
  switch (c) {
    case Condition::kLast:
      return k + 1 == w.size() || before_ing(w, k);
    case Condition::kVowelAfter:
      return w.vowel(k + 1) && !before_ing(w, k);
    case Condition::kRCoda:
      return coda_r(w, k);
    case Condition::kIng:
      return ing_ending(w, k);
    case Condition::kIngAfter:
      return ing_ending(w, k + 1);
    case Condition::kFinalIa:
      return before_final_ia(w, k);
    case Condition::kShortOpenO:
      return short_open_o(w, k);
    case Condition::kShortBefore:
      return k >= 2 && w.vowel(k - 2) && plan_is_short(w, k - 2);
    case Condition::kSpelledToEnd:
      return w.letters_end(k) == w.spelling().size();
    case Condition::kClosed:
      return closed(w, k);
    case Condition::kLong:
      return w.plan(k).tail == "ー";
    case Condition::kFinal:
      return k + 1 == w.size() ||
             (k + 2 == w.size() && (w.is(k + 1, Phone::S) || w.is(k + 1, Phone::Z)));
  }
  return false;
}

// Matching a row.

bool phone_fits(PhoneSet set, const Word& w, std::ptrdiff_t k) {
  if (k < 0 || static_cast<std::size_t>(k) >= w.size()) return set.contains_edge();
  return set.contains(w.phone(static_cast<std::size_t>(k)));
}

// Whether the phones on one side of phoneme k but the nearest are as
// `pattern` says, `step` apart (-1 before, 1 after). The nearest, which for
// a syllable is its onset, the quick look of ask() sees.
bool farther_phones_fit(const PhonePattern& pattern, const Word& w, std::size_t k,
                        std::ptrdiff_t step) {
  for (std::size_t i = 1; i < pattern.size; ++i) {
    const std::ptrdiff_t at =
        static_cast<std::ptrdiff_t>(k) + step * static_cast<std::ptrdiff_t>(i + 1);
    if (!phone_fits(pattern.sets[i], w, at)) return false;
  }
  return true;
}

bool body_fits(const LetterAlternative& a, std::string_view text) {
  if (a.open_start && a.open_end) return text.find(a.body) != std::string_view::npos;
  if (a.open_start) return text.ends_with(a.body);
  if (a.open_end) return text.starts_with(a.body);
  return text == a.body;
}

// Whether the letters of vowel v, which begin at `begin` (Word::vowel_begin()),
// are as `pattern` says.
[[gnu::always_inline]] inline bool letters_fit(const LetterPattern& pattern, const Word& w,
                                               std::size_t v, std::size_t begin) {
  if (pattern.size == 0) return true;
  const std::string_view spelling = w.spelling();
  const std::size_t end = w.letters_end(v);
  for (std::size_t i = 0; i < pattern.size; ++i) {
    const LetterAlternative& a = pattern.alternatives[i];
    if (body_fits(a, spelling.substr(begin, end - begin)) &&
        spelling.substr(0, begin).ends_with(a.before) &&
        (a.within_gap ? gap_after(w, v) : spelling.substr(end)).starts_with(a.after)) {
      return true;
    }
  }
  return false;
}

// Whether the word is as `pattern` says, with the letters of vowel v, which
// begin at `begin`.
[[gnu::always_inline]] inline bool spelling_fits(const LetterPattern& pattern, const Word& w,
                                                 std::size_t v, std::size_t begin) {
  if (pattern.size == 0) return true;
  const std::string_view spelling = w.spelling();
  for (std::size_t i = 0; i < pattern.size; ++i) {
    const LetterAlternative& a = pattern.alternatives[i];
    if (!a.vowel_marked) {
      if (body_fits(a, spelling)) return true;
      continue;
    }
    const std::size_t at = a.before.size();
    const std::size_t size = at + a.body.size() + a.after.size();
    if (begin == at && w.letters_end(v) == at + a.body.size() && spelling.starts_with(a.before) &&
        spelling.substr(at).starts_with(a.body) &&
        spelling.substr(at + a.body.size()).starts_with(a.after) &&
        (a.open_end || spelling.size() == size)) {
      return true;
    }
  }
  return false;
}

// Whether row `c` fits phoneme k of the word, the vowel of its stress and
// letters v, whose letters begin at `begin`, beyond what the quick look of
// ask() saw (the stress, the nearest phones and the first letter); `holds`
// tells a condition.
template <typename Holds>
[[gnu::always_inline]] inline bool fits(const Convention& c, const Word& w, std::size_t k,
                                        std::size_t v, std::size_t begin, Holds& holds) {
  if (!farther_phones_fit(c.before, w, k, -1) || !farther_phones_fit(c.after, w, k, 1) ||
      !letters_fit(c.letters, w, v, begin) || !spelling_fits(c.spelling, w, v, begin)) {
    return false;
  }
  for (unsigned left = c.where.hold | c.where.fail; left != 0; left &= left - 1) {
    const unsigned bit = left & (~left + 1);
    if (holds(bit) != ((c.where.hold & bit) != 0)) return false;
  }
  return true;
}

template <typename Choice>
bool decide(Choice& choice, Choice row) {
  if (choice != Choice::kOpen || row == Choice::kOpen) return false;
  choice = row;
  return true;
}

// The nearest phone before phoneme k as a row of `question` sees it: the
// syllable's onset (AA: none), else the phoneme before, or the edge.
std::uint64_t nearest_before(const Word& w, std::size_t k, const Phone* onset) {
  if (onset != nullptr) {
    return std::uint64_t{1} << (*onset == Phone::AA ? PhoneSet::kEdgeBit
                                                    : static_cast<std::size_t>(*onset));
  }
  return std::uint64_t{1} << (k > 0 ? static_cast<std::size_t>(w.phone(k - 1))
                                    : PhoneSet::kEdgeBit);
}

std::uint64_t nearest_after(const Word& w, std::size_t k) {
  return std::uint64_t{1} << (k + 1 < w.size() ? static_cast<std::size_t>(w.phone(k + 1))
                                               : PhoneSet::kEdgeBit);
}

// Whether the nearest phone, as a bit of PhoneSet, is one that `pattern`
// allows.
bool nearest_fits(const PhonePattern& pattern, std::uint64_t nearest) {
  return pattern.size == 0 || (pattern.sets[0].bits & nearest) != 0;
}

// What the rows of `question` decide for phoneme k; `onset` for a syllable,
// the consonant that the vowel's kana starts with (AA: none). This is what
// the rows mean: every row of the table in its order, each tried whole, and
// each thing taken from the first row that fits and decides it.
Result ask_first_fit(Question question, const Word& w, std::size_t k, const Phone* onset) {
  const std::size_t v = question == Question::kDoubling ? k - 1 : k;
  const std::uint64_t before = nearest_before(w, k, onset);
  const std::uint64_t after = nearest_after(w, k);
  const auto holds_here = [&](unsigned condition) {
    return holds(w, static_cast<Condition>(condition), k);
  };
  const std::size_t begin = w.vowel_begin(v);
  const auto stress = static_cast<unsigned>(w.stress(v));
  const std::span<const Convention> rows = conventions();
  Result result;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Convention& c = rows[i];
    if (c.question != question || !c.phone.contains(w.phone(k)) ||
        (c.stresses != 0 && ((c.stresses >> stress) & 1U) == 0) ||
        !nearest_fits(c.before, before) || !nearest_fits(c.after, after) ||
        !fits(c, w, k, v, begin, holds_here)) {
      continue;
    }
    bool decided = decide(result.column, c.result.column);
    decided = decide(result.tail, c.result.tail) || decided;
    decided = decide(result.r, c.result.r) || decided;
    decided = decide(result.next, c.result.next) || decided;
    decided = decide(result.form, c.result.form) || decided;
    if (decided) w.followed(i);
  }
  return result;
}

// The same answer, quickly. The index of the rows (loanword/internal/
// convention_index.h, made at compile time) lists, for each question,
// stress and phone, the rows that may read them in the table's order: a
// row left out of a list is one that the first-fit loop passes over for
// its question, phone or stress. The quick looks at the nearest phones and
// at the first of the vowel's letters pass over only rows whose own
// patterns would fail there, each mask being what its row allows (or, for
// a list, what any of its rows allows). The rows stop where those left
// decide nothing that is still open, and a row that fits but decides
// nothing open changes nothing in the first-fit loop either. So each thing
// is decided by the same row, and the same rows are marked followed. The
// conditions are told once for each question, and a vowel's plan is made
// once for each word, as both depend on nothing but the word and the
// phoneme.

// internal::conventions_of() for each question, stress and phone, asked
// once.
using Lists = std::array<std::array<std::array<internal::ConventionList, kPhoneCount>, 4>, 4>;

const Lists& lists() {
  static const Lists lists = [] {
    Lists made;
    for (std::size_t q = 0; q < made.size(); ++q) {
      for (std::size_t s = 0; s < made[q].size(); ++s) {
        for (int p = 0; p < kPhoneCount; ++p) {
          made[q][s][static_cast<std::size_t>(p)] = internal::conventions_of(
              static_cast<Question>(q), static_cast<Stress>(s), static_cast<Phone>(p));
        }
      }
    }
    return made;
  }();
  return lists;
}

// What the rows of `of` decide for phoneme k, v the vowel of their stress
// and letters, `before` and `after` the bits of the phones nearest it: each
// thing from the first row that fits and decides it. The rows stop where
// those left can decide nothing that is still open.
Result ask_rows(const internal::ConventionList& of, const Word& w, std::size_t k, std::size_t v,
                std::uint64_t before, std::uint64_t after) {
  Result result;
  const std::span<const Convention> rows = conventions();
  // The conditions, each told once as a row asks for it; the first of the
  // vowel's letters, as ConventionRef::first_letters has it, likewise.
  unsigned told = 0;
  unsigned holding = 0;
  const auto holds_here = [&](unsigned condition) {
    if ((told & condition) == 0) {
      told |= condition;
      if (holds(w, static_cast<Condition>(condition), k)) holding |= condition;
    }
    return (holding & condition) != 0;
  };
  std::size_t begin = 0;
  std::uint32_t first_letter = 0;
  unsigned open = 0x1f;
  for (const internal::ConventionRef ref : of.refs) {
    if ((ref.decides & open) == 0) break;
    if ((ref.before & before) == 0 || (ref.after & after) == 0) continue;
    if (first_letter == 0) {
      begin = w.vowel_begin(v);
      const char letter = begin < w.letters_end(v) ? w.spelling()[begin] : '\0';
      first_letter = std::uint32_t{1} << (letter == '\0'                   ? 26
                                          : letter >= 'a' && letter <= 'z' ? letter - 'a'
                                                                           : 27);
    }
    if ((ref.first_letters & first_letter) == 0) continue;
    const Convention& c = rows[ref.row];
    if (!fits(c, w, k, v, begin, holds_here)) continue;
    bool decided = decide(result.column, c.result.column);
    decided = decide(result.tail, c.result.tail) || decided;
    decided = decide(result.r, c.result.r) || decided;
    decided = decide(result.next, c.result.next) || decided;
    decided = decide(result.form, c.result.form) || decided;
    if (!decided) continue;
    w.followed(ref.row);
    open = (result.column == ColumnChoice::kOpen ? 1U : 0U) |
           (result.tail == TailChoice::kOpen ? 2U : 0U) | (result.r == RChoice::kOpen ? 4U : 0U) |
           (result.next == OnsetChoice::kOpen ? 8U : 0U) |
           (result.form == FormChoice::kOpen ? 16U : 0U);
  }
  return result;
}

// What the rows of `question` decide for phoneme k; `onset` for a syllable,
// the consonant that the vowel's kana starts with (AA: none).
Result ask(Question question, const Word& w, std::size_t k, const Phone* onset = nullptr) {
  if (w.by_rows()) return ask_first_fit(question, w, k, onset);
  const std::size_t v = question == Question::kDoubling ? k - 1 : k;
  const auto bit = [&w](std::size_t at) {
    return std::uint64_t{1} << (at < w.size() ? static_cast<std::size_t>(w.phone(at))
                                              : PhoneSet::kEdgeBit);
  };
  const std::uint64_t before = onset != nullptr
                                   ? std::uint64_t{1}
                                         << (*onset == Phone::AA ? PhoneSet::kEdgeBit
                                                                 : static_cast<std::size_t>(*onset))
                               : k > 0 ? bit(k - 1)
                                       : std::uint64_t{1} << PhoneSet::kEdgeBit;
  const std::uint64_t after = bit(k + 1);
  const internal::ConventionList& of =
      lists()[static_cast<std::size_t>(question)][static_cast<std::size_t>(w.stress(v))]
             [static_cast<std::size_t>(w.phone(k))];
  if ((of.before & before) == 0 || (of.after & after) == 0) return {};
  return ask_rows(of, w, k, v, before, after);
}

constexpr std::array<std::string_view, 6> kTails = {"", "", "ー", "イ", "ウ", "ア"};

std::string_view tail_kana(TailChoice tail) { return kTails[static_cast<std::size_t>(tail)]; }

// The column that a row chose for vowel k, or `otherwise`.
Column column_of(ColumnChoice choice, const Word& w, std::size_t k, Column otherwise) {
  switch (choice) {
    case ColumnChoice::kA:
      return kA;
    case ColumnChoice::kI:
      return kI;
    case ColumnChoice::kU:
      return kU;
    case ColumnChoice::kE:
      return kE;
    case ColumnChoice::kO:
      return kO;
    case ColumnChoice::kLetters: {
      const std::size_t begin = w.vowel_begin(k);
      return spelled_column(w.spelling().substr(begin, w.letters_end(k) - begin), kA);
    }
    case ColumnChoice::kSilent:
    case ColumnChoice::kOpen:
      break;
  }
  return otherwise;
}

// The plan of vowel k: the vowel rows, and the chart for what they leave.
VowelPlan make_plan(const Word& w, std::size_t k) {
  const Result r = ask(Question::kVowel, w, k);
  const VowelKana& chart = chart_of(w.phone(k));
  VowelPlan plan;
  plan.silent = r.column == ColumnChoice::kSilent;
  plan.column = plan.silent ? kA : column_of(r.column, w, k, chart.column);
  plan.tail = r.tail == TailChoice::kOpen ? chart.tail : tail_kana(r.tail);
  plan.takes_r = r.r == RChoice::kTakes;
  switch (r.next) {
    case OnsetChoice::kR:
      plan.next_onset = Phone::R;
      break;
    case OnsetChoice::kW:
      plan.next_onset = Phone::W;
      break;
    case OnsetChoice::kY:
      plan.next_onset = Phone::Y;
      break;
    case OnsetChoice::kNone:
    case OnsetChoice::kOpen:
      break;
  }
  return plan;
}

VowelPlan Word::plan(std::size_t k) const {
  if (by_rows_) return make_plan(*this, k);
  return plans_.get(k, [this, k] { return make_plan(*this, k); });
}

// Whether vowel k is short: a monophthong written with no long mark. Not
// EY where an unstressed a writes it short: "candidate" キャンディダト.
bool short_vowel(const Word& w, std::size_t k) {
  if (!w.vowel(k)) return false;
  if (has_feature(w.phone(k), Feature::kDiphthong) || w.is(k, Phone::EY)) return false;
  return plan_is_short(w, k);
}

// How consonant k, after a short vowel, is written, as the rows of
// Question::kDoubling say (kOpen where they leave it): doubled with ッ at
// the end of the word, or before a final s or z ("cats", "kids"); within
// the word mostly after a vowel of the main stress, where the spelling
// doubles it ("cutter") or a part of the word ends ("fitness"); with its
// i-kana where no vowel follows it, the x of "toxic" トキシック.
FormChoice doubling(const Word& w, std::size_t k) {
  if (k == 0 || !short_vowel(w, k - 1)) return FormChoice::kOpen;
  return ask(Question::kDoubling, w, k).form;
}

class Writer {
 public:
  Writer(const Word& w, LoanwordKanaOptions options, std::string& out)
      : w_(w), options_(options), out_(out), start_(out.size()) {}

  void run() {
    std::size_t k = 0;
    while (k < w_.size()) k = w_.vowel(k) ? syllable(k, Phone::AA) : consonant(k);
  }

 private:
  // Whether nothing of the word is written yet.
  bool at_start() const { return out_.size() == start_; }

  std::string_view onset_kana(Phone onset, Column column) const {
    if (onset == Phone::AA) return kVowels[column];
    if (onset == Phone::V && options_.vu) return kVuRow[column];
    return row_of(onset).before[column];
  }

  // Writes the syllable of vowel k with `onset` before it (AA: none);
  // returns the next phoneme to write.
  std::size_t syllable(std::size_t k, Phone onset) {
    if (pending_ != Phone::AA && onset == Phone::AA) onset = pending_;
    pending_ = Phone::AA;
    VowelPlan plan = w_.plan(k);
    if (plan.silent) {
      if (onset != Phone::AA) out_ += row_of(onset).alone;
      return k + 1;
    }
    const Result r = ask(Question::kSyllable, w_, k, &onset);
    plan.column = column_of(r.column, w_, k, plan.column);
    switch (r.form) {
      case FormChoice::kContractedA:
        out_ += row_of(onset).contracted[0];
        break;
      case FormChoice::kContractedU:
        out_ += row_of(onset).contracted[1];
        break;
      case FormChoice::kWh:
        out_ += kWhRow[plan.column];
        break;
      default:
        out_ += onset_kana(onset, plan.column);
        break;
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
    const VowelPlan plan = w_.plan(v);
    const Result r = ask(Question::kGlide, w_, v);
    const std::string_view tail = plan.silent                   ? ""
                                  : r.tail == TailChoice::kOpen ? plan.tail
                                                                : tail_kana(r.tail);
    if (g == Phone::Y) {
      if (r.form == FormChoice::kIKana) {
        out_ += row_of(c).before[kI];
        if (w_.is(v, Phone::ER)) {
          out_ += "ア";
          return v + 1;
        }
        out_ += kVowels[spelled_column(w_.letters(v).substr(1), kA)];
        out_ += plan.tail;
        pending_ = plan.next_onset;
        return plan.takes_r ? v + 2 : v + 1;
      }
      const Column col = column_of(r.column, w_, v, plan.column);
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
      out_ += tail;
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
    const bool o = r.form == FormChoice::kO;
    if ((plan.column == kA || o) && !plan.silent) {
      out_ += o ? "オ" : "ワ";  // "squash" スクワッシュ, "squat"
      out_ += plan.tail;
      pending_ = plan.next_onset;
      return plan.takes_r ? v + 2 : v + 1;
    }
    return syllable(v, Phone::AA);
  }

  std::size_t consonant(std::size_t k) {
    const Phone c = w_.phone(k);
    // A w that no letter writes, after a u, is no kana of its own: "usual"
    // ユージュアル, "actual" アクチュアル.
    if (c == Phone::W && k > 0 && w_.vowel(k - 1) && w_.vowel(k + 1) && w_.letters(k).empty() &&
        w_.letters(k - 1).ends_with('u')) {
      pending_ = Phone::AA;
      return syllable(k + 1, Phone::AA);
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
    const FormChoice form = doubling(w_, k);
    if (form == FormChoice::kDoubled) out_ += "ッ";
    if (w_.vowel(k + 1)) {
      if (c == Phone::NG) {
        if (!at_start()) out_ += "ン";  // "singer" シンガー
        return syllable(k + 1, Phone::G);
      }
      return syllable(k + 1, c);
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
    out_ += form == FormChoice::kEchoI ? row_of(c).before[kI] : row_of(c).alone;
    return k + 1;
  }

  const Word& w_;
  LoanwordKanaOptions options_;
  std::string& out_;
  std::size_t start_;
  Phone pending_ = Phone::AA;
};

void write_katakana(std::string_view spelling, const AlignedPronunciation& pronunciation,
                    LoanwordKanaOptions options, std::string& out, ConventionSet* followed,
                    bool by_rows) {
  const Word word(spelling, pronunciation, followed, by_rows);
  Writer(word, options, out).run();
}

}  // namespace

std::string pronunciation_to_katakana(std::string_view spelling,
                                      const AlignedPronunciation& pronunciation,
                                      LoanwordKanaOptions options, ConventionSet* followed) {
  std::string katakana;
  append_katakana(spelling, pronunciation, options, katakana, followed);
  return katakana;
}

void append_katakana(std::string_view spelling, const AlignedPronunciation& pronunciation,
                     LoanwordKanaOptions options, std::string& out, ConventionSet* followed) {
  write_katakana(spelling, pronunciation, options, out, followed, false);
}

void append_katakana_by_rows(std::string_view spelling, const AlignedPronunciation& pronunciation,
                             LoanwordKanaOptions options, std::string& out,
                             ConventionSet* followed) {
  write_katakana(spelling, pronunciation, options, out, followed, true);
}

}  // namespace romify::loanword
