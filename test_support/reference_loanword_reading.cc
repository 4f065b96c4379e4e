#include "test_support/reference_loanword_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kana/letter_names.h"
#include "lexicon/abbreviations.h"
#include "lexicon/loanword_table.h"
#include "lexicon/name_phrases.h"
#include "lexicon/phrase_table.h"
#include "lexicon/pronouncing_dictionary.h"
#include "lexicon/unidic_table.h"
#include "loanword/compound_words.h"
#include "loanword/kana_endings.h"
#include "loanword/loanword_kana.h"
#include "loanword/pronunciation_model.h"
#include "loanword/rule_pronunciation.h"
#include "loanword/spelling_alignment.h"
#include "numbers/numbers.h"
#include "text/tokens.h"
#include "text/verbatim.h"

namespace romify::test_support {
namespace {

using lexicon::Feature;
using lexicon::has_feature;
using lexicon::is_vowel;
using lexicon::Phone;
using lexicon::Phoneme;
using lexicon::Pronunciation;
using lexicon::Stress;
using loanword::Source;

bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return upper(c) || lower(c); }

std::string small_letters(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (upper(c)) c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The katakana of a pronunciation of the word `spelling` (in small letters).
std::string katakana_of(std::string_view spelling, const Pronunciation& p, bool vu) {
  const loanword::AlignedPronunciation aligned = loanword::align_spelling(spelling, p);
  std::string out;
  loanword::append_katakana_by_rows(spelling, aligned, {.vu = vu}, out);
  return out;
}

// The letters as ARPAbet names them, A to Z.
constexpr std::array<std::string_view, 26> kLetterSounds = {
    "EY",
    "B IY",
    "S IY",
    "D IY",
    "IY",
    "EH F",
    "JH IY",
    "EY CH",
    "AY",
    "JH EY",
    "K EY",
    "EH L",
    "EH M",
    "EH N",
    "OW",
    "P IY",
    "K Y UW",
    "AA R",
    "EH S",
    "T IY",
    "Y UW",
    "V IY",
    "D AH B AH L Y UW",
    "EH K S",
    "W AY",
    "Z IY",
};

// Whether `p` says the word's letters by their names, and nothing else.
bool says_letters(std::string_view word, const Pronunciation& p) {
  std::string letters;
  for (const char c : small_letters(word)) {
    letters += ' ';
    letters += kLetterSounds[static_cast<std::size_t>(c - 'a')];
  }
  std::string said;
  for (const Phoneme& ph : p) {
    said += ' ';
    said += lexicon::phone_name(ph.phone);
  }
  return said == letters;
}

// The acronym step: 2 to 5 letters, read by their names where the word is in
// capitals and has no vowel letter, or the dictionary lacks it, spells it
// out, says more vowels than it has letters (FYI), or it is one of the
// capitals that are spelled (LED); a word in any case with no vowel letter
// that the dictionary lacks or spells out.
bool acronym(std::string_view word, const Pronunciation* said) {
  if (word.size() < 2 || word.size() > 5) return false;
  if (!std::all_of(word.begin(), word.end(), [](char c) { return upper(c) || lower(c); })) {
    return false;
  }
  const bool capitals = std::all_of(word.begin(), word.end(), upper);
  const bool vowel_letter = small_letters(word).find_first_of("aeiouy") != std::string::npos;
  const bool spelled = said == nullptr || says_letters(word, *said);
  if (!vowel_letter) return capitals || spelled;
  if (!capitals) return false;
  if (spelled || kana::spelled_in_capitals(word)) return true;
  std::size_t vowels = 0;
  for (const Phoneme& ph : *said) vowels += is_vowel(ph.phone) ? 1 : 0;
  return vowels > word.size();
}

// The base-form endings: what the word ends in, what the base ends in
// instead, what the ending says, and whether the base doubled its last
// letter before it.
enum class Said : std::uint8_t { kS, kEd, kIng, kEr, kEst, kLy };
struct Ending {
  std::string_view ends;
  std::string_view base_ends;
  Said said;
  bool doubled = false;
};
constexpr Ending kEndings[] = {
    {"'s", "", Said::kS},        {"s'", "", Said::kS},          {"ies", "y", Said::kS},
    {"es", "", Said::kS},        {"s", "", Said::kS},           {"ied", "y", Said::kEd},
    {"ed", "", Said::kEd},       {"ed", "e", Said::kEd},        {"ed", "", Said::kEd, true},
    {"ing", "", Said::kIng},     {"ing", "e", Said::kIng},      {"ing", "", Said::kIng, true},
    {"ier", "y", Said::kEr},     {"er", "", Said::kEr},         {"er", "e", Said::kEr},
    {"er", "", Said::kEr, true}, {"iest", "y", Said::kEst},     {"est", "", Said::kEst},
    {"est", "e", Said::kEst},    {"est", "", Said::kEst, true}, {"ily", "y", Said::kLy},
    {"ly", "le", Said::kLy},     {"ly", "", Said::kLy},
};

bool hissing_letter(Phone last) { return has_feature(last, Feature::kSibilant); }

void say_ending(Said said, Pronunciation& p) {
  const Phone last = p.back().phone;
  const bool voiceless = lexicon::is_voiceless(last);
  switch (said) {
    case Said::kS:
      if (hissing_letter(last)) p.push_back({Phone::IH, Stress::kNone});
      p.push_back({hissing_letter(last) || !voiceless ? Phone::Z : Phone::S, Stress::kUnknown});
      break;
    case Said::kEd:
      if (last == Phone::T || last == Phone::D) p.push_back({Phone::IH, Stress::kNone});
      p.push_back({last == Phone::T || last == Phone::D || !voiceless ? Phone::D : Phone::T,
                   Stress::kUnknown});
      break;
    case Said::kIng:
      p.push_back({Phone::IH, Stress::kNone});
      p.push_back({Phone::NG, Stress::kUnknown});
      break;
    case Said::kEr:
      p.push_back({Phone::ER, Stress::kNone});
      break;
    case Said::kEst:
      p.push_back({Phone::AH, Stress::kNone});
      p.push_back({Phone::S, Stress::kUnknown});
      p.push_back({Phone::T, Stress::kUnknown});
      break;
    case Said::kLy:
      if (last != Phone::L) p.push_back({Phone::L, Stress::kUnknown});
      p.push_back({Phone::IY, Stress::kNone});
      break;
  }
}

// The base form that ending `e` leaves of the word `small`, or false.
bool base_form(std::string_view small, const Ending& e, std::string& base) {
  if (small.size() < e.ends.size() + 2 || !small.ends_with(e.ends)) return false;
  base = small.substr(0, small.size() - e.ends.size());
  if (e.doubled) {
    if (base.size() < 3 || base[base.size() - 1] != base[base.size() - 2]) return false;
    base.pop_back();
  }
  base += e.base_ends;
  return e.ends != "es" || base.ends_with('s') || base.ends_with('x') || base.ends_with('z') ||
         base.ends_with("sh") || base.ends_with("ch");
}

// The word's base form in the dictionary with its ending said, or false.
bool through_base(std::string_view small, Pronunciation& p) {
  const ReferenceDictionary& dictionary = ReferenceDictionary::instance();
  std::string base;
  for (const Ending& e : kEndings) {
    if (!base_form(small, e, base)) continue;
    const Pronunciation* found = dictionary.find(base);
    if (found == nullptr || found->empty()) continue;
    p = *found;
    if (e.base_ends == "le" && p.size() >= 2 && p[p.size() - 1].phone == Phone::L &&
        p[p.size() - 2].phone == Phone::AH) {
      p.erase(p.end() - 2);
    }
    say_ending(e.said, p);
    return true;
  }
  return false;
}

// The loanword table's row for a word: a row spelled with a first capital
// matches only a word that starts with one, and comes first; a row in small
// letters matches the word in any case.
const lexicon::Loanword* loanword_row(std::string_view word) {
  const std::string small = small_letters(word);
  if (!word.empty() && upper(word[0])) {
    for (const lexicon::Loanword& entry : lexicon::loanword_table()) {
      if (upper(entry.spelling[0]) && small_letters(entry.spelling) == small) return &entry;
    }
  }
  for (const lexicon::Loanword& entry : lexicon::loanword_table()) {
    if (!upper(entry.spelling[0]) && entry.spelling == small) return &entry;
  }
  return nullptr;
}

// The katakana of a word made from the established katakana (the loanword
// table's, else UniDic's) of a base form of 3 letters or more and its
// ending, into `out`: -s, -ed, -ing for any word, -er, -est, -ly for one
// the dictionary lacks. A capital that starts the word starts the base.
bool through_established_base(std::string_view small, bool in_dictionary, bool capital,
                              std::string& out) {
  std::string base;
  for (const Ending& e : kEndings) {
    const bool inflection = e.said == Said::kS || e.said == Said::kEd || e.said == Said::kIng;
    if (!inflection && in_dictionary) continue;
    if (!base_form(small, e, base) || base.size() < 3) continue;
    if (capital) base[0] = static_cast<char>(base[0] - 'a' + 'A');
    std::string_view kana;
    if (const lexicon::Loanword* row = loanword_row(base)) {
      kana = row->katakana;
    } else if (const lexicon::UnidicEntry* entry = ReferenceUnidic::instance().find(base)) {
      kana = entry->katakana;
    }
    if (kana.empty()) continue;
    constexpr loanword::KanaEnding kKana[] = {
        loanword::KanaEnding::kS,  loanword::KanaEnding::kEd,  loanword::KanaEnding::kIng,
        loanword::KanaEnding::kEr, loanword::KanaEnding::kEst, loanword::KanaEnding::kLy,
    };
    const loanword::KanaEnding ending =
        e.ends == "ies" ? loanword::KanaEnding::kIes : kKana[static_cast<std::size_t>(e.said)];
    loanword::append_with_ending(
        kana, ending,
        {.doubled = e.doubled, .ends_in_r = base.ends_with('r') || base.ends_with("re")}, out);
    return true;
  }
  return false;
}

bool title_case(std::string_view word) {
  if (word.empty() || !upper(word[0])) return false;
  return std::all_of(word.begin() + 1, word.end(), lower);
}

// Whether a name's split before phoneme `at` leaves both parts stressed:
// the first on any vowel, the second on its first vowel.
bool both_stressed(const Pronunciation& p, std::size_t at) {
  bool first = false;
  for (std::size_t i = 0; i < at; ++i) {
    if (is_vowel(p[i].phone) && p[i].stress != Stress::kNone) first = true;
  }
  if (!first) return false;
  for (std::size_t i = at; i < p.size(); ++i) {
    if (is_vowel(p[i].phone)) return p[i].stress != Stress::kNone;
  }
  return false;
}

const loanword::PronunciationLookup& dictionary_lookup() {
  static const loanword::PronunciationLookup lookup = [](std::string_view word,
                                                         Pronunciation* out) {
    const Pronunciation* found = ReferenceDictionary::instance().find(word);
    if (found == nullptr) return false;
    if (out != nullptr) *out = *found;
    return true;
  };
  return lookup;
}

// How a word is read besides `vu`: whether the capitals that are words are
// spelled, and whether UniDic is looked in.
struct Flags {
  bool capitals = false;
  bool unidic = true;
};

ReferenceWord read_single(std::string_view word, bool vu, Flags flags);

// Two parts read on their own and written together; an ム that ends the
// first is ン before a second that starts with a lip consonant's letter.
ReferenceWord two_parts(std::string_view word, std::size_t at, bool vu, Flags flags) {
  ReferenceWord first = read_single(word.substr(0, at), vu, flags);
  const std::string_view mu = "ム";
  const char next = small_letters(word.substr(at, 1))[0];
  if (first.katakana.ends_with(mu) &&
      std::string_view("bfmpv").find(next) != std::string_view::npos) {
    first.katakana.replace(first.katakana.size() - mu.size(), mu.size(), "ン");
  }
  first.katakana += read_single(word.substr(at), vu, flags).katakana;
  first.source = Source::kCompound;
  return first;
}

// Whether the word is "the" and the parts after it start with a vowel
// letter but u: "the" is then ジ ("state-of-the-art").
bool the_before_vowel(std::string_view part, std::string_view rest) {
  return small_letters(part) == "the" && !rest.empty() &&
         std::string_view("aeioAEIO").find(rest[0]) != std::string_view::npos;
}

// A hyphenated word read part by part, named by its parts' source where
// they share one, else rules.
ReferenceWord by_parts(std::string_view word, bool vu, Flags flags) {
  ReferenceWord out;
  std::size_t start = 0;
  for (bool first = true; start <= word.size(); first = false) {
    const std::size_t end = std::min(word.find('-', start), word.size());
    const std::string_view part = word.substr(start, end - start);
    const std::string_view rest = end < word.size() ? word.substr(end + 1) : std::string_view();
    const ReferenceWord read = the_before_vowel(part, rest)
                                   ? ReferenceWord{"ジ", Source::kDictionary}
                                   : read_single(part, vu, flags);
    out.katakana += read.katakana;
    out.source = first || read.source == out.source ? read.source : Source::kRules;
    start = end + 1;
  }
  return out;
}

ReferenceWord read_single(std::string_view word, bool vu, Flags flags) {
  const std::string small = small_letters(word);
  if (const lexicon::Loanword* entry = loanword_row(word)) {
    return {std::string(entry->katakana), Source::kLoanwordTable};
  }
  // UniDic, not for a word with a v read as ヴ (UniDic writes the ba row),
  // nor for capitals of 2 to 5 letters, which the acronym steps read.
  const bool capitals_word = !word.empty() && std::all_of(word.begin(), word.end(), upper);
  if (flags.unidic && !(vu && word.find_first_of("vV") != std::string_view::npos) &&
      !(capitals_word && word.size() <= 5)) {
    if (const lexicon::UnidicEntry* entry = ReferenceUnidic::instance().find(word)) {
      return {std::string(entry->katakana), Source::kUnidic};
    }
    if (std::all_of(word.begin(), word.end(), [](char c) { return letter(c) || c == '\''; })) {
      const Pronunciation* said = ReferenceDictionary::instance().find(word);
      std::string kana;
      if (through_established_base(small, said != nullptr && !said->empty(), upper(word[0]),
                                   kana)) {
        return {kana, Source::kBaseForm};
      }
    }
  }
  const auto by_letters = [&] {
    ReferenceWord out{.katakana = {}, .source = Source::kAcronym};
    for (const char c : word) out.katakana += kana::letter_name(c);
    return out;
  };
  if (word.size() == 1 && upper(word[0]) && word != "A" && word != "I") return by_letters();
  const Pronunciation* found = ReferenceDictionary::instance().find(word);
  if (found != nullptr && found->empty()) found = nullptr;
  if (flags.capitals && std::all_of(word.begin(), word.end(), upper) &&
      kana::spelled_in_mixed_case(word)) {
    return by_letters();
  }
  if (acronym(word, found)) return by_letters();
  if (found == nullptr) {
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
      if (upper(word[i]) && lower(word[i - 1])) return two_parts(word, i, vu, flags);
    }
  }
  if (found != nullptr && (title_case(word) || std::all_of(word.begin(), word.end(), lower))) {
    Pronunciation left;
    Pronunciation right;
    const std::size_t at = loanword::compound_split(small, found, left, right, dictionary_lookup());
    if (at != 0 && (!title_case(word) || both_stressed(*found, left.size()))) {
      return two_parts(word, at, vu, flags);
    }
  }
  if (std::count(word.begin(), word.end(), '-') >= 2) return by_parts(word, vu, flags);
  if (found != nullptr) return {katakana_of(small, *found, vu), Source::kDictionary};
  if (word.find('-') != std::string_view::npos) return by_parts(word, vu, flags);
  Pronunciation p;
  if (through_base(small, p)) return {katakana_of(small, p, vu), Source::kBaseForm};
  Pronunciation unused;
  const std::size_t at =
      loanword::compound_split(small, nullptr, unused, unused, dictionary_lookup());
  if (at != 0) return two_parts(word, at, vu, flags);
  loanword::AlignedPronunciation model;
  if (loanword::model_pronunciation(small, model)) {
    Pronunciation phonemes;
    for (const loanword::AlignedPhoneme& a : model) phonemes.push_back(a.phoneme);
    return {katakana_of(small, phonemes, vu), Source::kModel};
  }
  ReferenceWord out;
  loanword::append_katakana_by_rows(small, loanword::rule_pronunciation(word), {.vu = vu},
                                    out.katakana);
  return out;
}

using text::TokenKind;

// The names of programming languages written with marks, as Japanese reads
// them.
constexpr std::pair<std::string_view, std::string_view> kCodeNames[] = {
    {"C++", "シープラスプラス"},
    {"C#", "シーシャープ"},
    {"F#", "エフシャープ"},
    {".NET", "ドットネット"},
};

// The Japanese marks of lone ASCII marks.
constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
    {"(", "（"}, {")", "）"}, {"[", "［"}, {"]", "］"}, {",", "、"},
    {".", "。"}, {"!", "！"}, {"?", "？"}, {":", "："}, {";", "；"},
};

