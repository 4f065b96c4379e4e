#include "letter_to_sound/decided_rule_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "letter_to_sound/english_rules.h"

namespace romify {
namespace {

// What the index says of a mix of classes, found from its masks; classes[-1]
// is a marked class.
DecidedRuleTable::Entry entry_from_masks(const std::uint8_t* classes) {
  const std::size_t key = classes[0];
  const bool marked = classes[-1] >= kByteClassCount;
  const std::uint8_t plain[5] = {classes[-2],
                                 static_cast<std::uint8_t>(classes[-1] % kByteClassCount),
                                 classes[0], classes[1], classes[2]};
  RuleMask candidates = english_rule_index.candidates(plain + 2);
  if (!marked) candidates &= ~english_rule_index.needs_vowel_before[key];
  if (candidates == 0) return 0;
  const int first = std::countr_zero(candidates);
  if (((english_rule_index.decided_given_vowels[key] >> first) & 1) == 0) return 0;
  const std::size_t shape =
      english_rule_index.first_shape[list_of_class(key)] + static_cast<std::size_t>(first);
  return static_cast<DecidedRuleTable::Entry>(
      english_rule_index.shapes[shape].match << DecidedRuleTable::kShapeBits | shape);
}

// Each key with every class at one offset and random classes at the others,
// the byte before the position marked or not: the look-up must give what
// the masks give.
TEST(DecidedRuleTable, AgreesWithTheMasks) {
  std::mt19937 random(20261222);
  for (std::size_t key = 0; key < kByteClassCount; ++key) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      const std::size_t classes_here =
          offset == kMarkedOffset ? DecidedRuleTable::kMarkedClassCount : kByteClassCount;
      for (std::size_t cls = 0; cls < classes_here; ++cls) {
        for (int trial = 0; trial < 20; ++trial) {
          std::uint8_t classes[5];
          for (auto& c : classes) c = static_cast<std::uint8_t>(random() % kByteClassCount);
          classes[1] = DecidedRuleTable::marked_class(classes[1], random() % 2 == 1);
          classes[2] = static_cast<std::uint8_t>(key);
          classes[offset < 2 ? offset : offset + 1] = static_cast<std::uint8_t>(cls);
          ASSERT_EQ(english_decided_rules.at(classes + 2), entry_from_masks(classes + 2))
              << "key " << key << " offset " << offset << " class " << cls;
        }
      }
    }
  }
}

// "E" at the end of a word, after a consonant: silent where a vowel comes
// before the consonants, as in "made", not in "me".
TEST(DecidedRuleTable, DecidesFinalEByTheVowelBefore) {
  const auto at = [](bool vowel_before) {
    const std::uint8_t classes[5] = {
        kByteClasses['A'], DecidedRuleTable::marked_class(kByteClasses['D'], vowel_before),
        kByteClasses['E'], kByteClasses[' '], 0};
    return english_decided_rules.at(classes + 2);
  };
  const DecidedRuleTable::Entry silent = at(true);
  ASSERT_NE(silent, 0);
  EXPECT_EQ(english_rule_index.shapes[DecidedRuleTable::shape(silent)].output, 0u);
  EXPECT_NE(at(false), silent);
}

TEST(DecidedRuleTable, DecidesMostPlainLetters) {
  // "B" between consonants: only the default rule can fit.
  const std::uint8_t classes[5] = {kByteClasses['C'], kByteClasses['C'], kByteClasses['B'],
                                   kByteClasses['D'], kByteClasses['D']};
  const DecidedRuleTable::Entry entry = english_decided_rules.at(classes + 2);
  ASSERT_NE(entry, 0);
  EXPECT_EQ(DecidedRuleTable::advance(entry), 1u);
  EXPECT_STREQ(english_rule_index.shapes[DecidedRuleTable::shape(entry)].output_word, "b");
}

}  // namespace
}  // namespace romify
