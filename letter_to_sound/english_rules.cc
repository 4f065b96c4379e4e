// What the English rule table promises, checked when it is compiled.
#include "letter_to_sound/english_rules.h"

#include <cstddef>

#include "letter_to_sound/letter_classes.h"

namespace romify {
namespace {

constexpr std::array<std::size_t, kRuleListCount> kExpectedCounts = {
    10, 34, 6, 11, 10, 53, 2, 12, 6, 29, 1, 2, 5, 3, 9, 48, 5, 3, 2, 23, 26, 35, 2, 12, 1, 11, 1};

constexpr bool has_expected_counts() {
  std::size_t total = 0;
  for (std::size_t list = 0; list < kRuleListCount; ++list) {
    const std::size_t count = rule_count(rule_lists[list]);
    if (count != kExpectedCounts[list]) return false;
    total += count;
  }
  return total == 362;
}
static_assert(has_expected_counts());

constexpr bool is_empty(const char* text) { return text[0] == '\0'; }

// Every terminator has empty texts around its missing match.
constexpr bool terminators_are_empty() {
  for (const Rule* list : rule_lists) {
    const Rule& end = list[rule_count(list)];
    if (!is_empty(end.left) || !is_empty(end.right) || !is_empty(end.output)) return false;
  }
  return true;
}
static_assert(terminators_are_empty());

// In the list for a letter every match begins with that letter, and the last
// rule is the letter alone without contexts, so that every letter converts.
constexpr bool letter_lists_are_complete() {
  for (std::size_t list = 1; list < kRuleListCount; ++list) {
    const char letter = static_cast<char>('@' + list);
    const std::size_t count = rule_count(rule_lists[list]);
    for (std::size_t i = 0; i < count; ++i) {
      if (rule_lists[list][i].match[0] != letter) return false;
    }
    const Rule& last = rule_lists[list][count - 1];
    if (last.match[1] != '\0' || !is_empty(last.left) || !is_empty(last.right)) return false;
  }
  return true;
}
static_assert(letter_lists_are_complete());

// Every pattern symbol means something, so that no conversion writes a
// pattern message: only the bytes that no rule converts are reported.
constexpr bool is_pattern_symbol(char symbol, bool right) {
  return test_single_symbol(symbol, 0) != SymbolTest::kUnknownSymbol || symbol == '#' ||
         symbol == ':' || (right && symbol == '%');
}
constexpr bool patterns_are_known() {
  for (const Rule* list : rule_lists) {
    for (const Rule* rule = list; rule->match != nullptr; ++rule) {
      for (const char* s = rule->left; *s != '\0'; ++s) {
        if (!is_pattern_symbol(*s, false)) return false;
      }
      for (const char* s = rule->right; *s != '\0'; ++s) {
        if (!is_pattern_symbol(*s, true)) return false;
      }
    }
  }
  return true;
}
static_assert(patterns_are_known());

}  // namespace
}  // namespace romify
