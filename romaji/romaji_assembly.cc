#include "romaji/romaji_assembly.h"

#include <cstddef>

#include "common/output_buffer.h"

namespace romify {
namespace {

// Stands for the character after the last one, which equals no character.
constexpr int kNoCharacter = -1;

// Copied unchanged where they stand.
bool is_pass_through(int c) {
  return c == '^' || c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o' || c == 'n' ||
         c == 'y';
}

// A consonant followed by one of these is written bare.
bool is_vowel_follower(int c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o' || c == 'y';
}

bool is_never_doubled(int c) {
  return c == 'n' || c == 'm' || c == 'g' || c == 'h' || c == 'r' || c == 's' || c == 'z';
}

// "ts", "ch" and "sh", handled as one consonant.
bool is_consonant_pair(int first, int second) {
  return (first == 't' && second == 's') || (first == 'c' && second == 'h') ||
         (first == 's' && second == 'h');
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
  int next() const { return at(i_ + 1); }

  void step() {
    const char c = in_[i_];
    if (c == ' ') {
      ++pending_spaces_;
      ++i_;
      return;
    }
    out_.append(pending_spaces_, ' ');
    pending_spaces_ = 0;
    if (is_pass_through(c) || next() == c) {
      // The second of two equal letters is handled on its own next time.
      out_.push_back(c);
      ++i_;
      return;
    }
    if (is_consonant_pair(c, next())) {
      out_.push_back(c);
      ++i_;
      write_consonant(in_[i_]);
    } else {
      write_consonant(substitute(c));
    }
    ++i_;
  }

  // Spells si, ti, tu and hu as shi, chi, tsu and fu: writes what comes
  // before the new consonant and returns the consonant, which a vowel follows.
  char substitute(char k) {
    const int n = next();
    if (k == 's' && n == 'i') {
      out_.push_back('s');
      return 'h';
    }
    if (k == 't' && n == 'i') {
      out_.push_back('c');
      return 'h';
    }
    if (k == 't' && n == 'u') {
      out_.push_back('t');
      return 's';
    }
    if (k == 'h' && n == 'u') return 'f';
    return k;
  }

  // Writes the consonant k at i_, with what it needs of an echo vowel,
  // doubling and a skipped space; leaves i_ on the last character used.
  void write_consonant(char k) {
    const bool doubling_allowed =
        !is_never_doubled(k) && !out_.empty() && out_.back() != ' ' && out_.back() != k;
    bool may_skip_space = true;
    while (!is_vowel_follower(next())) {
      if (may_skip_space && next() == ' ') {
        // Liaison: look past one space for a vowel that begins the next word.
        may_skip_space = false;
        ++i_;
        continue;
      }
      const bool word_final = i_ + 1 == in_.size() || next() == ' ';
      if (doubling_allowed && (word_final || k == 'k')) out_.push_back(k);
      if (k == 'm' && !word_final) {
        out_.push_back('n');
      } else {
        out_.push_back(k);
        out_.push_back(echo_vowel(k));
      }
      return;
    }
    out_.push_back(k);
  }

  std::string_view in_;
  OutputBuffer out_;
  std::size_t i_ = 0;
  std::size_t pending_spaces_ = 0;
};

}  // namespace

std::string syllables_to_romaji(std::string_view syllables) { return Assembler(syllables).run(); }

}  // namespace romify
