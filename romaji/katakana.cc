#include "romaji/katakana.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/output_buffer.h"

namespace romify {
namespace {

// One syllable of the kana chart: its romaji and its katakana, and for the v
// rows the ba-row kana that KatakanaOptions::vu_as_bu picks.
struct KanaRow {
  std::string_view romaji;
  std::string_view kana;
  std::string_view ba_row = {};
};

// The chart, one line for each of its rows.
// clang-format off
constexpr KanaRow kChart[] = {
    // The gojūon.
    {"a",  "ア"},  {"i",   "イ"},  {"u",   "ウ"},  {"e",  "エ"},  {"o",  "オ"},
    {"ka", "カ"},  {"ki",  "キ"},  {"ku",  "ク"},  {"ke", "ケ"},  {"ko", "コ"},
    {"sa", "サ"},  {"shi", "シ"},  {"su",  "ス"},  {"se", "セ"},  {"so", "ソ"},
    {"ta", "タ"},  {"chi", "チ"},  {"tsu", "ツ"},  {"te", "テ"},  {"to", "ト"},
    {"na", "ナ"},  {"ni",  "ニ"},  {"nu",  "ヌ"},  {"ne", "ネ"},  {"no", "ノ"},
    {"ha", "ハ"},  {"hi",  "ヒ"},  {"fu",  "フ"},  {"he", "ヘ"},  {"ho", "ホ"},
    {"ma", "マ"},  {"mi",  "ミ"},  {"mu",  "ム"},  {"me", "メ"},  {"mo", "モ"},
    {"ya", "ヤ"},                  {"yu",  "ユ"},                 {"yo", "ヨ"},
    {"ra", "ラ"},  {"ri",  "リ"},  {"ru",  "ル"},  {"re", "レ"},  {"ro", "ロ"},
    {"wa", "ワ"},
    // The moraic nasal: n, and m where it starts no syllable, as before b, m
    // and p.
    {"n",  "ン"},  {"m",   "ン"},
    // Voiced and half-voiced.
    {"ga", "ガ"},  {"gi",  "ギ"},  {"gu",  "グ"},  {"ge", "ゲ"},  {"go", "ゴ"},
    {"za", "ザ"},  {"ji",  "ジ"},  {"zu",  "ズ"},  {"ze", "ゼ"},  {"zo", "ゾ"},
    {"da", "ダ"},                                  {"de", "デ"},  {"do", "ド"},
    {"ba", "バ"},  {"bi",  "ビ"},  {"bu",  "ブ"},  {"be", "ベ"},  {"bo", "ボ"},
    {"pa", "パ"},  {"pi",  "ピ"},  {"pu",  "プ"},  {"pe", "ペ"},  {"po", "ポ"},
    // Contracted sounds.
    {"kya", "キャ"},  {"kyu", "キュ"},  {"kyo", "キョ"},
    {"sha", "シャ"},  {"shu", "シュ"},  {"sho", "ショ"},
    {"cha", "チャ"},  {"chu", "チュ"},  {"cho", "チョ"},
    {"nya", "ニャ"},  {"nyu", "ニュ"},  {"nyo", "ニョ"},
    {"hya", "ヒャ"},  {"hyu", "ヒュ"},  {"hyo", "ヒョ"},
    {"mya", "ミャ"},  {"myu", "ミュ"},  {"myo", "ミョ"},
    {"rya", "リャ"},  {"ryu", "リュ"},  {"ryo", "リョ"},
    {"gya", "ギャ"},  {"gyu", "ギュ"},  {"gyo", "ギョ"},
    {"ja",  "ジャ"},  {"ju",  "ジュ"},  {"jo",  "ジョ"},
    {"bya", "ビャ"},  {"byu", "ビュ"},  {"byo", "ビョ"},
    {"pya", "ピャ"},  {"pyu", "ピュ"},  {"pyo", "ピョ"},
    // The extended kana of loanwords.
    {"she", "シェ"},  {"che", "チェ"},  {"je",  "ジェ"},  {"ye",  "イェ"},
    {"ti",  "ティ"},  {"tu",  "トゥ"},  {"di",  "ディ"},  {"du",  "ドゥ"},  {"dyu", "デュ"},
    {"tsa", "ツァ"},  {"tsi", "ツィ"},  {"tse", "ツェ"},  {"tso", "ツォ"},
    {"wi",  "ウィ"},  {"we",  "ウェ"},  {"wo",  "ウォ"},
    {"fa",  "ファ"},  {"fi",  "フィ"},  {"fe",  "フェ"},  {"fo",  "フォ"},
    {"fya", "フャ"},  {"fyu", "フュ"},  {"fyo", "フョ"},
    {"va",  "ヴァ", "バ"},  {"vi", "ヴィ", "ビ"},  {"vu", "ヴ", "ブ"},  {"ve", "ヴェ", "ベ"},
    {"vo",  "ヴォ", "ボ"},
    {"vya", "ヴャ", "ビャ"},  {"vyu", "ヴュ", "ビュ"},  {"vyo", "ヴョ", "ビョ"},
    // Other spellings of the same sounds: Kunrei-style, and the y of a
    // contracted sound after sh, ch, j and ts. tyu is read like the rest of
    // its row (アマチュア), dyu is the デュ above.
    {"si",   "シ"},    {"zi",   "ジ"},    {"hu",   "フ"},
    {"sya",  "シャ"},  {"syu",  "シュ"},  {"syo",  "ショ"},
    {"shya", "シャ"},  {"shyu", "シュ"},  {"shyo", "ショ"},
    {"zya",  "ジャ"},  {"zyu",  "ジュ"},  {"zyo",  "ジョ"},
    {"jya",  "ジャ"},  {"jyu",  "ジュ"},  {"jyo",  "ジョ"},
    {"tya",  "チャ"},  {"tyu",  "チュ"},  {"tyo",  "チョ"},
    {"chya", "チャ"},  {"chyu", "チュ"},  {"chyo", "チョ"},
    {"tsya", "チャ"},  {"tsyu", "チュ"},  {"tsyo", "チョ"},
    {"dya",  "ジャ"},                     {"dyo",  "ジョ"},
    // The long mark.
    {"^",  "ー"},
};
// clang-format on

constexpr std::string_view kSmallTsu = "ッ";

// Consonants that a doubling of their own, before their syllable, turns
// into ッ. Not n and m, which are the nasal ン, nor y.
constexpr std::string_view kDoublingConsonants = "bcdfghjkprstvwz";

constexpr bool is_doubling(char c) { return kDoublingConsonants.find(c) != std::string_view::npos; }

// After n, these start a syllable of the na or nya row.
constexpr bool opens_na_row(char c) {
  return std::string_view("aiueoy").find(c) != std::string_view::npos;
}

constexpr std::size_t kChartSize = std::size(kChart);

// The chart sorted by first byte, longest romaji first, so that the first
// row that stands at a place is the longest; and where each first byte's
// rows begin.
struct ChartIndex {
  std::array<KanaRow, kChartSize> rows;
  std::array<std::uint16_t, 257> begin;
};

constexpr ChartIndex kIndex = [] {
  ChartIndex index{};
  std::copy(std::begin(kChart), std::end(kChart), index.rows.begin());
  std::sort(index.rows.begin(), index.rows.end(), [](const KanaRow& a, const KanaRow& b) {
    if (a.romaji[0] != b.romaji[0]) {
      return static_cast<unsigned char>(a.romaji[0]) < static_cast<unsigned char>(b.romaji[0]);
    }
    return a.romaji.size() > b.romaji.size();
  });
  std::size_t row = 0;
  for (std::size_t byte = 0; byte <= 256; ++byte) {
    while (row < kChartSize && static_cast<unsigned char>(index.rows[row].romaji[0]) < byte) ++row;
    index.begin[byte] = static_cast<std::uint16_t>(row);
  }
  return index;
}();

// What the chart promises: rows the converter can tell apart, and at most
// three bytes of kana for each byte of romaji, ッ included, so that three
// times the input bounds the output.
constexpr bool chart_is_sound() {
  for (std::size_t i = 0; i < kChartSize; ++i) {
    const KanaRow& row = kChart[i];
    if (row.romaji.empty() || row.kana.empty()) return false;
    if (row.kana.size() > 3 * row.romaji.size() || row.ba_row.size() > 3 * row.romaji.size()) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (kChart[j].romaji == row.romaji) return false;
    }
  }
  return kSmallTsu.size() == 3;
}
static_assert(chart_is_sound());

// The longest row of the chart that stands at `at`, or nullptr.
const KanaRow* row_at(std::string_view romaji, std::size_t at) {
  if (at >= romaji.size()) return nullptr;
  const std::string_view rest = romaji.substr(at);
  const auto first = static_cast<unsigned char>(rest[0]);
  for (std::size_t r = kIndex.begin[first]; r < kIndex.begin[first + 1]; ++r) {
    if (rest.starts_with(kIndex.rows[r].romaji)) return &kIndex.rows[r];
  }
  return nullptr;
}

// Where the syllable begins whose consonant starts at `at`: past the first
// of a doubled consonant or all but the last of a longer run, and past the t
// of tch and the h of hf, where the second letter of a doubled t or h was
// spelled ch or f. `at` itself when there is no doubling.
std::size_t syllable_start(std::string_view romaji, std::size_t at) {
  const char c = romaji[at];
  if (!is_doubling(c)) return at;
  std::size_t last = at;
  while (last + 1 < romaji.size() && romaji[last + 1] == c) ++last;
  const std::string_view after = romaji.substr(last + 1);
  if ((c == 't' && after.starts_with("ch")) || (c == 'h' && after.starts_with('f'))) ++last;
  return last;
}

}  // namespace

std::string romaji_to_katakana(std::string_view romaji, KatakanaOptions options) {
  OutputBuffer katakana(3 * romaji.size());
  char* out = katakana.end();
  const auto put = [&out](std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
  };
  std::size_t i = 0;
  while (i < romaji.size()) {
    const std::size_t start = syllable_start(romaji, i);
    const KanaRow* row = row_at(romaji, start);
    if (row == nullptr) {
      // No syllable: the letters of a doubling and the byte pass through.
      put(romaji.substr(i, start + 1 - i));
      i = start + 1;
      continue;
    }
    if (start != i) put(kSmallTsu);
    put(options.vu_as_bu && !row->ba_row.empty() ? row->ba_row : row->kana);
    i = start + row->romaji.size();
    // A second n that starts no syllable belongs to the ン.
    if (row->romaji == "n" && i < romaji.size() && romaji[i] == 'n' &&
        (i + 1 == romaji.size() || !opens_na_row(romaji[i + 1]))) {
      ++i;
    }
  }
  katakana.set_end(out);
  return katakana.str();
}

}  // namespace romify