// A line read token by token, with what the reading keeps from one token to
// the next: the quotations and code's brackets open, and whether the line's
// capitals that are words are spelled.
class LineReader {
 public:
  LineReader(std::string_view line, bool vu)
      : line_(line), vu_(vu), tokens_(text::tokenize(line)), list_(tokens_.tokens) {}

  std::vector<ReferenceToken> read() {
    std::vector<ReferenceToken> out;
    for (std::size_t i = 0; i < list_.size(); ++i) {
      if (i == 0 || ends_line(i - 1)) start_line(i);
      ReferenceToken token{.begin = list_[i].begin,
                           .end = list_[i].end,
                           .kind = list_[i].kind,
                           .katakana = {},
                           .source = Source::kText};
      std::size_t end = phrase(i, token);
      if (end == 0) end = abbreviation(i, token);
      if (end == 0) end = code_name(i, token);
      if (end == 0) end = kept(i, token);
      if (end == 0) end = version(i, token);
      if (end == 0) end = code(i, token);
      if (end != 0) {
        token.end = end;
        while (i + 1 < list_.size() && list_[i + 1].begin < end) ++i;
      } else {
        one_token(i, token);
      }
      out.push_back(std::move(token));
    }
    return out;
  }

 private:
  std::string_view text(std::size_t k) const { return tokens_.text_of(list_[k]); }
  TokenKind kind(std::size_t k) const {
    return k < list_.size() ? list_[k].kind : TokenKind::kSpace;
  }
  bool readable(std::size_t k) const {
    return kind(k) == TokenKind::kWord || kind(k) == TokenKind::kNumber;
  }
  bool ends_line(std::size_t k) const {
    return kind(k) == TokenKind::kSpace &&
           line_.substr(list_[k].begin, list_[k].end - list_[k].begin).find('\n') !=
               std::string_view::npos;
  }

