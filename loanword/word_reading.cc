#include "loanword/word_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/lent_buffers.h"
#include "kana/letter_names.h"
#include "lexicon/arpabet.h"
#include "lexicon/loanword_table.h"
#include "lexicon/pronouncing_dictionary.h"
#include "lexicon/unidic_table.h"
#include "loanword/compound_words.h"
#include "loanword/internal/entry_facts.h"
#include "loanword/internal/scratch.h"
#include "loanword/kana_endings.h"
#include "loanword/loanword_kana.h"
#include "loanword/pronunciation_model.h"
#include "loanword/rule_pronunciation.h"
#include "loanword/spelling_alignment.h"

namespace romify::loanword {

using internal::Scratch;
using kana::letter_name;
using kana::spelled_in_capitals;
using lexicon::arpabet_text;
using lexicon::Feature;
using lexicon::find_loanword;
using lexicon::find_pronunciation;
using lexicon::has_feature;
using lexicon::is_voiceless;
using lexicon::is_vowel;
using lexicon::Phone;
using lexicon::Phoneme;
using lexicon::Pronunciation;
using lexicon::Stress;

namespace {

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

constexpr char to_lower(char c) { return is_upper(c) ? static_cast<char>(c + ('a' - 'A')) : c; }
constexpr char to_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// A word in lower case, in a buffer of its own while the word is short.
class LowerCase {
 public:
  explicit LowerCase(std::string_view word) {
    char* out = small_.data();
    if (word.size() > small_.size()) {
      large_.resize(word.size());
      out = large_.data();
    }
    for (std::size_t i = 0; i < word.size(); ++i) out[i] = to_lower(word[i]);
    text_ = std::string_view(out, word.size());
  }
  LowerCase(const LowerCase&) = delete;
  LowerCase& operator=(const LowerCase&) = delete;

  std::string_view text() const { return text_; }

