#include "romaji/katakana.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/output_buffer.h"
#include "kana/kana_chart.h"
#include "romaji/stage_pieces.h"

namespace romify {
namespace {

// The chart of kana/kana_chart.h, its rows read from romaji.
using kana::ChartRow;
using kana::kChart;
using kana::read_to_kana;

constexpr std::string_view kSmallTsu = "ッ";
constexpr std::size_t kChartSize = std::size(kChart);

// The bytes that romaji syllables are spelled with, each with a class of its
// own from 1; every other byte is class 0.
constexpr std::string_view kRomajiAlphabet = "abcdefghijklmnopqrstuvwxyz^";
constexpr std::size_t kClassCount = kRomajiAlphabet.size() + 1;

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (std::size_t i = 0; i < kRomajiAlphabet.size(); ++i) {
    classes[static_cast<unsigned char>(kRomajiAlphabet[i])] = static_cast<std::uint8_t>(i + 1);
  }
  return classes;
}();

// Consonants that a doubling of their own, before their syllable, turns
// into ッ. Not n and m, which are the nasal ン, nor y.
constexpr std::array<bool, 256> kDoubling = [] {
  std::array<bool, 256> doubling{};
  for (const char c : std::string_view("bcdfghjkprstvwz"))
    doubling[static_cast<unsigned char>(c)] = true;
  return doubling;
}();

// After n, these start a syllable of the na or nya row.
constexpr bool opens_na_row(char c) {
  return std::string_view("aiueoy").find(c) != std::string_view::npos;
}

// The chart as a tree of its romaji, one byte a level, so that the longest
// row that stands at a place is found in as many steps as it has bytes. Its
// nodes are few enough for one-byte links, which keeps the tree small.
constexpr std::uint8_t kNoRow = 0xFF;

struct ChartNode {
  std::array<std::uint8_t, kClassCount> next{};  // 0: no row goes on so
  std::uint8_t row = kNoRow;                     // the row that ends here
};

// The tree, and how many of its nodes are used; the first node is its root.
struct ChartTree {
  std::array<ChartNode, 256> nodes{};
  std::size_t used = 1;
  bool full = false;  // the chart needs more nodes than one-byte links reach
};

constexpr ChartTree kChartTree = [] {
  ChartTree tree{};
  for (std::size_t r = 0; r < kChartSize; ++r) {
    if (!read_to_kana(kChart[r])) continue;
    std::size_t node = 0;
    for (const char c : kChart[r].romaji) {
      std::uint8_t& next = tree.nodes[node].next[kClasses[static_cast<unsigned char>(c)]];
      if (next == 0) {
        if (tree.used == tree.nodes.size()) {
          tree.full = true;
          return tree;
        }
        next = static_cast<std::uint8_t>(tree.used++);
      }
      node = next;
    }
    tree.nodes[node].row = static_cast<std::uint8_t>(r);
  }
  return tree;
}();
static_assert(!kChartTree.full);

// What the chart promises of its rows read from romaji: spelled in the
// romaji alphabet, so that the converter can tell them apart, and at most
// three bytes of kana for each byte of romaji, ッ included, so that three
// times the input bounds the output.
constexpr bool chart_is_sound() {
  for (std::size_t i = 0; i < kChartSize; ++i) {
    const ChartRow& row = kChart[i];
    if (!read_to_kana(row)) continue;
    if (row.romaji.empty() || row.kana.empty()) return false;
    if (row.kana.size() > 3 * row.romaji.size() || row.ba_row.size() > 3 * row.romaji.size()) {
      return false;
    }
    for (const char c : row.romaji) {
      if (kClasses[static_cast<unsigned char>(c)] == 0) return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (read_to_kana(kChart[j]) && kChart[j].romaji == row.romaji) return false;
    }
  }
  return kSmallTsu.size() == 3 && kChartSize < kNoRow;
}
static_assert(chart_is_sound());

// The longest romaji of a row.
constexpr std::size_t kLongestRow = [] {
  std::size_t longest = 0;
  for (const ChartRow& row : kChart) {
    if (read_to_kana(row) && row.romaji.size() > longest) longest = row.romaji.size();
  }
  return longest;
}();
// The bytes from the start of a syllable that decide its steps: those of
// the longest row; after the row of n, the second n and the byte after it.
constexpr std::size_t kLookahead = kLongestRow > 3 ? kLongestRow : 3;

// A row of the chart that stands at a place, and the bytes it covers there.
struct Syllable {
  std::size_t row = 0;
  std::size_t length = 0;  // 0: no row stands there
};

// The longest row of the chart that stands at `at`.
Syllable syllable_at(std::string_view romaji, std::size_t at) {
  Syllable longest;
  std::size_t node = 0;
  for (std::size_t end = at; end < romaji.size();) {
    node = kChartTree.nodes[node].next[kClasses[static_cast<unsigned char>(romaji[end++])]];
    if (node == 0) break;
    if (kChartTree.nodes[node].row != kNoRow) longest = {kChartTree.nodes[node].row, end - at};
  }
  return longest;
}

// The row of the chart spelled `romaji`, which must be there.
constexpr std::size_t row_of(std::string_view romaji) {
  std::size_t r = 0;
  while (!read_to_kana(kChart[r]) || kChart[r].romaji != romaji) ++r;
  return r;
}

// The rows of the nasal ン, n alone and m alone, and of nu and mu.
constexpr std::size_t kNasalRow = row_of("n");
constexpr std::size_t kNasalMRow = row_of("m");
constexpr std::size_t kNuRow = row_of("nu");
constexpr std::size_t kMuRow = row_of("mu");

// The end of the run of n and m that starts at `at`.
std::size_t nasal_run_end(std::string_view romaji, std::size_t at) {
  while (at < romaji.size() && (romaji[at] == 'n' || romaji[at] == 'm')) ++at;
  return at;
}

// Where the syllable begins whose consonant starts at `at`: past the first
// of a doubled consonant or all but the last of a longer run, and past the t
// of tch and the h of hf, where the second letter of a doubled t or h was
// spelled ch or f. `at` itself when there is no doubling.
std::size_t syllable_start(std::string_view romaji, std::size_t at) {
  const char c = romaji[at];
  if (!kDoubling[static_cast<unsigned char>(c)]) return at;
  std::size_t last = at;
  while (last + 1 < romaji.size() && romaji[last + 1] == c) ++last;
  const std::string_view after = romaji.substr(last + 1);
  if ((c == 't' && after.starts_with("ch")) || (c == 'h' && after.starts_with('f'))) ++last;
  return last;
}

// The kana of every row, the ba row's in place of ヴ in the second column,
// in words of a fixed size that are copied whole.
struct KanaWord {
  char text[6];
  std::uint8_t size;
};
constexpr std::size_t kKanaWordSize = sizeof(KanaWord::text);

constexpr KanaWord kana_word(std::string_view kana) {
  KanaWord word{};
  for (std::size_t i = 0; i < kana.size(); ++i) word.text[i] = kana[i];
  word.size = static_cast<std::uint8_t>(kana.size());
  return word;
}

constexpr std::array<std::array<KanaWord, 2>, kChartSize> kKanaWords = [] {
  std::array<std::array<KanaWord, 2>, kChartSize> words{};
  for (std::size_t r = 0; r < kChartSize; ++r) {
    const ChartRow& row = kChart[r];
    words[r] = {kana_word(row.kana), kana_word(row.ba_row.empty() ? row.kana : row.ba_row)};
  }
  return words;
}();

constexpr bool kana_words_fit() {
  for (const ChartRow& row : kChart) {
    if (row.kana.size() > kKanaWordSize || row.ba_row.size() > kKanaWordSize) return false;
  }
  return true;
}
static_assert(kana_words_fit());

}  // namespace

