#include "loanword/compound_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "lexicon/pronouncing_dictionary.h"

namespace romify::loanword {

using lexicon::find_pronunciation;
using lexicon::holds_word;
using lexicon::is_vowel;
using lexicon::may_hold_word;
using lexicon::Phone;
using lexicon::Pronunciation;
using lexicon::Stress;

namespace {

bool same_vowel(Phone whole, Phone part, bool weakened);

// Whether the phones of a part, `b`, are those of the whole word, `a`, from
// `from` on, vowel for vowel as same_vowel() counts them. A weak vowel of
// the whole may stand for any short vowel of a second part ("mattress" as
// "matt" and "ress"), but only for a weak one of a first part: the first part
// keeps the stress it has alone, and "device" is no "dev" and "ice".
bool same_phones(const Pronunciation& a, const Pronunciation& b, std::size_t from, bool second) {
  if (a.size() < from + b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const Phone whole = a[from + i].phone;
    const bool weakened = second || b[i].stress == Stress::kNone;
    if (whole != b[i].phone &&
        !(is_vowel(whole) && is_vowel(b[i].phone) && same_vowel(whole, b[i].phone, weakened))) {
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
    "age",  "ery",  "ant",  "ent",  "ium",  "ual",  "ure",  "ier",  "ide",  "ive",  "ile",  "hood",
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
    "up",  "out", "off", "top", "tie", "box", "cup", "pot", "way", "car", "bar", "cat", "dog",
    "pad", "pod", "set", "web", "pin", "pen", "map", "bus", "boy", "fly", "eye", "ear", "arm",
    "leg", "bag", "bed", "sun", "air", "sea", "ice", "oil", "tea", "pie", "egg", "ham", "jam",
    "cap", "hat", "art", "war", "gun", "net", "end", "tag", "hub", "bot", "lab", "kit",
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

bool first_may_stand(std::string_view part) {
  return part.size() >= 3 || one_of<kShortFirstParts>(part);
}

[[gnu::always_inline]] inline bool last_may_stand(std::string_view part, bool verified) {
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
// a of "soft" as the dictionary says it alone or within "software", and,
// where `weakened`, a weak vowel of the whole for a short one of the part.
bool same_vowel(Phone whole, Phone part, bool weakened) {
  if (whole == part) return true;
  const auto either = [&](Phone a, Phone b) {
    return (whole == a && part == b) || (whole == b && part == a);
  };
  if (either(Phone::AA, Phone::AO)) return true;
  const bool weak = weakened && (whole == Phone::AH || whole == Phone::IH);
  return weak && (part == Phone::EH || part == Phone::IH || part == Phone::AH || part == Phone::AE);
}

// The pronouncing dictionary's lookups, with its filter first, which
// turns most parts away before any search.
struct Dictionary {
  static bool may_hold(std::string_view word) { return may_hold_word(word); }
  static bool holds(std::string_view word) { return holds_word(word); }
  static bool find(std::string_view word, Pronunciation& out) {
    return find_pronunciation(word, out);
  }
};

// The lookups that a caller gives.
struct GivenDictionary {
  const PronunciationLookup& lookup;
  static bool may_hold(std::string_view /*word*/) { return true; }
  bool holds(std::string_view word) const { return lookup(word, nullptr); }
  bool find(std::string_view word, Pronunciation& out) const { return lookup(word, &out); }
};

template <typename Lookups>
std::size_t split(std::string_view word, const Pronunciation* whole, Pronunciation& left,
                  Pronunciation& right, const Lookups& dictionary) {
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
    // The second part first, as fewer of them are words.
    if (!dictionary.may_hold(second) || !dictionary.may_hold(first)) continue;
    if (whole == nullptr) {
      if (dictionary.holds(second) && dictionary.holds(first)) return at;
      continue;
    }
    // The second part read only where the first says the start of the word.
    if (!dictionary.find(first, left) || !same_phones(*whole, left, 0, false)) continue;
    if (!dictionary.find(second, right)) continue;
    if (left.size() + right.size() == whole->size() &&
        same_phones(*whole, right, left.size(), true)) {
      return at;
    }
  }
  return 0;
}

}  // namespace

std::size_t compound_split(std::string_view word, const Pronunciation* whole, Pronunciation& left,
                           Pronunciation& right) {
  return split(word, whole, left, right, Dictionary{});
}

std::size_t compound_split(std::string_view word, const Pronunciation* whole, Pronunciation& left,
                           Pronunciation& right, const PronunciationLookup& lookup) {
  return split(word, whole, left, right, GivenDictionary{lookup});
}

}  // namespace romify::loanword
