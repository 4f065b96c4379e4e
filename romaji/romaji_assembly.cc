#include "romaji/romaji_assembly.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/output_buffer.h"

namespace romify {
namespace {

// Stands for the character after the last one, which equals no character.
constexpr int kNoCharacter = -1;

// The character classes of the assembly, as bits of one table entry so that
// each test is one look-up.
enum CharacterClass : std::uint8_t {
  kPassThrough = 1,    // ^ a i u e o n y: copied unchanged where they stand
  kVowelFollower = 2,  // a i u e o y: a consonant before one is written bare
  kNeverDoubled = 4,   // n m g h r s z
};

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (const char c : std::string_view("^aiueony")) classes[c] |= kPassThrough;
  for (const char c : std::string_view("aiueoy")) classes[c] |= kVowelFollower;
  for (const char c : std::string_view("nmghrsz")) classes[c] |= kNeverDoubled;
  return classes;
}();

bool is(int c, CharacterClass cls) {
  return c != kNoCharacter && (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// "ts", "ch" and "sh", handled as one consonant.
bool is_consonant_pair(int first, int second) {
  return (second == 's' && first == 't') || (second == 'h' && (first == 'c' || first == 's'));
}

int echo_vowel(int consonant) { return consonant == 't' || consonant == 'd' ? 'o' : 'u'; }

// The assembly of one syllable string. A space is written as soon as it is
// read, and the spaces left at the end are taken back: the same as holding
// spaces back until the next character written, since every other step
// writes something.
class Assembler {
 public:
  Assembler(std::string_view syllables, char* out)
      : in_(reinterpret_cast<const unsigned char*>(syllables.data())),
        size_(syllables.size()),
        start_(out),
        out_(out) {}

  // Returns the end of what it wrote.
  char* run() {
    while (i_ < size_) step();
    while (out_ != start_ && out_[-1] == ' ') --out_;
    return out_;
  }

 private:
  int at(std::size_t index) const { return index < size_ ? in_[index] : kNoCharacter; }
  void put(int c) { *out_++ = static_cast<char>(c); }

  void step() {
    const unsigned char c = in_[i_];
    const int next = at(i_ + 1);
    if (c == ' ' || is(c, kPassThrough) || next == c) {
      // The second of two equal letters is handled on its own next time.
      put(c);
      ++i_;
      return;
    }
    if (is_consonant_pair(c, next)) {
      put(c);
      ++i_;
      write_consonant(in_[i_], at(i_ + 1));
    } else {
      write_consonant(substitute(c, next), next);
    }
    ++i_;
  }

  // Spells si, ti, tu and hu as shi, chi, tsu and fu: writes what comes
  // before the new consonant and returns the consonant, which a vowel follows.
  int substitute(int k, int next) {
    if (next == 'i' && (k == 's' || k == 't')) {
      put(k == 's' ? 's' : 'c');
      return 'h';
    }
    if (next == 'u' && k == 't') {
      put('t');
      return 's';
    }
    if (next == 'u' && k == 'h') return 'f';
    return k;
  }

  // Writes the consonant k at i_, followed by `next`, with what it needs of
  // an echo vowel, doubling and a skipped space; leaves i_ on the last
  // character used.
  void write_consonant(int k, int next) {
    if (is(next, kVowelFollower)) {
      put(k);
      return;
    }
    if (next == ' ') {
      // Liaison: look past one space for a vowel that begins the next word.
      ++i_;
      next = at(i_ + 1);
      if (is(next, kVowelFollower)) {
        put(k);
        return;
      }
    }
    // Nothing written yet counts as a space before.
    const int last = out_ != start_ ? static_cast<unsigned char>(out_[-1]) : ' ';
    const bool doubling_allowed = !is(k, kNeverDoubled) && last != ' ' && last != k;
    const bool word_final = next == kNoCharacter || next == ' ';
    if (doubling_allowed && (word_final || k == 'k')) put(k);
    if (k == 'm' && !word_final) {
      put('n');
    } else {
      put(k);
      put(echo_vowel(k));
    }
  }

  const unsigned char* in_;
  std::size_t size_;
  char* start_;
  char* out_;
  std::size_t i_ = 0;
};

}  // namespace

std::string syllables_to_romaji(std::string_view syllables) {
  // Each byte gives at most three: a consonant once more, itself and its
  // echo vowel.
  OutputBuffer romaji(3 * syllables.size());
  romaji.set_end(Assembler(syllables, romaji.end()).run());
  return romaji.str();
}

}  // namespace romify