  // A line's capitals that are words are spelled unless the line has no
  // small letter and two words or more.
  void start_line(std::size_t i) {
    bool small = false;
    int words = 0;
    for (std::size_t k = i; k < list_.size() && !(k > i && ends_line(k)); ++k) {
      if (kind(k) != TokenKind::kWord) continue;
      ++words;
      const std::string_view word = text(k);
      small = small || std::any_of(word.begin(), word.end(), lower);
    }
    capitals_ = small || words < 2;
    brackets_ = 0;
    quotes_ = 0;
    single_open_ = false;
  }

  // The longest phrase of 2 to 4 words one space apart, the phrase table's
  // before the names'.
  std::size_t phrase(std::size_t i, ReferenceToken& token) const {
    if (kind(i) != TokenKind::kWord) return 0;
    std::vector<std::size_t> words = {i};
    for (std::size_t k = i; words.size() < 4 && k + 2 < list_.size(); k += 2) {
      if (kind(k + 1) != TokenKind::kSpace ||
          line_.substr(list_[k + 1].begin, list_[k + 1].end - list_[k + 1].begin) != " " ||
          kind(k + 2) != TokenKind::kWord) {
        break;
      }
      words.push_back(k + 2);
    }
    for (std::size_t n = words.size(); n >= 2; --n) {
      std::string key;
      bool capitalised = true;
      for (std::size_t w = 0; w < n; ++w) {
        if (w > 0) key += ' ';
        key += small_letters(text(words[w]));
        capitalised = capitalised && upper(text(words[w])[0]);
      }
      std::string_view katakana;
      for (const lexicon::Phrase& p : lexicon::phrases()) {
        if (katakana.empty() && p.words == key && (!p.capitalised || capitalised)) {
          katakana = p.katakana;
        }
      }
      for (const lexicon::Loanword& name : lexicon::name_phrases()) {
        if (katakana.empty() && name.spelling == key) katakana = name.katakana;
      }
      if (katakana.empty()) continue;
      token.kind = TokenKind::kWord;
      token.katakana = katakana;
      token.source = Source::kPhrase;
      return list_[words[n - 1]].end;
    }
    return 0;
  }

