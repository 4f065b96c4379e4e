#include "romaji/romaji_assembly.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "common/output_buffer.h"
#include "romaji/internal/romaji_pair_table.h"
#include "romaji/stage_pieces.h"

namespace romify {
namespace {

// Stands for the character after the last one, which equals no character.
constexpr int kNoCharacter = RomajiPairTable::kNoCharacter;
static_assert(kNoCharacter == kNoRomajiBefore);

// The character classes of the assembly, each a bit of one table entry.
enum CharacterClass : unsigned char {
  kPassThrough = 1,    // copied unchanged where they stand
  kVowelFollower = 2,  // a consonant followed by one of these is written bare
  kNeverDoubled = 4,
};

constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (const char c : std::string_view("^aiueony")) classes[c] |= kPassThrough;
  for (const char c : std::string_view("aiueoy")) classes[c] |= kVowelFollower;
  for (const char c : std::string_view("nmghrsz")) classes[c] |= kNeverDoubled;
  return classes;
}();

constexpr bool is(int c, CharacterClass cls) {
  return c != kNoCharacter && (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// "ts", "ch" and "sh", handled as one consonant.
constexpr bool is_consonant_pair(int first, int second) {
  return (first == 't' && second == 's') || ((first == 'c' || first == 's') && second == 'h');
}

// The assembly of one syllable string, in one pass from left to right. It
// writes to `out`, after `before`, the last character written before it
// (kNoCharacter when there is none), and needs room for three characters for
// each one of the syllable string: a consonant once more, itself and its
// echo vowel.
class Assembly {
 public:
  constexpr Assembly(std::string_view syllables, char* out, int before = kNoCharacter)
      : in_(syllables), start_(out), out_(out), before_(before) {}

  constexpr std::size_t position() const { return i_; }
  constexpr char* end() const { return out_; }

  // The steps for the character at position().
  constexpr void step() {
    const int c = at(i_);
    // 1. Space. 2. Flush. A space is written as soon as it is read, and
    //    those left at the end are taken back: the same as holding spaces
    //    back until the next character, as every other step writes.
    if (c == ' ') {
      put(' ');
      ++i_;
      return;
    }
    // 3. Pass-through.
    if (is(c, kPassThrough)) {
      put(c);
      ++i_;
      return;
    }
    // 4. Doubled letter: the first of the two alone; the second is handled
    //    at the next position.
    if (next() == c) {
      put(c);
      ++i_;
      return;
    }
    // 5. Consonant pair: its first letter, then its second as the consonant.
    const bool second_of_pair = is_consonant_pair(c, next());
    if (second_of_pair) {
      put(c);
      ++i_;
    }
    // 6. Current consonant.
    int k = at(i_);
    // 7. Syllable substitutions: si, ti, tu and hu become shi, chi, tsu and
    //    fu, as the ending writes k before the vowel.
    if (!second_of_pair) k = substitute(k);
    // 8. Ending.
    end_consonant(k);
    // 9. On to the next character.
    ++i_;
  }

  // Steps 1 to 9 for each character that begins before `stop`, except that
  // where the pair table knows what they write for a character and the
  // next, that is written at once. The last character has no next one
  // here, so it always takes the steps.
  char* run(const RomajiPairTable& plain, std::size_t stop) {
    if (in_.empty()) return out_;
    std::size_t cls = plain.class_of(in_[0]);
    while (i_ < stop && i_ + 1 < in_.size()) {
      const std::size_t next = plain.class_of(in_[i_ + 1]);
      const RomajiPairTable::Step& known = plain.step(cls, next);
      if (known.length != 0) {
        std::memcpy(out_, known.text, sizeof(known.text));
        out_ += known.length;
        ++i_;
        cls = next;
      } else {
        step();
        if (i_ < in_.size()) cls = plain.class_of(in_[i_]);
      }
    }
    while (i_ < stop) step();
    return out_;
  }

  // 2. The spaces that nothing followed are taken back.
  char* trim() {
    while (out_ != start_ && out_[-1] == ' ') --out_;
    return out_;
  }

  // The last character written, by this assembly or before it.
  constexpr int last() const {
    return out_ != start_ ? static_cast<unsigned char>(out_[-1]) : before_;
  }

 private:
  constexpr int at(std::size_t index) const {
    return index < in_.size() ? static_cast<unsigned char>(in_[index]) : kNoCharacter;
  }
  constexpr int next() const { return at(i_ + 1); }
  constexpr void put(int c) { *out_++ = static_cast<char>(c); }

  constexpr int substitute(int k) {
    const int n = next();
    if (k == 's' && n == 'i') return put('s'), 'h';
    if (k == 't' && n == 'i') return put('c'), 'h';
    if (k == 't' && n == 'u') return put('t'), 's';
    if (k == 'h' && n == 'u') return 'f';
    return k;
  }

  // Writes the consonant k at position() with what it needs of an echo
  // vowel and doubling; leaves position() on the last character it used.
  constexpr void end_consonant(int k) {
    bool may_skip_space = true;
    for (;;) {
      const int after = next();
      // 1. Before a vowel, bare.
      if (is(after, kVowelFollower)) {
        put(k);
        return;
      }
      // 2. Not at the start of the result, nor after a space or k.
      const int before = last();
      const bool doubling_allowed =
          !is(k, kNeverDoubled) && before != kNoCharacter && before != ' ' && before != k;
      // 3. Its echo vowel.
      const int echo_vowel = k == 't' || k == 'd' ? int{'o'} : int{'u'};
      // 4. Liaison: once, look past one space to what begins the next word;
      //    the space is dropped.
      if (may_skip_space && after == ' ') {
        may_skip_space = false;
        ++i_;
        continue;
      }
      // 5. Word-final: the end of the string or a space follows.
      const bool word_final = after == kNoCharacter || after == ' ';
      // 6. Doubled: at the end of a word, and k before a consonant.
      if (doubling_allowed && (word_final || k == 'k')) put(k);
      // 7. m before a consonant becomes n.
      if (k == 'm' && !word_final) {
        put('n');
      } else {
        put(k);
        put(echo_vowel);
      }
      return;
    }
  }

  std::string_view in_;
  char* start_;
  char* out_;
  int before_;
  std::size_t i_ = 0;
};

// A step reads the character after the one it begins at, and, as the second
// letter of a pair and a space it looks past, up to three.
constexpr std::size_t kLookahead = 3;

// The step for c followed by `next`, after a result whose last character is
// `last`.
constexpr RomajiPairTable::Probe probe(int c, int next, int last) {
  char in[2] = {static_cast<char>(c), static_cast<char>(next)};
  char out[8] = {};
  Assembly assembly(std::string_view(in, next != kNoCharacter ? 2 : 1), out, last);
  assembly.step();
  RomajiPairTable::Probe result;
  result.consumed = assembly.position();
  result.length = static_cast<std::size_t>(assembly.end() - out);
  for (std::size_t k = 0; k < result.length && k < sizeof(result.text); ++k) {
    result.text[k] = out[k];
  }
  return result;
}

constinit const RomajiPairTable kPairTable = RomajiPairTable::build(probe);

}  // namespace

std::size_t romaji_piece(std::string_view syllables, bool at_end, int& last, char*& out) {
  const std::size_t size = syllables.size();
  Assembly assembly(syllables, out, last);
  out = assembly.run(kPairTable, at_end ? size : size - std::min(size, kLookahead));
  last = assembly.last();
  return assembly.position();
}

std::string syllables_to_romaji(std::string_view syllables) {
  OutputBuffer romaji(romaji_bound(syllables.size()));
  Assembly assembly(syllables, romaji.end());
  assembly.run(kPairTable, syllables.size());
  romaji.set_end(assembly.trim());
  return romaji.str();
}

}  // namespace romify
