#include "kana/hepburn.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "kana/kana_chart.h"

namespace romify::kana {
namespace {

// Punctuation and spaces, with the ASCII they become.
struct KanaRow {
  std::string_view kana;
  std::string_view romaji;
};

// clang-format off
constexpr KanaRow kPunctuation[] = {
    {"、", ","},  {"。", "."},  {"！", "!"},  {"？", "?"},  {"：", ":"},  {"；", ";"},
    {"「", "\""}, {"」", "\""}, {"（", "("},  {"）", ")"},  {"・", " "},  {"　", " "},
};
// clang-format on

// The katakana of the chart, from ァ to ヺ, and the small kana that end a
// row of two.
constexpr char32_t kFirstKana = 0x30A1;
constexpr char32_t kLastKana = 0x30FA;
constexpr std::size_t kKanaCount = kLastKana - kFirstKana + 1;
constexpr std::u32string_view kSmallKana = U"ァィゥェォャュョヮ";
// The hiragana from ぁ to ゖ stand as far before the katakana that sound
// alike.
constexpr char32_t kFirstHiragana = 0x3041;
constexpr char32_t kLastHiragana = 0x3096;
constexpr char32_t kHiraganaOffset = 0x60;

constexpr char32_t kSmallTsu = U'ッ';
constexpr char32_t kNasal = U'ン';
constexpr char32_t kLongMark = U'ー';

// The code point of the three-byte UTF-8 sequence that `text` holds at `i`,
// as the kana and the punctuation above are, or 0 where none stands.
constexpr char32_t three_byte_code_point(std::string_view text, std::size_t i) {
  if (i > text.size() || text.size() - i < 3) return 0;
  const auto lead = static_cast<unsigned char>(text[i]);
  const auto second = static_cast<unsigned char>(text[i + 1]);
  const auto third = static_cast<unsigned char>(text[i + 2]);
  if ((lead & 0xF0) != 0xE0 || (second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return 0;
  const char32_t code = ((lead & 0x0FU) << 12) | ((second & 0x3FU) << 6) | (third & 0x3FU);
  return code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) ? 0 : code;
}

// The katakana of a kana: itself, or the katakana of a hiragana.
constexpr char32_t as_katakana(char32_t code) {
  return code >= kFirstHiragana && code <= kLastHiragana ? code + kHiraganaOffset : code;
}

constexpr std::uint8_t kNoRow = 0xFF;

// The rows of the chart by their kana: the row of each kana alone, and of
// each kana with a small kana after it.
struct ChartIndex {
  std::array<std::uint8_t, kKanaCount> single{};
  std::array<std::array<std::uint8_t, kSmallKana.size()>, kKanaCount> pair{};
  bool valid = true;  // every row one or two kana of the chart, no two alike
};

constexpr ChartIndex kIndex = [] {
  static_assert(std::size(kChart) < kNoRow);
  ChartIndex index;
  for (auto& row : index.pair) row.fill(kNoRow);
  index.single.fill(kNoRow);
  for (std::size_t r = 0; r < std::size(kChart); ++r) {
    if (!read_to_romaji(kChart[r])) continue;
    const std::string_view kana = kChart[r].kana;
    const char32_t first = three_byte_code_point(kana, 0);
    if (first < kFirstKana || first > kLastKana || first == kSmallTsu || first == kNasal) {
      index.valid = false;
      continue;
    }
    std::uint8_t* slot = &index.single[first - kFirstKana];
    if (kana.size() == 6) {
      const std::size_t small = kSmallKana.find(three_byte_code_point(kana, 3));
      if (small == std::u32string_view::npos) {
        index.valid = false;
        continue;
      }
      slot = &index.pair[first - kFirstKana][small];
    } else if (kana.size() != 3) {
      index.valid = false;
    }
    if (*slot != kNoRow) index.valid = false;
    *slot = static_cast<std::uint8_t>(r);
  }
  return index;
}();
static_assert(kIndex.valid, "each row of the chart is one or two kana, and no two rows alike");

// The row of the chart that `text` starts with at `i`, where the katakana
// `first` stands (or its hiragana), and in `length` its length in bytes;
// kNoRow where none stands.
std::uint8_t chart_row(char32_t first, std::string_view text, std::size_t i, std::size_t& length) {
  if (first < kFirstKana || first > kLastKana) return kNoRow;
  const std::size_t small = kSmallKana.find(as_katakana(three_byte_code_point(text, i + 3)));
  if (small != std::u32string_view::npos) {
    const std::uint8_t row = kIndex.pair[first - kFirstKana][small];
    if (row != kNoRow) {
      length = 6;
      return row;
    }
  }
  length = 3;
  return kIndex.single[first - kFirstKana];
}

// The romaji of a vowel and the long mark after it, in the macron and the
// caret style.
std::string_view long_vowel(char vowel, LongVowelStyle style) {
  const bool macron = style == LongVowelStyle::kMacron;
  switch (vowel) {
    case 'a':
      return macron ? "ā" : "â";
    case 'i':
      return macron ? "ī" : "î";
    case 'u':
      return macron ? "ū" : "û";
    case 'e':
      return macron ? "ē" : "ê";
    default:
      return macron ? "ō" : "ô";
  }
}

constexpr bool is_vowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// Writes the romaji of the kana and the marks between them, holding back ン
// and ッ until the syllable after them says how they are written.
class RomajiWriter {
 public:
  RomajiWriter(std::string& out, LongVowelStyle style) : out_(out), style_(style) {}

  void syllable(std::string_view romaji) {
    if (nasal_) {
      out_ += 'n';
      if (is_vowel(romaji[0]) || romaji[0] == 'y') out_ += '\'';
    } else if (small_tsu_) {
      const bool doubles = !is_vowel(romaji[0]) && !romaji.starts_with("ch");
      out_ += doubles ? romaji[0] : 't';
    }
    nasal_ = small_tsu_ = false;
    out_ += romaji;
    vowel_ = is_vowel(romaji.back()) ? romaji.back() : '\0';
  }

  void nasal() {
    flush();
    nasal_ = true;
    vowel_ = '\0';
  }

  // A run of ッ stays one.
  void small_tsu() {
    if (!small_tsu_) flush();
    small_tsu_ = true;
    vowel_ = '\0';
  }

  void long_mark() {
    flush();
    if (vowel_ == '\0') {
      out_ += '-';
    } else if (style_ == LongVowelStyle::kDoubled) {
      out_ += vowel_;
    } else {
      out_.pop_back();
      out_ += long_vowel(vowel_, style_);
    }
    vowel_ = '\0';
  }

  void other(std::string_view text) {
    flush();
    out_ += text;
    vowel_ = '\0';
  }

  // Writes the ン or ッ held back, which no syllable follows.
  void flush() {
    if (nasal_) out_ += 'n';
    if (small_tsu_) out_ += 't';
    nasal_ = small_tsu_ = false;
  }

 private:
  std::string& out_;
  LongVowelStyle style_;
  bool nasal_ = false;      // a ン held back
  bool small_tsu_ = false;  // a ッ held back
  char vowel_ = '\0';       // the vowel just written, which a ー lengthens
};

// The ASCII of the punctuation or space that `text` holds at `i`, or empty.
std::string_view punctuation(std::string_view text, std::size_t i) {
  for (const KanaRow& row : kPunctuation) {
    if (text.substr(i, row.kana.size()) == row.kana) return row.romaji;
  }
  return {};
}

}  // namespace

std::string_view long_vowel_style_name(LongVowelStyle style) {
  switch (style) {
    case LongVowelStyle::kMacron:
      return "macron";
    case LongVowelStyle::kCaret:
      return "caret";
    case LongVowelStyle::kDoubled:
      return "doubled";
  }
  return {};
}

bool parse_long_vowel_style(std::string_view name, LongVowelStyle& style) {
  for (const LongVowelStyle s :
       {LongVowelStyle::kMacron, LongVowelStyle::kCaret, LongVowelStyle::kDoubled}) {
    if (name == long_vowel_style_name(s)) {
      style = s;
      return true;
    }
  }
  return false;
}

std::string katakana_to_hepburn(std::string_view kana, LongVowelStyle style) {
  std::string out;
  out.reserve(kana.size());
  RomajiWriter writer(out, style);
  for (std::size_t i = 0; i < kana.size();) {
    const char32_t code = as_katakana(three_byte_code_point(kana, i));
    if (code == 0) {
      writer.other(kana.substr(i, 1));
      i += 1;
      continue;
    }
    std::size_t length = 3;
    if (const std::uint8_t row = chart_row(code, kana, i, length); row != kNoRow) {
      writer.syllable(kChart[row].romaji);
    } else if (code == kSmallTsu) {
      writer.small_tsu();
    } else if (code == kNasal) {
      writer.nasal();
    } else if (code == kLongMark) {
      writer.long_mark();
    } else if (const std::string_view ascii = punctuation(kana, i); !ascii.empty()) {
      writer.other(ascii);
    } else {
      writer.other(kana.substr(i, 3));
    }
    i += length;
  }
  writer.flush();
  return out;
}

std::size_t last_romaji_break(std::string_view kana, std::size_t& from) {
  std::size_t last = 0;
  std::size_t i = from;
  while (i < kana.size()) {
    const auto lead = static_cast<unsigned char>(kana[i]);
    if (lead >= 0xE0 && lead <= 0xEF && kana.size() - i < 3) break;  // cut short
    const char32_t code = as_katakana(three_byte_code_point(kana, i));
    // A kana with a small kana after it is two characters to this scan,
    // neither of which ends a break, as no kana does.
    const bool kana_of_chart =
        code >= kFirstKana && code <= kLastKana &&
        (kIndex.single[code - kFirstKana] != kNoRow || code == kSmallTsu || code == kNasal);
    i += code == 0 ? 1 : 3;
    if (!kana_of_chart) last = i;
  }
  from = i;
  return last;
}

}  // namespace romify::kana