  // An abbreviation with full stops, from its table.
  std::size_t abbreviation(std::size_t i, ReferenceToken& token) const {
    const text::Token& t = list_[i];
    if (kind(i) != TokenKind::kWord || i + 1 == list_.size() || t.end >= line_.size() ||
        line_[t.end] != '.') {
      return 0;
    }
    const lexicon::Abbreviation* found = lexicon::find_abbreviation(line_.substr(t.begin));
    if (found == nullptr) return 0;
    token.katakana = found->katakana;
    token.source = Source::kLoanwordTable;
    return t.begin + found->spelling.size();
  }

  // A programming language's name, not within a word.
  std::size_t code_name(std::size_t i, ReferenceToken& token) const {
    const text::Token& t = list_[i];
    if ((kind(i) != TokenKind::kWord && kind(i) != TokenKind::kPunctuation) ||
        t.end - t.begin != 1 ||
        (t.begin > 0 && (letter(line_[t.begin - 1]) || digit(line_[t.begin - 1])))) {
      return 0;
    }
    for (const auto& [name, katakana] : kCodeNames) {
      if (!line_.substr(t.begin).starts_with(name)) continue;
      const std::size_t end = t.begin + name.size();
      if (end < line_.size() && (letter(line_[end]) || line_[end] == '+' || line_[end] == '#')) {
        continue;
      }
      token.kind = TokenKind::kWord;
      token.katakana = katakana;
      token.source = Source::kLoanwordTable;
      return end;
    }
    return 0;
  }

