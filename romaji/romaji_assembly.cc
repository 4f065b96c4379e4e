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

char echo_vowel(char consonant) { return consonant == 't' || consonant == 'd' ? 'o' : 'u'; }

class Assembler {
 public:
  // Each byte gives at most three: a consonant once more, itself and its
  // echo vowel.
  explicit Assembler(std::string_view syllables) : in_(syllables), out_(3 * syllables.size()) {}

  std::string run() && {
    while (i_ < in_.size()) step();
    return out_.str();
  }

 private:
  int at(std::size_t index) const {
    return index < in_.size() ? static_cast<unsigned char>(in_[index]) : kNoCharacter;
  }

  void step() {
    const char c = in_[i_];
    const int next = at(i_ + 1);
    if (c == ' ') {
      ++pending_spaces_;
      ++i_;
      return;
    }
    if (pending_spaces_ != 0) {
      out_.append(pending_spaces_, ' ');
      pending_spaces_ = 0;
    }
    if (is(c, kPassThrough) || next == static_cast<unsigned char>(c)) {
      // The second of two equal letters is handled on its own next time.
      out_.push_back(c);
      ++i_;
      return;
    }
    if (is_consonant_pair(static_cast<unsigned char>(c), next)) {
      out_.push_back(c);
      ++i_;
      write_consonant(in_[i_], at(i_ + 1));
    } else {
      write_consonant(substitute(c, next), next);
    }
    ++i_;
  }

  // Spells si, ti, tu and hu as shi, chi, tsu and fu: writes what comes
  // before the new consonant and returns the consonant, which a vowel follows.
  char substitute(char k, int next) {
    if (next == 'i' && (k == 's' || k == 't')) {
      out_.push_back(k == 's' ? 's' : 'c');
      return 'h';
    }
    if (next == 'u' && k == 't') {
      out_.push_back('t');
      return 's';
    }
    if (next == 'u' && k == 'h') return 'f';
    return k;
  }

  // Writes the consonant k at i_, followed by `next`, with what it needs of
  // an echo vowel, doubling and a skipped space; leaves i_ on the last
  // character used.
  void write_consonant(char k, int next) {
    if (is(next, kVowelFollower)) {
      out_.push_back(k);
      return;
    }
    if (next == ' ') {
      // Liaison: look past one space for a vowel that begins the next word.
      ++i_;
      next = at(i_ + 1);
      if (is(next, kVowelFollower)) {
        out_.push_back(k);
        return;
      }
    }
    const bool doubling_allowed = !is(static_cast<unsigned char>(k), kNeverDoubled) &&
                                  !out_.empty() && out_.back() != ' ' && out_.back() != k;
    const bool word_final = next == kNoCharacter || next == ' ';
    if (doubling_allowed && (word_final || k == 'k')) out_.push_back(k);
    if (k == 'm' && !word_final) {
      out_.push_back('n');
    } else {
      out_.push_back(k);
      out_.push_back(echo_vowel(k));
    }
  }

  std::string_view in_;
  OutputBuffer out_;
  std::size_t i_ = 0;
  std::size_t pending_spaces_ = 0;
};

}  // namespace

std::string syllables_to_romaji(std::string_view syllables) { return Assembler(syllables).run(); }

}  // namespace romify