std::size_t katakana_piece(std::string_view romaji, bool at_end, int& before,
                           KatakanaOptions options, char*& out) {
  // Three bytes for each byte at most, and room to copy a kana word whole
  // at the end.
  static_assert(katakana_bound(0) >= kKanaWordSize);
  char* end = out;
  const std::size_t column = options.vu_as_bu ? 1 : 0;
  const auto write = [&](std::size_t row) {
    const KanaWord& word = kKanaWords[row][column];
    std::memcpy(end, word.text, kKanaWordSize);
    end += word.size;
  };
  // Whether the byte before `at` ends a word: a word is a run of the bytes
  // that romaji is spelled with. Before the piece stands `before`.
  const auto starts_word = [&](std::size_t at) {
    const int previous = at != 0 ? static_cast<unsigned char>(romaji[at - 1]) : before;
    return previous < 0 || kClasses[static_cast<unsigned char>(previous)] == 0;
  };
  std::size_t i = 0;
  while (i < romaji.size()) {
    const bool word_start = starts_word(i);
    if (word_start) {
      // No ン starts a word: a run of n and m before the na or ma row gives
      // that row alone, and a run that would be ン to its end gives the nu
      // or mu of its last letter.
      const std::size_t run_end = nasal_run_end(romaji, i);
      if (run_end != i) {
        // Unless the piece ends the romaji, the run and the row at its last
        // letter must stand in the piece.
        if (!at_end && run_end - 1 + kLookahead > romaji.size()) break;
        const std::size_t row = syllable_at(romaji, run_end - 1).row;
        if (row == kNasalRow || row == kNasalMRow) {
          write(romaji[run_end - 1] == 'm' ? kMuRow : kNuRow);
          i = run_end;
          continue;
        }
        i = run_end - 1;  // n and m double to no ッ: the syllable starts here
      }
    }
    const std::size_t start = syllable_start(romaji, i);
    // Unless the piece ends the romaji, the syllable and the bytes that the
    // steps look at after it must stand in the piece.
    if (!at_end && start + kLookahead > romaji.size()) break;
    const Syllable syllable = syllable_at(romaji, start);
    if (syllable.length == 0) {
      // No syllable: the letters of a doubling and the byte pass through.
      std::memcpy(end, romaji.data() + i, start + 1 - i);
      end += start + 1 - i;
      i = start + 1;
      continue;
    }
    // No ッ starts a word: a doubling there is its syllable alone.
    if (start != i && !word_start) {
      std::memcpy(end, kSmallTsu.data(), kSmallTsu.size());
      end += kSmallTsu.size();
    }
    write(syllable.row);
    i = start + syllable.length;
    // A second n that starts no syllable belongs to the ン.
    if (syllable.row == kNasalRow && i < romaji.size() && romaji[i] == 'n' &&
        (i + 1 == romaji.size() || !opens_na_row(romaji[i + 1]))) {
      ++i;
    }
  }
  if (i != 0) before = static_cast<unsigned char>(romaji[i - 1]);
  out = end;
  return i;
}

std::string romaji_to_katakana(std::string_view romaji, KatakanaOptions options) {
  OutputBuffer katakana(katakana_bound(romaji.size()));
  char* out = katakana.end();
  int before = -1;
  katakana_piece(romaji, true, before, options, out);
  katakana.set_end(out);
  return katakana.str();
}

}  // namespace romify