  // A URL, address or path, kept as it stands.
  std::size_t kept(std::size_t i, ReferenceToken& token) const {
    if (kind(i) != TokenKind::kWord && kind(i) != TokenKind::kPunctuation) return 0;
    const std::size_t end = text::verbatim_end(line_, list_[i].begin);
    if (end <= list_[i].end) return 0;
    token.kind = TokenKind::kOther;
    token.katakana = line_.substr(list_[i].begin, end - list_[i].begin);
    return end;
  }

  // The full stops of a number of digits and full stops, or -1.
  int dots(std::size_t k) const {
    if (kind(k) != TokenKind::kNumber) return -1;
    int n = 0;
    for (const char c : text(k)) {
      if (c == '.') {
        ++n;
      } else if (!digit(c)) {
        return -1;
      }
    }
    return n;
  }

  // A version: numbers after a v, or with two full stops or more; its
  // numbers read as numbers and its full stops as ドット.
  std::size_t version(std::size_t i, ReferenceToken& token) {
    std::size_t k = i;
    const bool v =
        kind(i) == TokenKind::kWord && (text(i) == "v" || text(i) == "V") && dots(i + 1) >= 0;
    if (v) ++k;
    int total = dots(k);
    if (total < 0) return 0;
    ++k;
    while (k + 1 < list_.size() && text(k) == "." && dots(k + 1) >= 0) {
      total += 1 + dots(k + 1);
      k += 2;
    }
    if (!v && total < 2) return 0;
    for (std::size_t m = i; m < k; ++m) {
      const std::string_view t = text(m);
      if (kind(m) == TokenKind::kWord) {
        token.katakana += kana::letter_name(t[0]);
        continue;
      }
      // The digits between full stops, each group as a number.
      std::size_t start = 0;
      for (std::size_t at = 0; at <= t.size(); ++at) {
        if (at < t.size() && t[at] != '.') continue;
        if (at > start) token.katakana += reference_read_number(t.substr(start, at - start), vu_);
        if (at < t.size()) token.katakana += "ドット";
        start = at + 1;
      }
    }
    token.kind = TokenKind::kNumber;
    token.source = Source::kNumber;
    return list_[k - 1].end;
  }

