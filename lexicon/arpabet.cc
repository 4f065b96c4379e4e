#include "lexicon/arpabet.h"

#include <array>
#include <cstddef>

namespace romify::lexicon {
namespace {

bool find_phone(std::string_view name, Phone& phone) {
  for (std::size_t i = 0; i < kPhoneNames.size(); ++i) {
    if (kPhoneNames[i] == name) {
      phone = static_cast<Phone>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

std::string arpabet_text(const Pronunciation& pronunciation) {
  std::string text;
  for (const Phoneme& p : pronunciation) {
    if (!text.empty()) text += ' ';
    text += phone_name(p.phone);
    if (p.stress != Stress::kUnknown && p.stress != Stress::kNone) {
      text += static_cast<char>('0' + static_cast<int>(p.stress));
    } else if (p.stress == Stress::kNone && is_vowel(p.phone)) {
      text += '0';
    }
  }
  return text;
}

bool parse_arpabet(std::string_view text, Pronunciation& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view symbol = text.substr(i, end - i);
    Stress stress = Stress::kUnknown;
    if (!symbol.empty() && symbol.back() >= '0' && symbol.back() <= '2') {
      stress = static_cast<Stress>(symbol.back() - '0');
      symbol.remove_suffix(1);
    }
    Phone phone;
    if (!find_phone(symbol, phone) || is_vowel(phone) != (stress != Stress::kUnknown)) return false;
    out.push_back({phone, stress});
    i = end == text.size() ? end : end + 1;
    if (end + 1 == text.size()) return false;  // a trailing space
  }
  return !out.empty();
}

}  // namespace romify::lexicon
