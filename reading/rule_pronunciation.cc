#include "reading/rule_pronunciation.h"

#include <array>
#include <string_view>

#include "letter_to_sound/rule_trace.h"

namespace romify::reading {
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

void append_output(std::string_view output, std::size_t begin, std::size_t end,
                   AlignedPronunciation& out) {
  while (!output.empty()) {
    const SymbolPhones* found = nullptr;
    for (const SymbolPhones& s : kSymbols) {
      if (output.starts_with(s.symbol)) {
        found = &s;
        break;
      }
    }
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

}  // namespace romify::reading
