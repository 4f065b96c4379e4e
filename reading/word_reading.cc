#include "reading/word_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "reading/arpabet.h"
#include "reading/internal/lent_buffers.h"
#include "reading/letter_names.h"
#include "reading/loanword_kana.h"
#include "reading/loanword_table.h"
#include "reading/pronouncing_dictionary.h"
#include "reading/rule_pronunciation.h"
#include "reading/spelling_alignment.h"

namespace romify::reading {
namespace {

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

constexpr char to_lower(char c) { return is_upper(c) ? static_cast<char>(c + ('a' - 'A')) : c; }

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

// The letters as ARPAbet says their names, to tell an acronym that the
// dictionary spells out ("FBI" EH F B IY AY) from one it reads as a word
// ("NASA" N AE S AH).
// clang-format off
constexpr std::array<std::string_view, 26> kLetterPhones = {
    "EY", "B IY", "S IY", "D IY", "IY", "EH F", "JH IY", "EY CH", "AY", "JH EY", "K EY",
    "EH L", "EH M", "EH N", "OW", "P IY", "K Y UW", "AA R", "EH S", "T IY", "Y UW", "V IY",
    "D AH B AH L Y UW", "EH K S", "W AY", "Z IY",
};
// clang-format on

bool spelled_as_letters(std::string_view word, const Pronunciation& p) {
  std::string letters;
  for (char c : word) {
    if (!letters.empty()) letters += ' ';
    letters += kLetterPhones[static_cast<std::size_t>(c - 'A')];
  }
  std::string said;
  for (const Phoneme& ph : p) {
    if (!said.empty()) said += ' ';
    said += phone_name(ph.phone);
  }
  return said == letters;
}

bool is_capitals(std::string_view word) {
  for (char c : word) {
    if (!is_upper(c)) return false;
  }
  return !word.empty();
}

bool has_vowel_letter(std::string_view word) {
  return word.find_first_of("AEIOUY") != std::string_view::npos;
}

std::string letter_names(std::string_view word) {
  std::string kana;
  for (char c : word) kana += letter_name(c);
  return kana;
}

// The reading of a word, `lower` in lower case, from its pronunciation.
WordReading from_phonemes(std::string_view lower, const Pronunciation& p, Source source,
                          const WordOptions& options) {
  internal::Lent<AlignedPronunciation> aligned;
  align_spelling(lower, p, *aligned);
  return {pronunciation_to_katakana(lower, *aligned, {.vu = options.vu}),
          options.phonemes ? arpabet_text(p) : std::string(), source};
}

bool voiceless(Phone p) {
  switch (p) {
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

bool sibilant(Phone p) {
  return p == Phone::S || p == Phone::Z || p == Phone::SH || p == Phone::ZH || p == Phone::CH ||
         p == Phone::JH;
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
    {"ily", "y", Ending::kLy},   {"ly", "", Ending::kLy},
};
// clang-format on

void add_ending(Ending ending, Pronunciation& p) {
  const Phone last = p.back().phone;
  auto add = [&p](Phone ph, Stress s = Stress::kUnknown) { p.push_back({ph, s}); };
  switch (ending) {
    case Ending::kS:
      if (sibilant(last)) {
        add(Phone::IH, Stress::kNone);
        add(Phone::Z);
      } else {
        add(voiceless(last) ? Phone::S : Phone::Z);
      }
      break;
    case Ending::kEd:
      if (last == Phone::T || last == Phone::D) {
        add(Phone::IH, Stress::kNone);
        add(Phone::D);
      } else {
        add(voiceless(last) ? Phone::T : Phone::D);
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
      add(Phone::L);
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

bool find_through_base(std::string_view lower, Pronunciation& p) {
  std::string base;  // one buffer for every base tried
  for (const Suffix& s : kSuffixes) {
    if (lower.size() < s.text.size() + 2 || !ends_in(lower, s.text)) continue;
    base.assign(lower.substr(0, lower.size() - s.text.size()));
    if (s.undouble) {
      if (base.size() < 3 || base.back() != base[base.size() - 2]) continue;
      base.pop_back();
    }
    base += s.restore;
    if (s.ending == Ending::kS && s.text == "es") {
      // Only after a hissing ending: "boxes", "wishes", "churches".
      if (!(base.ends_with('s') || base.ends_with('x') || base.ends_with('z') ||
            base.ends_with("sh") || base.ends_with("ch"))) {
        continue;
      }
    }
    if (find_pronunciation(base, p) && !p.empty()) {
      add_ending(s.ending, p);
      return true;
    }
  }
  return false;
}

// `known`, when given, is the word's pronunciation in the dictionary,
// which a caller has read already.
WordReading read_single(std::string_view word, const WordOptions& options,
                        const Pronunciation* known = nullptr);

bool same_vowel(Phone whole, Phone part);

bool same_phones(const Pronunciation& a, const Pronunciation& b, std::size_t from) {
  if (a.size() < from + b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const Phone whole = a[from + i].phone;
    if (whole != b[i].phone &&
        !(is_vowel(whole) && is_vowel(b[i].phone) && same_vowel(whole, b[i].phone))) {
      return false;
    }
  }
  return true;
}

// Endings that the dictionary holds as words of their own but that end
// words as suffixes: "building" is no "build" and "ing".
constexpr std::string_view kSuffixWords[] = {
    "ing",  "ings", "son",  "sons", "ton",  "tons", "ish",  "ism",  "ist",  "ity",  "ion",  "ions",
    "ine",  "ate",  "ous",  "ful",  "man",  "men",  "ers",  "ess",  "est",  "ies",  "ize",  "ise",
    "ment", "ness", "less", "ship", "able", "ably", "ance", "ence", "ency", "ally", "ette", "ade",
    "age",  "ery",  "ant",  "ent",  "ium",  "ual",  "ure",  "ier",  "ide",  "ive",  "ile",
};

// Beginnings that the dictionary holds as words but that begin words as
// prefixes: "program" is no "pro" and "gram".
constexpr std::string_view kPrefixWords[] = {
    "pro", "con", "com", "pre", "dis", "mis", "non", "per", "sur", "ex",
};

// Words of two or three letters that end compounds ("update", "login",
// "knockout", "laptop"); a shorter last part must be one of these, since the
// dictionary holds many short names and fragments ("als", "ics") that would
// split words where they do not part.
constexpr std::string_view kShortParts[] = {
    "up",  "out", "off", "top", "tie", "box", "cup", "pot", "way", "car", "bar", "cat",
    "dog", "pad", "pod", "set", "web", "pin", "pen", "map", "bus", "boy", "fly", "eye",
    "ear", "arm", "leg", "bag", "bed", "sun", "air", "sea", "ice", "oil", "tea", "pie",
    "egg", "ham", "jam", "cap", "hat", "art", "war", "gun", "net", "end",
};

// Words of two letters that begin compounds: "input", "online", "bypass".
// ("in" and "on" end none: "muffin" is no "muff" and "in".)
constexpr std::string_view kShortFirstParts[] = {"up", "in", "on", "by"};

// A word of at most four letters as one number, a byte a letter, each
// with the 0x20 bit set, as one_of() compares them: no byte is 0, so two
// words have the same number only if they are the same word, in either
// case.
constexpr std::uint32_t short_word_code(std::string_view word) {
  std::uint32_t code = 0;
  for (const char c : word) code = code << 8 | (static_cast<unsigned char>(c) | 0x20);
  return code;
}

// The numbers of the words of a list, in order.
template <std::size_t N>
constexpr std::array<std::uint32_t, N> short_word_codes(const std::string_view (&list)[N]) {
  std::array<std::uint32_t, N> codes{};
  for (std::size_t i = 0; i < N; ++i) codes[i] = short_word_code(list[i]);
  std::sort(codes.begin(), codes.end());
  return codes;
}

template <std::size_t N>
constexpr std::size_t longest(const std::string_view (&list)[N]) {
  std::size_t size = 0;
  for (std::string_view s : list) size = s.size() > size ? s.size() : size;
  return size;
}

// Whether `part`, read as lower case, is one of the words of `kList`: its
// number searched for among theirs.
template <const auto& kList>
bool one_of(std::string_view part) {
  static_assert(longest(kList) <= 4, "short_word_code() takes four letters at most");
  static constexpr auto kCodes = short_word_codes(kList);
  return part.size() <= 4 &&
         std::binary_search(kCodes.begin(), kCodes.end(), short_word_code(part));
}

// Where a word of lower-case letters splits into two words of the
// dictionary, the first of three letters or more and the second of four (or
// one of the short words above), neither a prefix or suffix:
// "network" into "net" and "work". With `whole`, the dictionary's
// pronunciation of the word, only where the two parts say it (so "carpet"
// splits, as "car" and "pet" say it, but "office" does not); the shortest
// first part wins. 0 when the word does not split. Names and other
// capitalised words are left whole: "Patrick" is no "pat" and "rick".
bool first_may_stand(std::string_view part) {
  return part.size() >= 3 || one_of<kShortFirstParts>(part);
}

bool last_may_stand(std::string_view part, bool verified) {
  if (one_of<kShortParts>(part)) return true;
  // A last part that starts with a vowel, and is not a short word of the
  // list, is most often the end of a word: "flamingo" is no "flam" and
  // "ingo", "methane" no "meth" and "ane".
  const char c = static_cast<char>(part[0] | 0x20);
  // A word the dictionary lacks may end in any word of three letters
  // ("chatbot", "hashtag"); one it holds, whose parts must say it, in one
  // of four or more.
  return part.size() >= (verified ? 4u : 3u) &&
         std::string_view("aeiouy").find(c) == std::string_view::npos;
}

// Whether two vowels count as the same in a compound: the same phone, the
// a of "soft" as the dictionary says it alone or within "software", and a
// weak vowel for a short one ("carpet" as "car" and "pet").
bool same_vowel(Phone whole, Phone part) {
  if (whole == part) return true;
  const auto either = [&](Phone a, Phone b) {
    return (whole == a && part == b) || (whole == b && part == a);
  };
  if (either(Phone::AA, Phone::AO)) return true;
  const bool weak = whole == Phone::AH || whole == Phone::IH;
  return weak && (part == Phone::EH || part == Phone::IH || part == Phone::AH || part == Phone::AE);
}

// With `whole`, `left` and `right` are the parts' pronunciations where it
// splits.
std::size_t compound_split(std::string_view word, const Pronunciation* whole, Pronunciation& left,
                           Pronunciation& right) {
  constexpr std::size_t kShortest = 2;
  if (word.size() < 5 || word.size() > 32) return 0;
  for (char c : word) {
    if (!(c >= 'a' && c <= 'z')) return 0;
  }
  for (std::size_t at = kShortest; at + kShortest <= word.size(); ++at) {
    const std::string_view first = word.substr(0, at);
    const std::string_view second = word.substr(at);
    if (!first_may_stand(first) || !last_may_stand(second, whole != nullptr)) continue;
    if (one_of<kSuffixWords>(second) || one_of<kPrefixWords>(first)) continue;
    // The filter turns most parts away before any search; the second part
    // first, as fewer of them are words.
    if (!may_hold_word(second) || !may_hold_word(first)) continue;
    if (whole == nullptr) {
      if (holds_word(second) && holds_word(first)) return at;
      continue;
    }
    // The second part read only where the first says the start of the word.
    if (!find_pronunciation(first, left) || !same_phones(*whole, left, 0)) continue;
    if (!find_pronunciation(second, right)) continue;
    if (left.size() + right.size() == whole->size() && same_phones(*whole, right, left.size())) {
      return at;
    }
  }
  return 0;
}

// A compound read as its two words: the ッ and long vowels of each stand
// as they do at the end of a word ("football" フットボール, "backup"
// バックアップ).
WordReading read_compound(std::string_view word, std::size_t at, Source source,
                          const WordOptions& options, const Pronunciation* left = nullptr,
                          const Pronunciation* right = nullptr) {
  WordReading first = read_single(word.substr(0, at), options, left);
  const WordReading second = read_single(word.substr(at), options, right);
  // An m that ends the first word is ン before b, f, m, p, v: "shampoo".
  constexpr std::string_view kMu = "ム";
  const char next = word[at] | 0x20;
  if (first.katakana.ends_with(kMu) &&
      std::string_view("bfmpv").find(next) != std::string_view::npos) {
    first.katakana.replace(first.katakana.size() - kMu.size(), kMu.size(), "ン");
  }
  first.katakana += second.katakana;
  if (!first.phonemes.empty() && !second.phonemes.empty()) first.phonemes += " + ";
  first.phonemes += second.phonemes;
  first.source = source;
  return first;
}

// A hyphenated word that no source holds whole: its parts, read in turn.
WordReading read_parts(std::string_view word, const WordOptions& options) {
  WordReading whole;
  bool first = true;
  std::size_t start = 0;
  while (start <= word.size()) {
    std::size_t end = word.find('-', start);
    if (end == std::string_view::npos) end = word.size();
    WordReading part = read_single(word.substr(start, end - start), options);
    whole.katakana += part.katakana;
    if (!whole.phonemes.empty() && !part.phonemes.empty()) whole.phonemes += " - ";
    whole.phonemes += part.phonemes;
    whole.source =
        first ? part.source : (part.source == whole.source ? whole.source : Source::kRules);
    first = false;
    start = end + 1;
  }
  return whole;
}

// Where a word written in capitals within ("TikTok", "PlayStation") splits:
// before its first capital after a small letter; 0 if it has none.
std::size_t camel_case_split(std::string_view word) {
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    if (is_upper(word[i]) && word[i - 1] >= 'a' && word[i - 1] <= 'z') return i;
  }
  return 0;
}

WordReading read_single(std::string_view word, const WordOptions& options,
                        const Pronunciation* known) {
  if (options.lexicon != nullptr) {
    if (const std::string* kana = options.lexicon->find(word)) return {*kana, "", Source::kLexicon};
  }
  if (const std::string_view kana = find_loanword(word); !kana.empty()) {
    return {std::string(kana), "", Source::kLoanwordTable};
  }
  internal::Lent<Pronunciation> lent;
  Pronunciation& p = *lent;
  const Pronunciation& said = known != nullptr ? *known : p;
  const bool found = (known != nullptr || find_pronunciation(word, p)) && !said.empty();
  const bool capitals = is_capitals(word);
  if (capitals && word.size() == 1 && word != "A" && word != "I") {
    return {letter_names(word), "", Source::kAcronym};
  }
  if (capitals && word.size() >= 2 && word.size() <= 5 &&
      (!has_vowel_letter(word) || !found || spelled_as_letters(word, said))) {
    return {letter_names(word), "", Source::kAcronym};
  }
  if (const std::size_t at = camel_case_split(word); at != 0 && !found) {
    return read_compound(word, at, Source::kRules, options);
  }
  if (found) {
    internal::Lent<Pronunciation> left;
    internal::Lent<Pronunciation> right;
    if (const std::size_t at = compound_split(word, &said, *left, *right); at != 0) {
      return read_compound(word, at, Source::kDictionary, options, &*left, &*right);
    }
    return from_phonemes(LowerCase(word).text(), said, Source::kDictionary, options);
  }
  if (word.find('-') != std::string_view::npos) return read_parts(word, options);
  const LowerCase lower(word);
  if (find_through_base(lower.text(), p)) {
    return from_phonemes(lower.text(), p, Source::kBaseForm, options);
  }
  Pronunciation unused;
  if (const std::size_t at = compound_split(lower.text(), nullptr, unused, unused); at != 0) {
    return read_compound(word, at, Source::kBaseForm, options);
  }
  const AlignedPronunciation aligned = rule_pronunciation(word);
  WordReading reading{
      pronunciation_to_katakana(lower.text(), aligned, {.vu = options.vu}), {}, Source::kRules};
  if (options.phonemes) {
    p.clear();
    for (const AlignedPhoneme& a : aligned) p.push_back(a.phoneme);
    reading.phonemes = arpabet_text(p);
  }
  return reading;
}

}  // namespace

std::string_view source_name(Source source) {
  switch (source) {
    case Source::kLexicon:
      return "lexicon";
    case Source::kLoanwordTable:
      return "loanword";
    case Source::kDictionary:
      return "dictionary";
    case Source::kBaseForm:
      return "base";
    case Source::kAcronym:
      return "acronym";
    case Source::kNumber:
      return "number";
    case Source::kRules:
      return "rules";
    case Source::kText:
      break;
  }
  return "text";
}

WordReading read_word(std::string_view word, const WordOptions& options) {
  return read_single(word, options);
}

}  // namespace romify::reading