 private:
  std::array<char, 48> small_;
  std::string large_;
  std::string_view text_;
};

// Whether the dictionary spells `word` out by its letters' names
// ("FBI" EH F B IY AY), not reading it as a word ("NASA" N AE S AH).
bool spelled_as_letters(std::string_view word, const Pronunciation& p) {
  std::string letters;
  for (char c : word) {
    if (!letters.empty()) letters += ' ';
    letters += kana::letter_phones(c);
  }
  std::string said;
  for (const Phoneme& ph : p) {
    if (!said.empty()) said += ' ';
    said += phone_name(ph.phone);
  }
  return said == letters;
}

// Whether a pronunciation says more vowels than its word has letters, as
// the dictionary says what some acronyms stand for: FYI as "for your
// information".
bool more_vowels_than_letters(std::string_view word, const Pronunciation& p) {
  std::size_t vowels = 0;
  for (const Phoneme& ph : p) vowels += is_vowel(ph.phone) ? 1 : 0;
  return vowels > word.size();
}

bool is_capitals(std::string_view word) {
  for (char c : word) {
    if (!is_upper(c)) return false;
  }
  return !word.empty();
}

bool all_letters(std::string_view word) {
  for (char c : word) {
    if (!is_upper(c) && !(c >= 'a' && c <= 'z')) return false;
  }
  return true;
}

bool all_letters_or_apostrophes(std::string_view word) {
  for (char c : word) {
    if (!is_upper(c) && !(c >= 'a' && c <= 'z') && c != '\'') return false;
  }
  return true;
}

bool has_vowel_letter(std::string_view word) {
  return word.find_first_of("AEIOUYaeiouy") != std::string_view::npos;
}

// Whether a word of 2 to 5 letters is an acronym, read by its letters, with
// `said` its pronunciation in the dictionary, if it has one. In capitals:
// one of no vowel letter, one the dictionary lacks, or spells out, or says
// what it stands for (FYI), and the few of kSpelledInCapitals (LED). In any
// case: one of no vowel letter that the dictionary lacks or spells out
// ("html" エイチティーエムエル, but "hmm").
bool spelled_out(std::string_view word, bool capitals, const Pronunciation* said) {
  if (word.size() < 2 || word.size() > 5 || !all_letters(word)) return false;
  const bool vowel_letter = has_vowel_letter(word);
  if (vowel_letter && !capitals) return false;
  const bool spelled = said == nullptr || spelled_as_letters(word, *said);
  if (!vowel_letter) return capitals || spelled;
  return spelled || spelled_in_capitals(word) || more_vowels_than_letters(word, *said);
}

// The functions below append a word's reading to `out` and set its
// source, so that the readings of a text's words, and of a word's parts,
// are written in storage that the words before grew.

void read_letter_names(std::string_view word, WordReading& out) {
  for (char c : word) out.katakana += letter_name(c);
  out.source = Source::kAcronym;
}

void read_text(std::string_view kana, Source source, WordReading& out) {
  out.katakana += kana;
  out.source = source;
}

// The reading of a word, `lower` in lower case, from its pronunciation;
// `in_order` where the word's entry tells that its vowels align in order.
void read_phonemes(std::string_view lower, const Pronunciation& p, Source source,
                   const WordOptions& options, Scratch& scratch, WordReading& out,
                   bool in_order = false) {
  Scratch::Alignment aligned(scratch.alignments);
  if (in_order) {
    align_spelling_in_order(lower, p, *aligned);
  } else {
    align_spelling(lower, p, *aligned);
  }
  append_katakana(lower, *aligned, {.vu = options.vu}, out.katakana, options.conventions);
  if (options.phonemes) out.phonemes += arpabet_text(p);
  out.source = source;
}

// The endings that a base form is found through, the spelling changes that
// the ending makes to it, and what the ending adds to its pronunciation.
enum class Ending : std::uint8_t { kS, kEd, kIng, kEr, kEst, kLy };

struct Suffix {
  std::string_view text;     // what the word ends with
  std::string_view restore;  // what the base ends with instead ("ies" gives "y")
  Ending ending;
  bool undouble = false;  // "stopped" from "stop"
};

// clang-format off
constexpr Suffix kSuffixes[] = {
    {"'s", "", Ending::kS},      {"s'", "", Ending::kS},
    {"ies", "y", Ending::kS},    {"es", "", Ending::kS},     {"s", "", Ending::kS},
    {"ied", "y", Ending::kEd},   {"ed", "", Ending::kEd},    {"ed", "e", Ending::kEd},
    {"ed", "", Ending::kEd, true},
    {"ing", "", Ending::kIng},   {"ing", "e", Ending::kIng}, {"ing", "", Ending::kIng, true},
    {"ier", "y", Ending::kEr},   {"er", "", Ending::kEr},    {"er", "e", Ending::kEr},
    {"er", "", Ending::kEr, true},
    {"iest", "y", Ending::kEst}, {"est", "", Ending::kEst},  {"est", "e", Ending::kEst},
    {"est", "", Ending::kEst, true},
    {"ily", "y", Ending::kLy},   {"ly", "le", Ending::kLy},  {"ly", "", Ending::kLy},
};
// clang-format on

void add_ending(Ending ending, Pronunciation& p) {
  const Phone last = p.back().phone;
  auto add = [&p](Phone ph, Stress s = Stress::kUnknown) { p.push_back({ph, s}); };
  switch (ending) {
    case Ending::kS:
      if (has_feature(last, Feature::kSibilant)) {
        add(Phone::IH, Stress::kNone);
        add(Phone::Z);
      } else {
        add(is_voiceless(last) ? Phone::S : Phone::Z);
      }
      break;
    case Ending::kEd:
      if (last == Phone::T || last == Phone::D) {
        add(Phone::IH, Stress::kNone);
        add(Phone::D);
      } else {
        add(is_voiceless(last) ? Phone::T : Phone::D);
      }
      break;
    case Ending::kIng:
      add(Phone::IH, Stress::kNone);
      add(Phone::NG);
      break;
    case Ending::kEr:
      add(Phone::ER, Stress::kNone);
      break;
    case Ending::kEst:
      add(Phone::AH, Stress::kNone);
      add(Phone::S);
      add(Phone::T);
      break;
    case Ending::kLy:
      if (last != Phone::L) add(Phone::L);  // "lethally" has one l
      add(Phone::IY, Stress::kNone);
      break;
  }
}

// The dictionary's pronunciation of the word's base form with its ending.
// word.ends_with(end), compared from the last byte back: most words differ
// there, before a call would have been made.
bool ends_in(std::string_view word, std::string_view end) {
  if (end.size() > word.size()) return false;
  for (std::size_t i = 1; i <= end.size(); ++i) {
    if (word[word.size() - i] != end[end.size() - i]) return false;
  }
  return true;
}

// The base form of `lower` that suffix `s` leaves, into `base`, or false
// where the word has no such ending or the base would be too short.
bool base_form(std::string_view lower, const Suffix& s, std::string& base) {
  if (lower.size() < s.text.size() + 2 || !ends_in(lower, s.text)) return false;
  base.assign(lower.substr(0, lower.size() - s.text.size()));
  if (s.undouble) {
    if (base.size() < 3 || base.back() != base[base.size() - 2]) return false;
    base.pop_back();
  }
  base += s.restore;
  if (s.ending == Ending::kS && s.text == "es") {
    // Only after a hissing ending: "boxes", "wishes", "churches".
    if (!(base.ends_with('s') || base.ends_with('x') || base.ends_with('z') ||
          base.ends_with("sh") || base.ends_with("ch"))) {
      return false;
    }
  }
  return true;
}

bool find_through_base(std::string_view lower, Pronunciation& p) {
  std::string base;  // one buffer for every base tried
  for (const Suffix& s : kSuffixes) {
    if (!base_form(lower, s, base)) continue;
    if (find_pronunciation(base, p) && !p.empty()) {
      // The weak vowel of -le goes before -ly: "nimble", "nimbly".
      if (s.restore == "le" && p.size() >= 2 && p.back().phone == Phone::L &&
          p[p.size() - 2].phone == Phone::AH) {
        p.erase(p.end() - 2);
      }
      add_ending(s.ending, p);
      return true;
    }
  }
  return false;
}

// The katakana ending of a suffix.
KanaEnding kana_ending(const Suffix& s) {
  switch (s.ending) {
    case Ending::kS:
      return s.text == "ies" ? KanaEnding::kIes : KanaEnding::kS;
    case Ending::kEd:
      return KanaEnding::kEd;
    case Ending::kIng:
      return KanaEnding::kIng;
    case Ending::kEr:
      return KanaEnding::kEr;
    case Ending::kEst:
      return KanaEnding::kEst;
    case Ending::kLy:
      break;
  }
  return KanaEnding::kLy;
}

// The established katakana of a word's base: the loanword table's, else
// UniDic's; empty where neither holds the base.
std::string_view established_katakana(std::string_view base) {
  if (const lexicon::Loanword* row = find_loanword(base)) return row->katakana;
  lexicon::UnidicEntry entry;
  return lexicon::find_unidic(base, entry) ? entry.katakana : std::string_view();
}

// The shortest base that an established spelling is looked up for: shorter
// ones are as often other words ("doe" for "does").
constexpr std::size_t kShortestEstablishedBase = 3;

// The katakana of a word made from the established katakana of its base
// form and its ending, appended to `out`; false where no base form of the
// word is established. -er, -est and -ly only for a word that the
// dictionary lacks (`in_dictionary` false): "only", "early" and "summer"
// are no "on", "ear" and "sum" with an ending. `capital` where the word
// begins with one, as a name of UniDic's must ("Obama's").
bool append_through_established_base(std::string_view lower, bool in_dictionary, bool capital,
                                     std::string& out) {
  std::string base;
  for (const Suffix& s : kSuffixes) {
    const bool inflection =
        s.ending == Ending::kS || s.ending == Ending::kEd || s.ending == Ending::kIng;
    if (!inflection && in_dictionary) continue;
    if (!base_form(lower, s, base) || base.size() < kShortestEstablishedBase) continue;
    if (capital) base[0] = to_upper(base[0]);
    const std::string_view kana = established_katakana(base);
    if (kana.empty()) continue;
    const bool ends_in_r = base.ends_with('r') || base.ends_with("re");
    append_with_ending(kana, kana_ending(s), {.doubled = s.undouble, .ends_in_r = ends_in_r}, out);
    return true;
  }
  return false;
}

// A word's entry in the dictionary: its pronunciation, and what is known
// of it ahead (loanword/internal/entry_facts.h).
struct Entry {
  explicit Entry(Scratch& scratch) : pronunciation(scratch.pronunciations) {}

