#include "test_support/table_inputs.h"

#include <algorithm>
#include <cstring>

#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/rule.h"
#include "romaji/syllable_table.h"

namespace romify::test_support {
namespace {

// What stands beside a match text, on either side: every letter alone, runs
// of vowels and of consonants, the two mixed, and the bytes other than
// letters that the patterns and the list for non-letters test.
std::vector<std::string> neighbours() {
  std::vector<std::string> texts = {
      "",    "EA",  "IOU", "AEIOU", "ST", "NGTH", "BCDFGH", "YY", "AB",  "BA",  "ABE", "ENT",
      "ESE", "ONE", "THE", " ",     "'",  ",",    ".",      "-",  "?",   "!",   "1",   "  ",
      "' ",  " A",  "E ",  "'S",    "S'", "A'",   " B",     "B ", "ST ", "EA ",
  };
  for (char c = 'A'; c <= 'Z'; ++c) texts.emplace_back(1, c);
  return texts;
}

// After a match text, also what "%" takes and what it nearly takes.
constexpr const char* kSuffixes[] = {"ELY", "ELX", "EL",  "ER", "ES", "ED",
                                     "E",   "ING", "INX", "IN", "I",  "EDLY"};

// Both sides at once: a match text inside a word.
constexpr const char* kFrames[] = {"", "A", "B", "EA", "ST", " ", "'", "AB", "BA", "E"};

// The match text, and the match text with its last byte replaced by a vowel
// letter, a consonant letter and the next byte value.
std::vector<std::string> match_variants(std::string_view match) {
  std::vector<std::string> variants = {std::string(match)};
  const char last = match.back();
  for (const char other :
       {last == 'E' ? 'A' : 'E', last == 'T' ? 'S' : 'T', static_cast<char>(last + 1)}) {
    std::string changed(match);
    changed.back() = other;
    variants.push_back(changed);
  }
  return variants;
}

void add_placements(const std::string& match, const std::vector<std::string>& beside,
                    std::vector<std::string>& texts) {
  texts.push_back(match);
  std::string lower = match;
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  texts.push_back(lower);
  for (const std::string& other : beside) {
    texts.push_back(other + match);  // the end of a word
    texts.push_back(match + other);  // its start
  }
  for (const char* suffix : kSuffixes) texts.push_back(match + suffix);
  for (const char* before : kFrames) {
    for (const char* after : kFrames) texts.push_back(before + match + after);
  }
}

void sort_and_unique(std::vector<std::string>& texts) {
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

std::string_view phonemes_of(const SyllableRow& row) {
  return {row.phonemes, strnlen(row.phonemes, sizeof row.phonemes)};
}

}  // namespace

std::vector<std::string> texts_around_match_texts() {
  const std::vector<std::string> beside = neighbours();
  std::vector<std::string> texts;
  for (const Rule* list : rule_lists) {
    for (const Rule* rule = list; rule->match != nullptr; ++rule) {
      for (const std::string& match : match_variants(rule->match)) {
        add_placements(match, beside, texts);
      }
    }
  }
  sort_and_unique(texts);
  return texts;
}

std::vector<std::string> texts_with_long_runs() {
  constexpr std::size_t kLengths[] = {1, 2, 3, 5, 8, 15, 16, 17, 18, 31, 32, 33, 64, 100};
  constexpr const char* kBefore[] = {"", "A", "BE", "ABI", "ST", "E'"};
  constexpr const char* kAfter[] = {"", "A", "E", "ES", "ED", "ING", "S", " A"};
  std::vector<std::string> texts;
  for (const char letter : {'E', 'O', 'S', 'T', 'Y'}) {
    for (const std::size_t length : kLengths) {
      const std::string run(length, letter);
      for (const char* before : kBefore) {
        for (const char* after : kAfter) texts.push_back(before + run + after);
      }
    }
  }
  return texts;
}

std::vector<std::string> phoneme_strings_from_rows() {
  std::vector<std::string> strings = {""};
  for (const SyllableRow& row : syllable_table) {
    const std::string whole(phonemes_of(row));
    for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
      const std::string start = whole.substr(0, cut);
      strings.push_back(start);
      for (const SyllableRow& before : syllable_table) {
        strings.push_back(std::string(phonemes_of(before)) + start);
      }
    }
    for (int byte = 0; byte < 256; ++byte) {
      strings.push_back(whole + static_cast<char>(byte));
      strings.push_back(static_cast<char>(byte) + whole);
    }
  }
  sort_and_unique(strings);
  return strings;
}

}  // namespace romify::test_support
