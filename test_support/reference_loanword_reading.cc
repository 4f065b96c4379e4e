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
#include "lexicon/pronouncing_dictionary.h"
#include "loanword/compound_words.h"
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

// The word's base form in the dictionary with its ending said, or false.
bool through_base(std::string_view small, Pronunciation& p) {
  const ReferenceDictionary& dictionary = ReferenceDictionary::instance();
  for (const Ending& e : kEndings) {
    if (small.size() < e.ends.size() + 2 || !small.ends_with(e.ends)) continue;
    std::string base(small.substr(0, small.size() - e.ends.size()));
    if (e.doubled) {
      if (base.size() < 3 || base[base.size() - 1] != base[base.size() - 2]) continue;
      base.pop_back();
    }
    base += e.base_ends;
    if (e.ends == "es" && !base.ends_with('s') && !base.ends_with('x') && !base.ends_with('z') &&
        !base.ends_with("sh") && !base.ends_with("ch")) {
      continue;
    }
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

ReferenceWord read_single(std::string_view word, bool vu);

// Two parts read on their own and written together; an ム that ends the
// first is ン before a second that starts with a lip consonant's letter.
ReferenceWord two_parts(std::string_view word, std::size_t at, bool vu) {
  ReferenceWord first = read_single(word.substr(0, at), vu);
  const std::string_view mu = "ム";
  const char next = small_letters(word.substr(at, 1))[0];
  if (first.katakana.ends_with(mu) &&
      std::string_view("bfmpv").find(next) != std::string_view::npos) {
    first.katakana.replace(first.katakana.size() - mu.size(), mu.size(), "ン");
  }
  first.katakana += read_single(word.substr(at), vu).katakana;
  first.source = Source::kCompound;
  return first;
}

ReferenceWord read_single(std::string_view word, bool vu) {
  const std::string small = small_letters(word);
  for (const lexicon::Loanword& entry : lexicon::loanword_table()) {
    if (entry.spelling == small) return {std::string(entry.katakana), Source::kLoanwordTable};
  }
  const auto by_letters = [&] {
    ReferenceWord out{.katakana = {}, .source = Source::kAcronym};
    for (const char c : word) out.katakana += kana::letter_name(c);
    return out;
  };
  if (word.size() == 1 && upper(word[0]) && word != "A" && word != "I") return by_letters();
  const Pronunciation* found = ReferenceDictionary::instance().find(word);
  if (found != nullptr && found->empty()) found = nullptr;
  if (acronym(word, found)) return by_letters();
  if (found == nullptr) {
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
      if (upper(word[i]) && lower(word[i - 1])) return two_parts(word, i, vu);
    }
  }
  if (found != nullptr && (title_case(word) || std::all_of(word.begin(), word.end(), lower))) {
    Pronunciation left;
    Pronunciation right;
    const std::size_t at = loanword::compound_split(small, found, left, right, dictionary_lookup());
    if (at != 0 && (!title_case(word) || both_stressed(*found, left.size()))) {
      return two_parts(word, at, vu);
    }
  }
  if (found != nullptr) return {katakana_of(small, *found, vu), Source::kDictionary};
  if (word.find('-') != std::string_view::npos) {
    ReferenceWord out;
    std::size_t start = 0;
    for (bool first = true; start <= word.size(); first = false) {
      const std::size_t end = std::min(word.find('-', start), word.size());
      const ReferenceWord part = read_single(word.substr(start, end - start), vu);
      out.katakana += part.katakana;
      out.source = first || part.source == out.source ? part.source : Source::kRules;
      start = end + 1;
    }
    return out;
  }
  Pronunciation p;
  if (through_base(small, p)) return {katakana_of(small, p, vu), Source::kBaseForm};
  Pronunciation unused;
  const std::size_t at =
      loanword::compound_split(small, nullptr, unused, unused, dictionary_lookup());
  if (at != 0) return two_parts(word, at, vu);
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

// The reading of punctuation token `i` of `tokens`, `mark` its folded text
// and `raw` its bytes in the line: nothing for the colon of a time
// ("10:30"), the apostrophe of a plural's possessive ("users'") and a
// hyphen between two words or numbers; トゥー for an en dash between two
// numbers; the Japanese mark of a lone , . ! ? : ; ( ) or " (a double quote
// opening at the start or after white space); else the text itself.
std::string read_mark(const text::Tokens& tokens, std::size_t i, std::string_view line) {
  const std::vector<text::Token>& list = tokens.tokens;
  const text::Token& t = list[i];
  const std::string_view mark = tokens.text_of(t);
  const auto kind = [&](std::size_t k) {
    return k < list.size() ? list[k].kind : TokenKind::kSpace;
  };
  const auto readable = [&](std::size_t k) {
    return kind(k) == TokenKind::kWord || kind(k) == TokenKind::kNumber;
  };
  const auto size = [&](std::size_t k) { return list[k].end - list[k].begin; };
  const bool between_numbers =
      i > 0 && kind(i - 1) == TokenKind::kNumber && kind(i + 1) == TokenKind::kNumber;
  if (between_numbers && mark == ":" && size(i + 1) == 2 && size(i - 1) <= 2) return "";
  if (between_numbers && line.substr(t.begin, t.end - t.begin) == "\u2013") return "トゥー";
  if (mark == "'" && i > 0 && kind(i - 1) == TokenKind::kWord &&
      (line[t.begin - 1] == 's' || line[t.begin - 1] == 'S') && kind(i + 1) != TokenKind::kWord) {
    return "";
  }
  if (mark == "-" && i > 0 && readable(i - 1) && readable(i + 1)) return "";
  const bool opens = i == 0 || list[i - 1].kind == TokenKind::kSpace;
  constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
      {"(", "（"}, {")", "）"}, {",", "、"}, {".", "。"},
      {"!", "！"}, {"?", "？"}, {":", "："}, {";", "；"},
  };
  if (mark == "\"") return opens ? "「" : "」";
  for (const auto& [ascii, japanese] : kMarks) {
    if (mark == ascii) return std::string(japanese);
  }
  return std::string(mark);
}

}  // namespace