  Scratch::Pronunciation pronunciation;
  internal::EntryFacts facts;
};

bool find_entry(std::string_view word, Entry& entry) {
  lexicon::DictionaryEntry found;
  if (!lexicon::find_dictionary_entry(word, found)) return false;
  lexicon::read_entry_pronunciation(found, *entry.pronunciation);
  entry.facts = internal::entry_facts(found);
  return true;
}

// `known`, when given, is the word's entry in the dictionary, which a
// caller has read already.
void read_single(std::string_view word, const WordOptions& options, Scratch& scratch,
                 WordReading& out, Entry* known = nullptr);

// Puts `mark` between the phonemes of two parts, from `from` on those of
// the second, if both have any.
void mark_parts(std::string& phonemes, std::size_t first_begin, std::size_t from,
                std::string_view mark) {
  if (from > first_begin && phonemes.size() > from) phonemes.insert(from, mark);
}

// Whether a letter is the ARPAbet name of a lip consonant (b, f, m, p, v):
// the letter that starts the second word of a compound, for its first phone.
bool names_lip_consonant(char letter) {
  const char upper = to_upper(letter);
  const std::string_view name(&upper, 1);
  for (int i = 0; i < lexicon::kPhoneCount; ++i) {
    const Phone phone = static_cast<Phone>(i);
    if (has_feature(phone, Feature::kLip) && phone_name(phone) == name) return true;
  }
  return false;
}

// A compound read as its two words: the ッ and long vowels of each stand
// as they do at the end of a word ("football" フットボール, "backup"
// バックアップ).
void read_compound(std::string_view word, std::size_t at, Source source, const WordOptions& options,
                   Scratch& scratch, WordReading& out, Entry* left = nullptr,
                   Entry* right = nullptr) {
  const std::size_t kana_begin = out.katakana.size();
  const std::size_t phonemes_begin = out.phonemes.size();
  read_single(word.substr(0, at), options, scratch, out, left);
  // An m that ends the first word is ン before a lip consonant, as within a
  // word: "shampoo".
  constexpr std::string_view kMu = "ム";
  if (out.katakana.size() - kana_begin >= kMu.size() && out.katakana.ends_with(kMu) &&
      names_lip_consonant(word[at])) {
    out.katakana.replace(out.katakana.size() - kMu.size(), kMu.size(), "ン");
  }
  const std::size_t second_phonemes = out.phonemes.size();
  read_single(word.substr(at), options, scratch, out, right);
  mark_parts(out.phonemes, phonemes_begin, second_phonemes, " + ");
  out.source = source;
}

// Whether `part` is "the" and `rest`, the parts after it, starts with a
// vowel letter (not u, which is often a consonant first: "the-user").
bool the_before_vowel(std::string_view part, std::string_view rest) {
  return part.size() == 3 && (part[0] | 0x20) == 't' && (part[1] | 0x20) == 'h' &&
         (part[2] | 0x20) == 'e' && !rest.empty() &&
         std::string_view("aeioAEIO").find(rest[0]) != std::string_view::npos;
}

// A hyphenated word that no source holds whole, or of three parts or
// more: its parts, read in turn.
void read_parts(std::string_view word, const WordOptions& options, Scratch& scratch,
                WordReading& out) {
  const std::size_t phonemes_begin = out.phonemes.size();
  Source source = Source::kRules;
  bool first = true;
  std::size_t start = 0;
  while (start <= word.size()) {
    std::size_t end = word.find('-', start);
    if (end == std::string_view::npos) end = word.size();
    const std::size_t part_phonemes = out.phonemes.size();
    const std::string_view part = word.substr(start, end - start);
    if (the_before_vowel(part, word.substr(std::min(end + 1, word.size())))) {
      // "the" before a vowel is ジ, as in "state-of-the-art" ステートオブジアート.
      out.katakana += "ジ";
      if (options.phonemes) out.phonemes += "DH IY0";
      out.source = Source::kDictionary;
    } else {
      read_single(part, options, scratch, out);
    }
    mark_parts(out.phonemes, phonemes_begin, part_phonemes, " - ");
    source = first ? out.source : (out.source == source ? source : Source::kRules);
    first = false;
    start = end + 1;
  }
  out.source = source;
}

// Where a word written in capitals within ("TikTok", "PlayStation") splits:
// before its first capital after a small letter; 0 if it has none.
std::size_t camel_case_split(std::string_view word) {
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    if (is_upper(word[i]) && word[i - 1] >= 'a' && word[i - 1] <= 'z') return i;
  }
  return 0;
}

constexpr bool all_small_letters(std::string_view word) {
  for (const char c : word) {
    if (!(c >= 'a' && c <= 'z')) return false;
  }
  return true;
}

constexpr bool title_case(std::string_view word) {
  return !word.empty() && is_upper(word[0]) && all_small_letters(word.substr(1));
}

// Whether both parts of a split before phoneme `at` of the whole word's
// pronunciation are stressed, the first on any vowel and the second on its
// first: "Yellowstone" and "Snapchat" say their words as words, "Patrick"
// is no "rick" and "Katrina" no "kat".
bool parts_stressed(const Pronunciation& whole, std::size_t at) {
  bool first = false;
  for (std::size_t i = 0; i < at; ++i) {
    first = first || (is_vowel(whole[i].phone) && whole[i].stress != Stress::kNone);
  }
  for (std::size_t i = at; first && i < whole.size(); ++i) {
    if (is_vowel(whole[i].phone)) return whole[i].stress != Stress::kNone;
  }
  return false;
}

// compound_split() of a word of the dictionary, `entry`, with `left` and
// `right` the entries of its parts: as its facts tell, where they are
// known, and with the parts' facts. A word in small letters splits where
// compound_split() splits it; a name, capitalised, only where both its
// parts are stressed, as the names that are no compounds leave one weak.
std::size_t split_entry(std::string_view word, Entry& entry, Entry& left, Entry& right) {
  const bool name = title_case(word);
  if (!name && !all_small_letters(word)) return 0;
  const internal::EntryFacts& facts = entry.facts;
  const Pronunciation& whole = *entry.pronunciation;
  std::size_t at = 0;
  if (!facts.known) {
    at = compound_split(LowerCase(word).text(), &whole, *left.pronunciation, *right.pronunciation);
  } else if (facts.compound_at != 0 && find_entry(word.substr(0, facts.compound_at), left) &&
             find_entry(word.substr(facts.compound_at), right)) {
    // The facts are those of the word in small letters.
    at = facts.compound_at;
  }
  if (at != 0 && name && !parts_stressed(whole, left.pronunciation->size())) return 0;
  return at;
}

// A word as the steps of the lookup order read it: its entry in the
// dictionary is looked up once, when a step first asks for it (or given by
// a caller that has it), and its letters in lower case likewise.
class WordLookup {
 public:
  WordLookup(std::string_view word, const WordOptions& options, Scratch& scratch, WordReading& out,
             Entry* known)
      : word(word), options(options), scratch(scratch), out(out), known_(known), own_(scratch) {}

