#include "loanword/rule_pronunciation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "letter_to_sound/rule_trace.h"

namespace romify::loanword {

using lexicon::Phone;
using lexicon::Phoneme;
using lexicon::Stress;

namespace {

struct SymbolPhones {
  std::string_view symbol;
  Phoneme first;
  Phoneme second = {Phone::AA, Stress::kUnknown};
  bool two = false;
};

constexpr Phoneme ph(Phone p, Stress s = Stress::kUnknown) { return {p, s}; }

// The rules' symbols, the two-byte ones first so that they are tried first.
// clang-format off
constexpr SymbolPhones kSymbols[] = {
    {"@U", ph(Phone::OW)},  {"aI", ph(Phone::AY)},  {"eI", ph(Phone::EY)},
    {"aU", ph(Phone::AW)},  {"oI", ph(Phone::OY)},  {"tS", ph(Phone::CH)},
    {"dZ", ph(Phone::JH)},
    {"i@", ph(Phone::IY), ph(Phone::AH, Stress::kNone), true},
    {"I@", ph(Phone::IH), ph(Phone::AH, Stress::kNone), true},
    {"&", ph(Phone::AE)},   {"0", ph(Phone::AA)},   {"3", ph(Phone::ER)},
    {"@", ph(Phone::AH, Stress::kNone)},            {"V", ph(Phone::AH, Stress::kPrimary)},
    {"I", ph(Phone::IH)},   {"i", ph(Phone::IY)},   {"e", ph(Phone::EH)},
    {"O", ph(Phone::AO)},   {"U", ph(Phone::UH)},   {"u", ph(Phone::UW)},
    {"a", ph(Phone::AA)},   {"o", ph(Phone::OW)},
    {"D", ph(Phone::DH)},   {"T", ph(Phone::TH)},   {"S", ph(Phone::SH)},
    {"Z", ph(Phone::ZH)},   {"N", ph(Phone::NG)},   {"j", ph(Phone::Y)},
    {"h", ph(Phone::HH)},
    {"b", ph(Phone::B)},    {"d", ph(Phone::D)},    {"f", ph(Phone::F)},
    {"g", ph(Phone::G)},    {"k", ph(Phone::K)},    {"l", ph(Phone::L)},
    {"m", ph(Phone::M)},    {"n", ph(Phone::N)},    {"p", ph(Phone::P)},
    {"r", ph(Phone::R)},    {"s", ph(Phone::S)},    {"t", ph(Phone::T)},
    {"v", ph(Phone::V)},    {"w", ph(Phone::W)},    {"z", ph(Phone::Z)},
};
// clang-format on

// For each byte, the symbols that begin with it, in the table's order:
// their places in kSymbols, and kNone after the last. The first of them
// that the output starts with is the first of the whole table that it
// starts with.
constexpr std::uint8_t kNone = 0xFF;
constexpr std::size_t kMostSymbols = 3;  // of one first byte

constexpr std::size_t most_symbols_of_a_byte() {
  std::size_t most = 0;
  for (const SymbolPhones& a : kSymbols) {
    std::size_t count = 0;
    for (const SymbolPhones& b : kSymbols) count += a.symbol[0] == b.symbol[0] ? 1 : 0;
    most = count > most ? count : most;
  }
  return most;
}
static_assert(most_symbols_of_a_byte() <= kMostSymbols, "kSymbolsByByte holds too few");

using SymbolsByByte = std::array<std::array<std::uint8_t, kMostSymbols + 1>, 256>;
constexpr SymbolsByByte kSymbolsByByte = [] {
  SymbolsByByte table{};
  for (auto& symbols : table) symbols.fill(kNone);
  for (std::size_t i = 0; i < std::size(kSymbols); ++i) {
    auto& symbols = table[static_cast<unsigned char>(kSymbols[i].symbol[0])];
    std::size_t n = 0;
    while (symbols[n] != kNone) ++n;
    symbols[n] = static_cast<std::uint8_t>(i);
  }
  return table;
}();

const SymbolPhones* symbol_at(std::string_view output) {
  for (const std::uint8_t i : kSymbolsByByte[static_cast<unsigned char>(output[0])]) {
    if (i == kNone) break;
    if (output.starts_with(kSymbols[i].symbol)) return &kSymbols[i];
  }
  return nullptr;
}

void append_output(std::string_view output, std::size_t begin, std::size_t end,
                   AlignedPronunciation& out) {
  while (!output.empty()) {
    const SymbolPhones* found = symbol_at(output);
    if (found == nullptr) {  // a space, or a byte the table does not know
      output.remove_prefix(1);
      continue;
    }
    out.push_back({found->first, begin, end});
    if (found->two) out.push_back({found->second, begin, end});
    output.remove_prefix(found->symbol.size());
  }
}

}  // namespace

AlignedPronunciation rule_pronunciation(std::string_view word) {
  AlignedPronunciation out;
  for (const RuleStep& step : trace_rules(word)) {
    if (step.rule != nullptr) append_output(step.rule->output, step.begin, step.end, out);
  }
  return out;
}

}  // namespace romify::loanword