std::string reference_loanword_katakana(std::string_view line, bool vu) {
  const text::Tokens tokens = text::tokenize(line);
  const std::vector<text::Token>& list = tokens.tokens;
  std::string out;
  bool wrote = false;
  bool space_before = false;
  bool after_mark = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const text::Token& t = list[i];
    TokenKind kind = t.kind;
    std::string kana;
    std::size_t end = 0;
    const lexicon::Abbreviation* abbreviation =
        kind == TokenKind::kWord && i + 1 < list.size() && t.end < line.size() && line[t.end] == '.'
            ? lexicon::find_abbreviation(line.substr(t.begin))
            : nullptr;
    if (abbreviation != nullptr) {
      kana = abbreviation->katakana;
      end = t.begin + abbreviation->spelling.size();
    } else if (kind == TokenKind::kWord || kind == TokenKind::kPunctuation) {
      const std::size_t kept = text::verbatim_end(line, t.begin);
      if (kept > t.end) {
        kind = TokenKind::kOther;
        kana = line.substr(t.begin, kept - t.begin);
        end = kept;
      }
    }
    if (end != 0) {
      while (i + 1 < list.size() && list[i + 1].begin < end) ++i;
    } else if (kind == TokenKind::kWord) {
      kana = reference_read_word(tokens.text_of(t), vu).katakana;
    } else if (kind == TokenKind::kNumber) {
      kana = reference_read_number(tokens.text_of(t), vu);
    } else if (kind == TokenKind::kPunctuation) {
      kana = read_mark(tokens, i, line);
    } else if (kind == TokenKind::kOther) {
      kana = tokens.text_of(t);
    }
    if (kind == TokenKind::kSpace) {
      space_before = wrote;
      continue;
    }
    if (kana.empty()) continue;
    const bool mark =
        kind == TokenKind::kPunctuation && static_cast<unsigned char>(kana[0]) >= 0x80;
    if (space_before && !mark && !after_mark) out += ' ';
    space_before = false;
    out += kana;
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

const ReferenceDictionary& ReferenceDictionary::instance() {
  static const ReferenceDictionary dictionary;
  return dictionary;
}

ReferenceWord reference_read_word(std::string_view word, bool vu) { return read_single(word, vu); }

std::string reference_read_number(std::string_view number, bool vu) {
  const std::string words = numbers::number_words(number);
  if (words.empty()) return std::string(number);
  std::string out;
  std::size_t start = 0;
  while (start < words.size()) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    out += read_single(std::string_view(words).substr(start, end - start), vu).katakana;
    start = end + 1;
  }
  return out;
}

}  // namespace romify::test_support
