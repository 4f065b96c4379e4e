// Any bytes as romaji, with either option.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "romaji/katakana.h"

using romify::fuzz::require;

namespace {

// The letters that the chart reads; every other byte passes through.
constexpr std::string_view kRomajiAlphabet = "^abcdefghijklmnopqrstuvwxyz";

bool in_alphabet(char c) { return kRomajiAlphabet.find(c) != std::string_view::npos; }

// The bytes outside the romaji alphabet, in order.
std::string others(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (!in_alphabet(c)) kept += c;
  }
  return kept;
}

// `text` without its katakana (U+30A0 to U+30FF), or "\x80" when it holds a
// byte from 0x80 that is not part of one.
std::string without_katakana(std::string_view text) {
  std::string rest;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = [&](std::size_t at) {
      return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    if (byte(i) < 0x80) {
      rest += text[i];
    } else if (byte(i) == 0xE3 && (byte(i + 1) == 0x82 || byte(i + 1) == 0x83) &&
               byte(i + 2) >= 0x80 && byte(i + 2) < 0xC0 &&
               (byte(i + 1) == 0x83 || byte(i + 2) >= 0xA0)) {
      i += 2;
    } else {
      return "\x80";
    }
  }
  return rest;
}

bool is_subsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view romaji(reinterpret_cast<const char*>(data), size);
  bool ascii = true;
  for (const char c : romaji) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  const std::string kept = others(romaji);
  for (const bool vu_as_bu : {false, true}) {
    const std::string katakana = romify::romaji_to_katakana(romaji, {.vu_as_bu = vu_as_bu});
    require(katakana.size() <= 3 * romaji.size(), "at most three bytes of kana per byte");
    require(is_subsequence(kept, katakana), "every byte outside the alphabet survives in order");
    if (ascii) {
      // Katakana and the bytes of the input, nothing else: valid UTF-8, and
      // the bytes outside the alphabet exactly those of the input.
      const std::string rest = without_katakana(katakana);
      require(rest != "\x80", "ASCII gives katakana and ASCII only");
      require(others(rest) == kept, "no byte outside the alphabet is lost or added");
    }
  }
  return 0;
}