  // A code of letters and digits that changes between them twice or more,
  // with no more than three letters in a row but a to f: spelled.
  std::size_t code(std::size_t i, ReferenceToken& token) {
    if (!readable(i) || (i > 0 && (readable(i - 1) || text(i - 1) == "-"))) return 0;
    const auto number = [&](std::size_t k) { return kind(k) == TokenKind::kNumber; };
    if (kind(i) == TokenKind::kWord && !number(i + 1) &&
        !(i + 1 < list_.size() && text(i + 1) == "-" && number(i + 2))) {
      return 0;
    }
    std::string chars;  // the run's letters and digits
    std::size_t k = i;
    for (; k < list_.size(); ++k) {
      if (kind(k) == TokenKind::kPunctuation && text(k) == "-" && !chars.empty() &&
          readable(k + 1)) {
        continue;
      }
      if (!readable(k)) break;
      chars += text(k);
    }
    int changes = 0;
    for (std::size_t c = 0; c < chars.size(); ++c) {
      if (!letter(chars[c]) && !digit(chars[c])) return 0;
      if (c > 0 && digit(chars[c]) != digit(chars[c - 1])) ++changes;
    }
    // Each run of letters: three at most, or all a to f.
    for (std::size_t c = 0; c < chars.size();) {
      std::size_t e = c;
      bool hex = true;
      while (e < chars.size() && letter(chars[e])) {
        hex = hex && std::string_view("abcdefABCDEF").find(chars[e]) != std::string_view::npos;
        ++e;
      }
      if (e - c > 3 && !hex) return 0;
      c = e == c ? c + 1 : e;
    }
    if (changes < 2) return 0;
    for (const char c : chars) {
      token.katakana +=
          digit(c) ? reference_read_number(std::string(1, c), vu_) : kana::letter_name(c);
    }
    token.kind = TokenKind::kWord;
    token.source = Source::kAcronym;
    return list_[k - 1].end;
  }

