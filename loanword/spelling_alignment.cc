#include "loanword/spelling_alignment.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace romify::loanword {

using lexicon::kPhoneCount;
using lexicon::Stress;

using lexicon::is_vowel;
using lexicon::Phone;
using lexicon::Phoneme;
using lexicon::Pronunciation;

namespace {

// How vowel phonemes are usually spelled: a group of letters listed here
// costs nothing, a group holding the first-named letter a little, any other
// group more. Only the relative costs matter.
struct VowelSpellings {
  Phone phone;
  std::string_view main_letters;           // letters a group should hold
  std::array<std::string_view, 16> usual;  // groups that usually spell it
};

// clang-format off
constexpr VowelSpellings kVowelSpellings[] = {
    {Phone::AA, "ao", {"a", "o", "aa", "au", "ea", "ow", "ah"}},
    {Phone::AE, "a",  {"a", "ai", "au"}},
    {Phone::AH, "aeiouy", {"a", "e", "i", "o", "u", "ou", "oo", "io", "ia", "ai", "eo", "ei", "y", "ua", "oi", "iou"}},
    {Phone::AO, "oa", {"o", "a", "au", "aw", "ou", "oa", "oo", "ao"}},
    {Phone::AW, "oa", {"ou", "ow", "au", "ao"}},
    {Phone::AY, "iy", {"i", "y", "ie", "ai", "ei", "ey", "uy", "ye", "ui", "eye", "aye"}},
    {Phone::EH, "e",  {"e", "ea", "a", "ai", "ie", "ue", "ei", "eo", "ae", "ay", "u"}},
    {Phone::ER, "eiuoa", {"e", "i", "u", "o", "a", "ea", "ou", "y", "ue", "ee", "oo"}},
    {Phone::EY, "ae", {"a", "ai", "ay", "ey", "ei", "ea", "e", "ae", "ee", "au", "aye", "eig"}},
    {Phone::IH, "iye", {"i", "y", "e", "ee", "ie", "ui", "a", "u", "o", "ea", "ei", "ia", "ai"}},
    {Phone::IY, "eiy", {"e", "ee", "ea", "ie", "ei", "y", "i", "ey", "eo", "ae", "oe", "ay", "eye"}},
    {Phone::OW, "o",  {"o", "oa", "ow", "oe", "ou", "ew", "eau", "au", "oo", "owe"}},
    {Phone::OY, "o",  {"oi", "oy", "uoy", "eu"}},
    {Phone::UH, "uo", {"oo", "u", "ou", "o"}},
    {Phone::UW, "uo", {"oo", "u", "ew", "ue", "o", "ou", "ui", "eu", "oe", "ieu", "iew", "oeu"}},
};
// clang-format on

// For each phone, its row of kVowelSpellings; AH's, which takes any vowel
// letter, for the consonants.
constexpr std::array<std::uint8_t, kPhoneCount> kSpellingRows = [] {
  std::array<std::uint8_t, kPhoneCount> rows{};
  rows.fill(2);
  for (std::size_t i = 0; i < std::size(kVowelSpellings); ++i) {
    rows[static_cast<std::size_t>(kVowelSpellings[i].phone)] = static_cast<std::uint8_t>(i);
  }
  return rows;
}();

// Letters as the costs compare them: a group of up to four letters as one
// number, a byte a letter, and the set of the letters a to z that it holds.
// No spelling of the table is longer, and no byte of a code of letters is
// 0xFF, so kNoCode matches no group and a longer group matches no code.
struct Letters {
  std::uint32_t code;
  std::uint32_t set;
};
constexpr std::uint32_t kNoCode = 0xFFFFFFFF;

constexpr Letters letters_of(std::string_view letters) {
  Letters l{letters.size() > 4 ? kNoCode : 0, 0};
  for (const char c : letters) {
    if (letters.size() <= 4) l.code = l.code << 8 | static_cast<unsigned char>(c);
    if (c >= 'a' && c <= 'z') l.set |= std::uint32_t{1} << (c - 'a');
  }
  return l;
}

// kVowelSpellings as codes: the usual spellings (kNoCode for none), and the
// set of the main letters.
struct SpellingCodes {
  std::array<std::uint32_t, 16> usual;
  std::uint32_t usual_letters;  // the usual spellings of one letter, as a set
  std::uint32_t main_letters;
};

constexpr std::array<SpellingCodes, std::size(kVowelSpellings)> kSpellingCodes = [] {
  std::array<SpellingCodes, std::size(kVowelSpellings)> codes{};
  for (std::size_t row = 0; row < codes.size(); ++row) {
    // A copy: g++ 12 takes reading its members in a constant expression, not
    // reading them through a reference.
    const VowelSpellings spellings = kVowelSpellings[row];
    for (std::size_t u = 0; u < spellings.usual.size(); ++u) {
      const std::string_view usual = spellings.usual[u];
      codes[row].usual[u] = usual.empty() ? kNoCode : letters_of(usual).code;
      if (usual.size() == 1) codes[row].usual_letters |= letters_of(usual).set;
    }
    codes[row].main_letters = letters_of(spellings.main_letters).set;
  }
  return codes;
}();

const SpellingCodes& spellings_of(Phone phone) {
  return kSpellingCodes[kSpellingRows[static_cast<std::size_t>(phone)]];
}

// What a letter may be in a vowel group: a e i o u always; y unless it
// starts the word or stands before a vowel ("yes", "beyond"); w after a
// vowel and not before one ("law", "show", but "power").
enum LetterKind : std::uint8_t { kConsonantLetter, kVowelLetter, kLetterY, kLetterW };

constexpr std::array<LetterKind, 256> kLetterKinds = [] {
  std::array<LetterKind, 256> kinds{};
  for (const char c : std::string_view("aeiou"))
    kinds[static_cast<unsigned char>(c)] = kVowelLetter;
  kinds['y'] = kLetterY;
  kinds['w'] = kLetterW;
  return kinds;
}();

// A group's letters, and as the costs compare them: all of them, the
// first, and the others.
struct Group {
  std::size_t begin, end;
  Letters all, first, rest;
  int silent;  // silent_cost()
};

constexpr std::size_t kMaxGroups = 24;
constexpr std::size_t kMaxVowels = 24;

// Costs in tenths.
constexpr int kUsual = 0;
constexpr int kMainLetter = 5;
constexpr int kUnusual = 15;
constexpr int kSplit = 3;     // a group that gives two vowels
constexpr int kNoGroup = 20;  // a vowel written by no letter
constexpr int kInfinite = std::numeric_limits<int>::max() / 4;

int vowel_cost(Phone phone, Letters letters) {
  const SpellingCodes& s = spellings_of(phone);
  if (letters.code < 0x100) {  // one letter, the most groups: its set is its code
    if ((s.usual_letters & letters.set) != 0) return kUsual;
  } else {
    bool usual = false;
    for (const std::uint32_t code : s.usual) usual |= code == letters.code;
    if (usual) return kUsual;
  }
  return (s.main_letters & letters.set) != 0 ? kMainLetter : kUnusual;
}

// What it costs for a group to say nothing: little for a final e (or one
// before a final s or d, "cakes", "baked") and the u after g or q ("guess",
// "plaque"), more for any other e, most for the rest.
int silent_cost(std::string_view s, Group g) {
  const std::string_view letters = s.substr(g.begin, g.end - g.begin);
  const std::size_t rest = s.size() - g.end;
  if (letters == "e") {
    if (rest == 0) return 2;
    if (rest == 1 && (s.back() == 's' || s.back() == 'd')) return 5;
    return 12;
  }
  if (letters[0] == 'u' && g.begin > 0 && (s[g.begin - 1] == 'g' || s[g.begin - 1] == 'q')) {
    return 3;
  }
  if (letters == "ue" && rest == 0) return 4;  // "league", "tongue"
  return 25;
}

// A schwa may be written by no letter ("rhythm", "prism"), the other weak
// vowels a little less readily, a stressed one less still, any other least.
int unvoiced_vowel_cost(Phoneme p) {
  const bool weak = p.phone == Phone::AH || p.phone == Phone::IH || p.phone == Phone::ER;
  if (!weak) return kNoGroup + 10;
  if (p.stress == Stress::kPrimary || p.stress == Stress::kSecondary) return kNoGroup + 5;
  return p.phone == Phone::AH ? kNoGroup : kNoGroup + 1;
}

// The vowel groups of a spelling and the vowels of a pronunciation, and
// which group's letters each vowel takes.
struct Alignment {
  std::array<Group, kMaxGroups> groups;
  std::size_t group_count = 0;
  std::array<std::size_t, kMaxVowels> vowels;  // indices into the phonemes
  std::size_t vowel_count = 0;
  std::array<bool, kMaxVowels> placed{};  // the vowel has letters
};

// The phonemes with empty spans, and the groups and vowels to align, each
// letter looked at once.
void start_alignment(std::string_view spelling, const Pronunciation& phonemes,
                     AlignedPronunciation& aligned, Alignment& a) {
  aligned.resize(phonemes.size());
  for (std::size_t k = 0; k < phonemes.size(); ++k) aligned[k] = {phonemes[k], 0, 0};

  // Each letter is in a group or not as its kind and its neighbours' tell;
  // the group that would end at each letter is written, and kept where one
  // does. Written without branches, since whether a letter is a vowel is
  // what a branch could least foretell.
  const auto kind = [&](std::size_t i) {
    return i < spelling.size() ? kLetterKinds[static_cast<unsigned char>(spelling[i])]
                               : kConsonantLetter;
  };
  std::size_t group_begin = 0;
  bool in_group = false;
  LetterKind before = kConsonantLetter;
  LetterKind here = kind(0);
  for (std::size_t i = 0; i < spelling.size() && a.group_count < kMaxGroups; ++i) {
    const LetterKind after = kind(i + 1);
    const bool glide = (here == kLetterY) | ((here == kLetterW) & (before == kVowelLetter));
    const bool vowel = (here == kVowelLetter) | (glide & (i != 0) & (after != kVowelLetter));
    group_begin = vowel && !in_group ? i : group_begin;
    a.groups[a.group_count].begin = group_begin;
    a.groups[a.group_count].end = i;
    a.group_count += static_cast<std::size_t>(in_group & !vowel);
    in_group = vowel;
    before = here;
    here = after;
  }
  if (in_group && a.group_count < kMaxGroups) {
    a.groups[a.group_count].begin = group_begin;
    a.groups[a.group_count].end = spelling.size();
    ++a.group_count;
  }

  for (std::size_t k = 0; k < phonemes.size() && a.vowel_count < kMaxVowels; ++k) {
    a.vowels[a.vowel_count] = k;
    a.vowel_count += static_cast<std::size_t>(is_vowel(phonemes[k].phone));
  }
}

// The groups' letters as the costs compare them; a group of one letter
// gives no two vowels, so only longer ones have their first letter and the
// rest apart.
void weigh_groups(std::string_view spelling, Alignment& a) {
  for (std::size_t g = 0; g < a.group_count; ++g) {
    Group& group = a.groups[g];
    const std::string_view letters = spelling.substr(group.begin, group.end - group.begin);
    group.all = letters_of(letters);
    if (letters.size() >= 2) {
      group.first = letters_of(letters.substr(0, 1));
      group.rest = letters_of(letters.substr(1));
    }
    group.silent = silent_cost(spelling, group);
  }
}

// Gives the vowels their groups by the cheapest assignment.
void place_vowels(AlignedPronunciation& aligned, Alignment& a) {
  // cost[g][v]: the cheapest way for the first g groups to give the first v
  // vowels; how[g][v] the step that got there: 0 group silent, 1 one vowel,
  // 2 two vowels, 3 a vowel with no group.
  // Only the cells of the groups and vowels there are are used.
  std::array<std::array<int, kMaxVowels + 1>, kMaxGroups + 1> cost;
  std::array<std::array<std::uint8_t, kMaxVowels + 1>, kMaxGroups + 1> how;
  const std::size_t group_count = a.group_count;
  const std::size_t vowel_count = a.vowel_count;
  std::array<Phone, kMaxVowels> vowel_phones;
  std::array<int, kMaxVowels> unvoiced;  // unvoiced_vowel_cost()
  for (std::size_t v = 0; v < vowel_count; ++v) {
    const Phoneme& vowel = aligned[a.vowels[v]].phoneme;
    vowel_phones[v] = vowel.phone;
    unvoiced[v] = unvoiced_vowel_cost(vowel);
    // The schwa of a final -sm, -thm (a last vowel before a last m) is the
    // likeliest to have no letter: "capitalism", not "capitlism".
    const std::size_t at = a.vowels[v];
    if (vowel.phone == Phone::AH && v + 1 == vowel_count && at + 2 == aligned.size() &&
        aligned[at + 1].phoneme.phone == Phone::M) {
      --unvoiced[v];
    }
  }
  for (std::size_t g = 0; g <= group_count; ++g) {
    std::fill_n(cost[g].begin(), vowel_count + 1, kInfinite);
    std::fill_n(how[g].begin(), vowel_count + 1, std::uint8_t{0});
  }
  cost[0][0] = 0;
  for (std::size_t g = 0; g <= group_count; ++g) {
    for (std::size_t v = 0; v <= vowel_count; ++v) {
      const int here = cost[g][v];
      if (here >= kInfinite) continue;
      auto relax = [&](std::size_t g2, std::size_t v2, int step, std::uint8_t kind) {
        if (here + step < cost[g2][v2]) {
          cost[g2][v2] = here + step;
          how[g2][v2] = kind;
        }
      };
      if (v < vowel_count) relax(g, v + 1, unvoiced[v], 3);
      if (g == group_count) continue;
      const Group& gr = a.groups[g];
      relax(g + 1, v, gr.silent, 0);
      if (v < vowel_count) relax(g + 1, v + 1, vowel_cost(vowel_phones[v], gr.all), 1);
      if (v + 1 < vowel_count && gr.end - gr.begin >= 2) {
        const int split = kSplit + vowel_cost(vowel_phones[v], gr.first) +
                          vowel_cost(vowel_phones[v + 1], gr.rest);
        relax(g + 1, v + 2, split, 2);
      }
    }
  }

  // Walk the steps back, giving each vowel its letters.
  std::size_t g = group_count;
  std::size_t v = vowel_count;
  while (g > 0 || v > 0) {
    switch (how[g][v]) {
      case 0:
        --g;
        break;
      case 1:
        --g;
        --v;
        aligned[a.vowels[v]].begin = a.groups[g].begin;
        aligned[a.vowels[v]].end = a.groups[g].end;
        a.placed[v] = true;
        break;
      case 2:
        --g;
        v -= 2;
        aligned[a.vowels[v]].begin = a.groups[g].begin;
        aligned[a.vowels[v]].end = a.groups[g].begin + 1;
        aligned[a.vowels[v + 1]].begin = a.groups[g].begin + 1;
        aligned[a.vowels[v + 1]].end = a.groups[g].end;
        a.placed[v] = a.placed[v + 1] = true;
        break;
      default:
        --v;
        break;
    }
  }
}

// Gives each vowel the next group, whole, while there is one.
void place_vowels_in_order(AlignedPronunciation& aligned, Alignment& a) {
  for (std::size_t v = 0; v < a.vowel_count && v < a.group_count; ++v) {
    aligned[a.vowels[v]].begin = a.groups[v].begin;
    aligned[a.vowels[v]].end = a.groups[v].end;
    a.placed[v] = true;
  }
}

// A vowel with no letters stands where the letters between its neighbours
// are; each consonant gets the letters between the vowels around it.
void place_consonants(std::string_view spelling, AlignedPronunciation& aligned,
                      const Alignment& a) {
  // following[v]: where the letters of the first vowel from v on that has
  // letters begin; the spelling's end if none has.
  std::array<std::size_t, kMaxVowels + 1> following;
  following[a.vowel_count] = spelling.size();
  for (std::size_t v = a.vowel_count; v-- > 0;) {
    following[v] = a.placed[v] ? aligned[a.vowels[v]].begin : following[v + 1];
  }
  std::size_t previous_end = 0;
  std::size_t next_vowel = 0;
  for (std::size_t k = 0; k < aligned.size(); ++k) {
    if (next_vowel < a.vowel_count && a.vowels[next_vowel] == k) {
      if (!a.placed[next_vowel]) aligned[k].begin = aligned[k].end = previous_end;
      previous_end = aligned[k].end;
      ++next_vowel;
      continue;
    }
    aligned[k].begin = previous_end;
    aligned[k].end = std::max(following[next_vowel], previous_end);
  }
}

}  // namespace

AlignedPronunciation align_spelling(std::string_view spelling, const Pronunciation& phonemes) {
  AlignedPronunciation aligned;
  align_spelling(spelling, phonemes, aligned);
  return aligned;
}

void align_spelling(std::string_view spelling, const Pronunciation& phonemes,
                    AlignedPronunciation& aligned) {
  Alignment a;
  start_alignment(spelling, phonemes, aligned, a);
  weigh_groups(spelling, a);
  place_vowels(aligned, a);
  place_consonants(spelling, aligned, a);
}

void align_spelling_in_order(std::string_view spelling, const Pronunciation& phonemes,
                             AlignedPronunciation& aligned) {
  Alignment a;
  start_alignment(spelling, phonemes, aligned, a);
  place_vowels_in_order(aligned, a);
  place_consonants(spelling, aligned, a);
}

}  // namespace romify::loanword
