#ifndef ROMIFY_ROMAJI_INTERNAL_ROMAJI_PAIR_TABLE_H_
#define ROMIFY_ROMAJI_INTERNAL_ROMAJI_PAIR_TABLE_H_

// The romaji pair table holds, for each character of a syllable string and
// the character after it, what the assembly writes for the first when the
// two alone decide it: a space, a pass-through character, the first of two
// equal letters, a consonant bare before its vowel (si, ti, tu and hu
// spelled out), or a consonant with its echo vowel before another consonant
// of the same word. The assembly writes those at once and takes its steps
// one by one only for the rest: doubling, liaison, consonant pairs and the
// end of a word. The table is not written by hand but found by running the
// assembly's own steps on every pair, once after each kind of result they
// can tell apart: none, a space last, the consonant last, another letter
// last. A pair is plain when its step consumes just the first character and
// writes the same, at most two characters, after all of them. A step that
// consumes one character looks no further than the next, and at the result
// only through its last character, so a plain pair's text is what the steps
// write wherever the pair stands.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace romify {

class RomajiPairTable {
 public:
  // What the steps write for a pair; a length of 0 where they need more
  // than the pair.
  struct Step {
    char text[2] = {};
    std::uint8_t length = 0;
  };

  // The characters that syllable strings are made of each have a class of
  // their own, from 1; every other byte is of class 0, whose steps are never
  // in the table. kEnd stands for the end of the string as the next
  // character.
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz^ ";
  static constexpr std::size_t kEnd = kAlphabet.size() + 1;
  static constexpr int kNoCharacter = -1;

  struct Probe {
    char text[4] = {};
    std::size_t length = 0;
    std::size_t consumed = 0;
  };

  // `probe(c, next, last)` runs the assembly's step on the character c
  // followed by `next` (kNoCharacter for the end), after a result whose last
  // character is `last` (kNoCharacter for an empty result).
  template <typename RunStep>
  static constexpr RomajiPairTable build(RunStep probe) {
    RomajiPairTable table;
    for (std::size_t c = 1; c < kEnd; ++c) {
      for (std::size_t next = 0; next <= kEnd; ++next) {
        table.steps_[c][next] = plain_step(probe, character(c), next);
      }
    }
    return table;
  }

  std::uint8_t class_of(unsigned char c) const { return classes_[c]; }
  const Step& step(std::size_t cls, std::size_t next_cls) const { return steps_[cls][next_cls]; }

 private:
  static constexpr int character(std::size_t cls) {
    return static_cast<unsigned char>(kAlphabet[cls - 1]);
  }

  template <typename RunStep>
  static constexpr Step plain_step(RunStep probe, int c, std::size_t next_cls) {
    // Two bytes outside the alphabet stand for all of class 0.
    std::array<int, 2> nexts = {0, 0xFF};
    std::size_t next_count = 2;
    if (next_cls != 0) {
      nexts[0] = next_cls == kEnd ? kNoCharacter : character(next_cls);
      next_count = 1;
    }
    // The steps look at the result only to judge whether a consonant may
    // be doubled: whether it is empty, ends in a space or in the same
    // consonant. So one of each, and one other letter.
    const std::array<int, 4> lasts = {kNoCharacter, ' ', c, c != 'x' ? 'x' : 'q'};
    const Probe first = probe(c, nexts[0], lasts[0]);
    if (first.consumed != 1 || first.length > 2) return {};
    for (std::size_t n = 0; n < next_count; ++n) {
      for (const int last : lasts) {
        const Probe other = probe(c, nexts[n], last);
        if (other.consumed != first.consumed || other.length != first.length) return {};
        for (std::size_t k = 0; k < first.length; ++k) {
          if (other.text[k] != first.text[k]) return {};
        }
      }
    }
    Step step;
    for (std::size_t k = 0; k < first.length; ++k) step.text[k] = first.text[k];
    step.length = static_cast<std::uint8_t>(first.length);
    return step;
  }

  static constexpr std::array<std::uint8_t, 256> classes() {
    std::array<std::uint8_t, 256> classes{};
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
      classes[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i + 1);
    }
    return classes;
  }

  std::array<std::uint8_t, 256> classes_ = classes();
  Step steps_[kEnd][kEnd + 1] = {};
};

}  // namespace romify

#endif  // ROMIFY_ROMAJI_INTERNAL_ROMAJI_PAIR_TABLE_H_