  void one_token(std::size_t i, ReferenceToken& token) {
    const std::string_view t = text(i);
    switch (kind(i)) {
      case TokenKind::kWord: {
        const ReferenceWord word = reference_read_word(t, vu_, capitals_);
        token.katakana = word.katakana;
        token.source = word.source;
        break;
      }
      case TokenKind::kNumber:
        token.katakana = reference_read_number(t, vu_);
        if (!numbers::number_words(t).empty()) token.source = Source::kNumber;
        break;
      case TokenKind::kPunctuation:
        token.katakana = mark(i);
        break;
      case TokenKind::kOther:
        token.katakana = t;
        japanese_quotes(t);
        break;
      case TokenKind::kSpace:
        break;
    }
  }

  // 「 and 」 in Japanese text open and close quotations too.
  void japanese_quotes(std::string_view t) {
    const std::string_view open = "「";
    const std::string_view close = "」";
    for (std::size_t at = 0; at < t.size(); ++at) {
      if (t.substr(at).starts_with(open)) ++quotes_;
      if (t.substr(at).starts_with(close) && quotes_ > 0) --quotes_;
    }
  }

  // The reading of punctuation token `i`: nothing for the colon of a time,
  // the apostrophe of a plural's possessive, and a hyphen or underscore
  // between two words, or a word and a number; トゥー for an en dash between
  // numbers,
  // and for a hyphen between numbers that make a range, else ハイフン;
  // quotes as 「」, and 『』 within a quotation; a code's brackets (after a
  // word or number, and the one that closes it) as they stand; the
  // Japanese mark of a lone , . ! ? : ; ( ) [ ]; else the text itself.
  std::string mark(std::size_t i) {
    const text::Token& t = list_[i];
    const std::string_view m = text(i);
    const auto size = [&](std::size_t k) { return list_[k].end - list_[k].begin; };
    const bool between_numbers =
        i > 0 && kind(i - 1) == TokenKind::kNumber && kind(i + 1) == TokenKind::kNumber;
    if (between_numbers && m == ":" && size(i + 1) == 2 && size(i - 1) <= 2) return "";
    if (between_numbers && line_.substr(t.begin, t.end - t.begin) == "\u2013") return "トゥー";
    if (between_numbers && m == "-") return range(i - 1, i + 1) ? "トゥー" : "ハイフン";
    if (m == "'") {
      std::string quote = single_quote(i);
      if (!quote.empty()) return quote;
    }
    if (m == "'" && i > 0 && kind(i - 1) == TokenKind::kWord &&
        (line_[t.begin - 1] == 's' || line_[t.begin - 1] == 'S') &&
        kind(i + 1) != TokenKind::kWord) {
      return "";
    }
    if ((m == "-" || m == "_") && i > 0 && readable(i - 1) && readable(i + 1)) return "";
    if ((m == "(" || m == "[") && i > 0 && readable(i - 1)) {
      ++brackets_;
      return std::string(m);
    }
    if ((m == ")" || m == "]") && brackets_ > 0) {
      --brackets_;
      return std::string(m);
    }
    if (m == "\"") return double_quote(i);
    for (const auto& [ascii, japanese] : kMarks) {
      if (m == ascii) return std::string(japanese);
    }
    return std::string(m);
  }

  // Whether two numbers with a hyphen between them are a range: whole
  // numbers, as many digits in the second as in the first, and the second
  // not smaller ("10-20", but the code "8859-1").
  bool range(std::size_t from, std::size_t to) const {
    const std::string_view a = line_.substr(list_[from].begin, list_[from].end - list_[from].begin);
    const std::string_view b = line_.substr(list_[to].begin, list_[to].end - list_[to].begin);
    const auto whole = [](std::string_view n) {
      return !n.empty() && std::all_of(n.begin(), n.end(), digit);
    };
    return whole(a) && whole(b) && a.size() == b.size() && b >= a;
  }

  // A quote opens a quotation at the start, after white space, and after an
  // opening bracket or quotation mark.
  bool opens(std::size_t i) const {
    if (i == 0 || kind(i - 1) == TokenKind::kSpace) return true;
    const std::string_view m =
        line_.substr(list_[i - 1].begin, list_[i - 1].end - list_[i - 1].begin);
    for (const std::string_view opening : {"(", "[", "{", "（", "「", "『"}) {
      if (m == opening) return true;
    }
    return false;
  }