  const std::string_view word;
  const WordOptions& options;
  Scratch& scratch;
  WordReading& out;

  bool capitals() const { return is_capitals(word); }

  // The word's entry in the dictionary, with a pronunciation, or null.
  Entry* entry() {
    if (!looked_up_) {
      looked_up_ = true;
      Entry* entry = known_ != nullptr ? known_ : &own_;
      const bool found = known_ != nullptr || find_entry(word, own_);
      entry_ = found && !entry->pronunciation->empty() ? entry : nullptr;
    }
    return entry_;
  }

  std::string_view lower() {
    if (!lower_) lower_.emplace(word);
    return lower_->text();
  }

 private:
  Entry* known_;
  Entry own_;
  bool looked_up_ = false;
  Entry* entry_ = nullptr;
  std::optional<LowerCase> lower_;
};

// The steps, each true when it read the word into `w.out`.

bool from_lexicon(WordLookup& w) {
  if (w.options.lexicon == nullptr) return false;
  const std::string* kana = w.options.lexicon->find(w.word);
  if (kana == nullptr) return false;
  read_text(*kana, Source::kLexicon, w.out);
  return true;
}

bool from_loanword_table(WordLookup& w) {
  const lexicon::Loanword* entry = find_loanword(w.word);
  if (entry == nullptr) return false;
  read_text(entry->katakana, Source::kLoanwordTable, w.out);
  return true;
}

// Whether UniDic is looked in for the word: not without WordOptions::unidic,
// nor for a word with a v when v is to be ヴ, which UniDic writes in the ba
// row (バイオリン).
bool unidic_for(WordLookup& w) {
  return w.options.unidic &&
         !(w.options.vu && w.word.find_first_of("vV") != std::string_view::npos);
}

// Whether a word in capitals is left to the acronym steps: one of 2 to 5
// letters, as they read (FBI stays spelled out, though UniDic has "fbi").
bool acronym_length_capitals(WordLookup& w) { return w.capitals() && w.word.size() <= 5; }

bool from_unidic(WordLookup& w) {
  if (!unidic_for(w) || acronym_length_capitals(w)) return false;
  lexicon::UnidicEntry entry;
  if (!lexicon::find_unidic(w.word, entry)) return false;
  read_text(entry.katakana, Source::kUnidic, w.out);
  return true;
}

bool through_established_base(WordLookup& w) {
  if (!unidic_for(w) || acronym_length_capitals(w) || !all_letters_or_apostrophes(w.word)) {
    return false;
  }
  if (!append_through_established_base(w.lower(), w.entry() != nullptr,
                                       !w.word.empty() && is_upper(w.word[0]), w.out.katakana)) {
    return false;
  }
  w.out.source = Source::kBaseForm;
  return true;
}

bool as_letter(WordLookup& w) {
  if (w.word.size() != 1 || !w.capitals() || w.word == "A" || w.word == "I") return false;
  read_letter_names(w.word, w.out);
  return true;
}

bool as_acronym(WordLookup& w) {
  const bool acronym =
      w.options.capitals_as_acronyms && w.capitals() && kana::spelled_in_mixed_case(w.word);
  Entry* entry = acronym ? nullptr : w.entry();
  if (!acronym &&
      !spelled_out(w.word, w.capitals(), entry != nullptr ? &*entry->pronunciation : nullptr)) {
    return false;
  }
  read_letter_names(w.word, w.out);
  return true;
}

bool as_camel_case(WordLookup& w) {
  const std::size_t at = camel_case_split(w.word);
  if (at == 0 || w.entry() != nullptr) return false;
  read_compound(w.word, at, Source::kCompound, w.options, w.scratch, w.out);
  return true;
}

bool as_dictionary_compound(WordLookup& w) {
  Entry* entry = w.entry();
  if (entry == nullptr || (entry->facts.known && entry->facts.compound_at == 0)) return false;
  Entry left(w.scratch);
  Entry right(w.scratch);
  const std::size_t at = split_entry(w.word, *entry, left, right);
  if (at == 0) return false;
  read_compound(w.word, at, Source::kCompound, w.options, w.scratch, w.out, &left, &right);
  return true;
}

bool from_dictionary(WordLookup& w) {
  Entry* entry = w.entry();
  if (entry == nullptr) return false;
  read_phonemes(w.lower(), *entry->pronunciation, Source::kDictionary, w.options, w.scratch, w.out,
                entry->facts.aligns_in_order);
  return true;
}

bool as_hyphenated_parts(WordLookup& w) {
  if (w.word.find('-') == std::string_view::npos) return false;
  read_parts(w.word, w.options, w.scratch, w.out);
  return true;
}

bool as_hyphenated_phrase(WordLookup& w) {
  if (std::count(w.word.begin(), w.word.end(), '-') < 2) return false;
  read_parts(w.word, w.options, w.scratch, w.out);
  return true;
}

bool through_base_form(WordLookup& w) {
  Scratch::Pronunciation p(w.scratch.pronunciations);
  if (!find_through_base(w.lower(), *p)) return false;
  read_phonemes(w.lower(), *p, Source::kBaseForm, w.options, w.scratch, w.out);
  return true;
}

bool as_compound(WordLookup& w) {
  Pronunciation unused;
  const std::size_t at = compound_split(w.lower(), nullptr, unused, unused);
  if (at == 0) return false;
  read_compound(w.word, at, Source::kCompound, w.options, w.scratch, w.out);
  return true;
}

// The model's phonemes, aligned with the spelling as the dictionary's are:
// on the held-out words of benchmarks/pronunciation-model, align_spelling()
// gives katakana nearer those of their entries than the model's own
// alignment of each phoneme with its graphone's letters.
bool by_model(WordLookup& w) {
  Scratch::Alignment aligned(w.scratch.alignments);
  if (!model_pronunciation(w.lower(), *aligned)) return false;
  Scratch::Pronunciation p(w.scratch.pronunciations);
  for (const AlignedPhoneme& a : *aligned) p->push_back(a.phoneme);
  read_phonemes(w.lower(), *p, Source::kModel, w.options, w.scratch, w.out);
  return true;
}

bool by_rules(WordLookup& w) {
  const AlignedPronunciation aligned = rule_pronunciation(w.word);
  append_katakana(w.lower(), aligned, {.vu = w.options.vu}, w.out.katakana, w.options.conventions);
  if (w.options.phonemes) {
    Scratch::Pronunciation p(w.scratch.pronunciations);
    for (const AlignedPhoneme& a : aligned) p->push_back(a.phoneme);
    w.out.phonemes += arpabet_text(*p);
  }
  w.out.source = Source::kRules;
  return true;
}

struct Step {
  std::string_view name;
  Source source;
  std::string_view example;
  std::string_view example_katakana;
  bool (*read)(WordLookup&);
  std::string_view what;
};

// The lookup order: the product's policy, in one place. A word is read by
// the first step that reads it; the rules read every word.
// clang-format off
constexpr Step kSteps[] = {
    // name, the source it names, an example and its reading, the step, what it reads
    {"lexicon",             Source::kLexicon,       "tv",         "テレビ",            &from_lexicon,           "the user's lexicons (--lexicon FILE), later lines and files over earlier ones"},
    {"loanword",            Source::kLoanwordTable, "coffee",     "コーヒー",          &from_loanword_table,    "the loanword table: established words and names whose katakana departs from their sounds, a capitalised row for a name alone (Turkey)"},
    {"unidic",              Source::kUnidic,        "announcer",  "アナウンサー",      &from_unidic,            "UniDic's English loanwords, their usual katakana (scripts/generate-unidic-table); capitals of 2 to 5 letters left to the acronym steps"},
    {"established-base",    Source::kBaseForm,      "repositories", "リポジトリーズ",  &through_established_base, "the loanword table and UniDic through the word's base form, the ending's kana chosen by the base's last sound: plurals, possessives, -ed, -ing; -er, -est, -ly for a word the dictionary lacks"},
    {"letter",              Source::kAcronym,       "B",          "ビー",              &as_letter,              "a single capital but A and I, by its name"},
    {"acronym",             Source::kAcronym,       "FBI",        "エフビーアイ",      &as_acronym,             "2 to 5 letters read by their names: capitals that the dictionary lacks, spells out or says what they stand for, and letters with no vowel"},
    {"camel-case",          Source::kCompound,      "TikTok",     "ティックトック",    &as_camel_case,          "a word the dictionary lacks, with a capital after a small letter, as its two parts"},
    {"dictionary-compound", Source::kCompound,      "bedroom",    "ベッドルーム",      &as_dictionary_compound, "a word of the dictionary that is two of its words, as those two"},
    {"hyphenated-phrase",   Source::kRules,         "state-of-the-art", "ステートオブジアート", &as_hyphenated_phrase, "a phrase of three words or more joined by hyphens, word by word as katakana writes it, even where the dictionary holds it whole: named by its words' source where they share one, else rules"},
    {"dictionary",          Source::kDictionary,    "gravity",    "グラビティー",      &from_dictionary,        "the CMU Pronouncing Dictionary, its first pronunciation of the word"},
    {"parts",               Source::kRules,         "non-GMO",    "ノンジーエムオー",  &as_hyphenated_parts,    "a hyphenated word that no source holds whole, part by part: named by its parts' source where they share one, else rules"},
    {"base",                Source::kBaseForm,      "blogged",    "ブログド",          &through_base_form,      "the dictionary through the word's base form: plurals, possessives, -ed, -ing, -er, -est, -ly"},
    {"compound",            Source::kCompound,      "smartwatch", "スマートウォッチ",  &as_compound,            "a word that the dictionary lacks but holds as two of its words"},
    {"model",               Source::kModel,         "blorp",      "ブロープ",          &by_model,               "the pronunciation model, trained on the dictionary, for every word of letters and apostrophes left"},
    {"rules",               Source::kRules,         "",           "",                  &by_rules,               "the letter-to-sound rules, for every word left"},
};
// clang-format on

constexpr auto kLookupOrder = [] {
  std::array<LookupStep, std::size(kSteps)> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Step& step = kSteps[i];
    rows[i] = {step.name, step.source, step.example, step.example_katakana, step.what};
  }
  return rows;
}();

