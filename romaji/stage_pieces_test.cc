#include "romaji/stage_pieces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "romaji/internal/romaji_pair_table.h"
#include "romaji/katakana.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"
#include "test_support/alphabets.h"
#include "test_support/table_inputs.h"

namespace romify {
namespace {

// Runs a stage over `input` cut at `cuts` (increasing), as a caller that
// gives each piece's unconsumed bytes again, at the front of the next, and
// returns the concatenated output. `piece(bytes, at_end, out)` takes a
// piece; `bound(size)` is its room.
template <typename Piece, typename Bound>
std::string in_pieces(std::string_view input, const std::vector<std::size_t>& cuts, Piece piece,
                      Bound bound) {
  std::string pending;
  std::string output;
  std::size_t fed = 0;
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    const std::size_t cut = k < cuts.size() ? cuts[k] : input.size();
    pending.append(input.substr(fed, cut - fed));
    fed = cut;
    const bool at_end = k == cuts.size();
    std::vector<char> room(bound(pending.size()));
    char* end = room.data();
    const std::size_t consumed = piece(std::string_view(pending), at_end, end);
    EXPECT_LE(static_cast<std::size_t>(end - room.data()), room.size());
    output.append(room.data(), end);
    pending.erase(0, consumed);
  }
  EXPECT_TRUE(pending.empty()) << "the last piece leaves nothing";
  return output;
}

std::string syllables_in_pieces(std::string_view phonemes, const std::vector<std::size_t>& cuts) {
  return in_pieces(phonemes, cuts, syllable_piece, syllable_bound);
}

std::string romaji_in_pieces(std::string_view syllables, const std::vector<std::size_t>& cuts) {
  int last = RomajiPairTable::kNoCharacter;
  std::string romaji = in_pieces(
      syllables, cuts,
      [&](std::string_view piece, bool at_end, char*& out) {
        return romaji_piece(piece, at_end, last, out);
      },
      romaji_bound);
  while (!romaji.empty() && romaji.back() == ' ') romaji.pop_back();
  return romaji;
}

std::string katakana_in_pieces(std::string_view romaji, const std::vector<std::size_t>& cuts) {
  int before = -1;
  return in_pieces(
      romaji, cuts,
      [&](std::string_view piece, bool at_end, char*& out) {
        return katakana_piece(piece, at_end, before, {}, out);
      },
      katakana_bound);
}

// Every way of cutting a text in two, and a few of cutting it in many.
std::vector<std::vector<std::size_t>> cuttings(std::size_t size, std::mt19937& random) {
  std::vector<std::vector<std::size_t>> all = {{}};
  for (std::size_t cut = 0; cut <= size; ++cut) all.push_back({cut});
  for (int round = 0; round < 4; ++round) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at < size; at += 1 + random() % 6) cuts.push_back(at);
    all.push_back(cuts);
  }
  return all;
}

// Romaji made of the syllables that the kana chart spells, its longest
// rows among them, the letters that double and the n that ends ン, so that
// every step and every look past a syllable meets the end of a piece.
std::vector<std::string> romaji_texts(std::mt19937& random) {
  const std::string_view parts[] = {
      "shya", "chyu", "tsyo", "tsa", "kya", "n", "nn", "nna", "nya", "tt",  "tch",  "hf", "kk",
      "ssh",  "^",    " ",    "a",   "vyu", "x", "mm", "mba", "ye",  "bbb", "tchi", "ka", "7",
  };
  std::vector<std::string> texts;
  for (int round = 0; round < 60; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i) text += parts[random() % std::size(parts)];
    texts.push_back(text);
  }
  return texts;
}

// Syllable strings: random ones, and ones made of what the assembly looks
// past a character for: pairs, doubled letters, a space to join across, the
// syllables that change spelling.
std::vector<std::string> syllable_texts(std::mt19937& random) {
  const std::string_view parts[] = {"ch", "sh", "ts", " ",  "  ", "a", "k",  "t", "tt", "^",
                                    "n",  "y",  "si", "tu", "hu", "m", "mb", "d", "o",  "kk"};
  std::vector<std::string> texts = {"ch a", "sh o", "ts u", "k a", "t  a", "kk i", "mb e"};
  for (int round = 0; round < 1000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) text += parts[random() % std::size(parts)];
    texts.push_back(text);
    text.clear();
    for (int i = 0; i < count * 3; ++i) {
      text += test_support::kSyllableAlphabet[random() % test_support::kSyllableAlphabet.size()];
    }
    texts.push_back(text);
  }
  return texts;
}

std::string random_string(std::string_view alphabet, std::size_t size, std::mt19937& random) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += alphabet[random() % alphabet.size()];
  return text;
}

// However the input is cut, the pieces give what the whole-string call
// gives.
TEST(StagePieces, AsTheWholeString) {
  std::mt19937 random(3);
  std::vector<std::string> phonemes = test_support::phoneme_strings_from_rows();
  phonemes.resize(std::min<std::size_t>(phonemes.size(), 400));
  for (int i = 0; i < 40; ++i) {
    phonemes.push_back(random_string(test_support::kPhonemeAlphabet, 1 + random() % 30, random));
  }
  for (const std::string& text : phonemes) {
    for (const auto& cuts : cuttings(text.size(), random)) {
      ASSERT_EQ(syllables_in_pieces(text, cuts), phonemes_to_syllables(text)) << text;
    }
  }
  for (const std::string& text : syllable_texts(random)) {
    for (const auto& cuts : cuttings(text.size(), random)) {
      ASSERT_EQ(romaji_in_pieces(text, cuts), syllables_to_romaji(text)) << text;
    }
  }
  for (const std::string& text : romaji_texts(random)) {
    for (const auto& cuts : cuttings(text.size(), random)) {
      ASSERT_EQ(katakana_in_pieces(text, cuts), romaji_to_katakana(text)) << text;
    }
  }
}

// A run of one doubled consonant, or of n and m at the start of a word,
// stays unconsumed until a piece holds its end, however long it is.
TEST(StagePieces, KatakanaWaitForTheEndOfARun) {
  const std::string run = "a" + std::string(100, 't');
  std::vector<char> room(katakana_bound(run.size()));
  char* end = room.data();
  int before = -1;
  EXPECT_EQ(katakana_piece(run, false, before, {}, end), 1u);
  EXPECT_EQ(std::string(room.data(), end), "ア");
  const std::string text = run + "chi";
  EXPECT_EQ(katakana_in_pieces(text, {10, 50, 99, 100, 101}), "アッチ");
  EXPECT_EQ(romaji_to_katakana(text), "アッチ");
  const std::string nasals = std::string(100, 'n');
  before = -1;
  end = room.data();
  EXPECT_EQ(katakana_piece(nasals, false, before, {}, end), 0u);
  EXPECT_EQ(katakana_in_pieces(nasals + "a", {10, 99, 100}), "ナ");
  EXPECT_EQ(romaji_to_katakana(nasals + "a"), "ナ");
}

}  // namespace
}  // namespace romify