  std::string double_quote(std::size_t i) {
    if (opens(i)) {
      opened_at_ = i;
      return quotes_++ == 0 ? "「" : "『";
    }
    if (quotes_ == 0) return "」";
    return --quotes_ == 0 ? "」" : "』";
  }

  // A single quote within a quotation: 『 before a word where it opens (or
  // just after the double quote that opened it), 』 where it closes one.
  std::string single_quote(std::size_t i) {
    if (quotes_ == 0) return "";
    const bool before_word = kind(i + 1) == TokenKind::kWord;
    if (!single_open_ && before_word && (opens(i) || (i > 0 && opened_at_ == i - 1))) {
      single_open_ = true;
      return "『";
    }
    if (single_open_ && i > 0 && !before_word) {
      single_open_ = false;
      return "』";
    }
    return "";
  }

  std::string_view line_;
  bool vu_;
  text::Tokens tokens_;
  const std::vector<text::Token>& list_;
  bool capitals_ = true;
  int brackets_ = 0;
  int quotes_ = 0;
  bool single_open_ = false;
  std::size_t opened_at_ = 0;
};

}  // namespace

std::vector<ReferenceToken> reference_loanword_tokens(std::string_view line, bool vu) {
  return LineReader(line, vu).read();
}

std::string reference_loanword_katakana(std::string_view line, bool vu) {
  std::string out;
  bool wrote = false;
  bool space_before = false;
  bool after_mark = false;
  for (const ReferenceToken& token : reference_loanword_tokens(line, vu)) {
    if (token.kind == TokenKind::kSpace) {
      space_before = wrote;
      continue;
    }
    if (token.katakana.empty()) continue;
    const bool mark = token.kind == TokenKind::kPunctuation &&
                      static_cast<unsigned char>(token.katakana[0]) >= 0x80;
    if (space_before && !mark && !after_mark) out += ' ';
    space_before = false;
    out += token.katakana;
    wrote = true;
    after_mark = mark;
  }
  return out;
}

ReferenceDictionary::ReferenceDictionary() {
  lexicon::for_each_dictionary_entry(
      [this](std::string_view word, const lexicon::DictionaryEntry& entry) {
        Pronunciation p;
        lexicon::read_entry_pronunciation(entry, p);
        entries_.emplace_back(small_letters(word), std::move(p));
      });
  std::sort(entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

const Pronunciation* ReferenceDictionary::find(std::string_view word) const {
  const std::string small = small_letters(word);
  const auto at =
      std::lower_bound(entries_.begin(), entries_.end(), small,
                       [](const auto& entry, const std::string& w) { return entry.first < w; });
  return at != entries_.end() && at->first == small ? &at->second : nullptr;
}

ReferenceUnidic::ReferenceUnidic() {
  for (std::size_t i = 0; i < lexicon::unidic_entry_count(); ++i) {
    const lexicon::UnidicEntry entry = lexicon::unidic_entry(i);
    entries_.emplace_back(small_letters(entry.spelling), entry);
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

const lexicon::UnidicEntry* ReferenceUnidic::find(std::string_view word) const {
  if (word.empty()) return nullptr;
  const std::string small = small_letters(word);
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), small,
                       [](const auto& entry, const std::string& w) { return entry.first < w; });
  const lexicon::UnidicEntry* found = nullptr;
  for (; at != entries_.end() && at->first == small; ++at) {
    const bool name = upper(at->second.spelling[0]);
    if (name && upper(word[0])) return &at->second;
    if (!name && found == nullptr) found = &at->second;
  }
  return found;
}

const ReferenceUnidic& ReferenceUnidic::instance() {
  static const ReferenceUnidic unidic;
  return unidic;
}

const ReferenceDictionary& ReferenceDictionary::instance() {
  static const ReferenceDictionary dictionary;
  return dictionary;
}

ReferenceWord reference_read_word(std::string_view word, bool vu, bool capitals_as_acronyms) {
  return read_single(word, vu, {.capitals = capitals_as_acronyms, .unidic = true});
}

std::string reference_read_number(std::string_view number, bool vu) {
  const std::string words = numbers::number_words(number);
  if (words.empty()) return std::string(number);
  std::string out;
  std::size_t start = 0;
  while (start < words.size()) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    out += read_single(std::string_view(words).substr(start, end - start), vu,
                       {.capitals = false, .unidic = false})
               .katakana;
    start = end + 1;
  }
  return out;
}

}  // namespace romify::test_support