void read_single(std::string_view word, const WordOptions& options, Scratch& scratch,
                 WordReading& out, Entry* known) {
  WordLookup lookup(word, options, scratch, out, known);
  for (const Step& step : kSteps) {
    if (step.read(lookup)) return;
  }
}

}  // namespace

std::span<const LookupStep> lookup_order() { return kLookupOrder; }

std::string_view source_name(Source source) {
  switch (source) {
    case Source::kLexicon:
      return "lexicon";
    case Source::kLoanwordTable:
      return "loanword";
    case Source::kPhrase:
      return "phrase";
    case Source::kUnidic:
      return "unidic";
    case Source::kDictionary:
      return "dictionary";
    case Source::kBaseForm:
      return "base";
    case Source::kCompound:
      return "compound";
    case Source::kAcronym:
      return "acronym";
    case Source::kNumber:
      return "number";
    case Source::kModel:
      return "model";
    case Source::kRules:
      return "rules";
    case Source::kText:
      break;
  }
  return "text";
}

WordReading read_word(std::string_view word, const WordOptions& options) {
  common::Lent<Scratch> scratch;
  WordReading reading;
  read_single(word, options, *scratch, reading);
  return reading;
}

void internal::read_word(std::string_view word, const WordOptions& options, Scratch& scratch,
                         WordReading& out) {
  out.katakana.clear();
  out.phonemes.clear();
  read_single(word, options, scratch, out);
}

}  // namespace romify::loanword
