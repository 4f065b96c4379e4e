#include "romaji/romaji_assembly.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

constexpr bool is(int c, CharacterClass cls) {
  return c != kNoCharacter && (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// "ts", "ch" and "sh", handled as one consonant.
constexpr bool is_consonant_pair(int first, int second) {
  return (second == 's' && first == 't') || (second == 'h' && (first == 'c' || first == 's'));
}

constexpr int echo_vowel(int consonant) { return consonant == 't' || consonant == 'd' ? 'o' : 'u'; }

// What a step writes when it depends on the character and the next one
// alone, and uses only the character. Such a step copies the character where
// it stands: a space, a character written as it is, or the first of two
// equal ones. Or it writes a consonant: before a vowel that follows it bare,
// with si, ti, tu and hu spelled shi, chi, tsu and fu; before another
// consonant, with its echo vowel, m as n, unless it is k, whose doubling
// depends on what was written before. A length of 0: the step needs more
// than the two characters.
struct PlainStep {
  char text[2] = {};
  std::uint8_t length = 0;
};

constexpr PlainStep plain_step(int c, int next) {
  const auto byte = [](int b) { return static_cast<char>(b); };
  if (c == ' ' || is(c, kPassThrough) || next == c) return {{byte(c)}, 1};
  if (is(next, kVowelFollower)) {
    if (next == 'i' && (c == 's' || c == 't')) return {{c == 's' ? 's' : 'c', 'h'}, 2};
    if (next == 'u' && c == 't') return {{'t', 's'}, 2};
    if (next == 'u' && c == 'h') return {{'f'}, 1};
    return {{byte(c)}, 1};
  }
  if (next == ' ' || next == kNoCharacter || c == 'k' || is_consonant_pair(c, next)) return {};
  if (c == 'm') return {{'n'}, 1};
  return {{byte(c), byte(echo_vowel(c))}, 2};
}

// The plain steps of the characters that syllable strings are made of, by
// class: 1 + the place in kAlphabet, 0 for any other byte, whose steps are
// never taken from the table, and kEndClass for the end of the string as the
// next character.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz^ ";
constexpr std::size_t kEndClass = kAlphabet.size() + 1;

constexpr std::array<std::uint8_t, 256> kStepClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    classes[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i + 1);
  }
  return classes;
}();

using PlainStepTable = std::array<std::array<PlainStep, kEndClass + 1>, kEndClass>;
constexpr PlainStepTable kPlainSteps = [] {
  PlainStepTable table{};
  // A byte outside the alphabet equals none in it and is no vowel: NUL
  // stands for them all as the next character.
  const auto character = [](std::size_t cls) -> int {
    if (cls == kEndClass) return kNoCharacter;
    return cls == 0 ? 0 : static_cast<unsigned char>(kAlphabet[cls - 1]);
  };
  for (std::size_t c = 1; c < kEndClass; ++c) {
    for (std::size_t next = 0; next <= kEndClass; ++next) {
      table[c][next] = plain_step(character(c), character(next));
    }
  }
  return table;
}();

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

  // Returns the end of what it wrote. Most steps are plain, looked up by the
  // classes of two characters; the rest are worked out one by one.
  char* run() {
    if (size_ != 0) {
      std::size_t cls = kStepClasses[in_[0]];
      for (; i_ + 1 < size_;) {
        const std::size_t next = kStepClasses[in_[i_ + 1]];
        const PlainStep& plain = kPlainSteps[cls][next];
        if (plain.length != 0) {
          std::memcpy(out_, plain.text, sizeof(plain.text));
          out_ += plain.length;
          ++i_;
          cls = next;
        } else {
          step();
          if (i_ < size_) cls = kStepClasses[in_[i_]];
        }
      }
      while (i_ < size_) step();
    }
    while (out_ != start_ && out_[-1] == ' ') --out_;
    return out_;
  }

 private:
  int at(std::size_t index) const { return index < size_ ? in_[index] : kNoCharacter; }
  void put(int c) { *out_++ = static_cast<char>(c); }

  void step() {
    const unsigned char c = in_[i_];
    const int next = at(i_ + 1);
    if (const PlainStep plain = plain_step(c, next); plain.length != 0) {
      for (std::size_t k = 0; k < plain.length; ++k) put(plain.text[k]);
    } else {
      // A pair is written as its first character and the consonant of its
      // second; no other consonant is followed by a vowel here, so it is
      // written as it stands.
      if (is_consonant_pair(c, next)) put(in_[i_++]);
      write_consonant(in_[i_], at(i_ + 1));
    }
    ++i_;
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
