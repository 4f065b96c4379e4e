#ifndef ROMIFY_LETTER_TO_SOUND_ENGLISH_RULES_H_
#define ROMIFY_LETTER_TO_SOUND_ENGLISH_RULES_H_

#include <array>

#include "letter_to_sound/decided_rule_table.h"
#include "letter_to_sound/rule.h"
#include "letter_to_sound/rule_index.h"

namespace romify {

// The English letter-to-sound rules: 362 rules in 27 lists. rule_lists[0]
// holds the rules for the bytes that are no upper-case letter, and
// rule_lists[c - 64] those for the letter c. Within a list the first rule
// that fits wins, so the stored order is part of the behaviour.
extern const std::array<const Rule*, kRuleListCount> rule_lists;

// The index over rule_lists that the matcher narrows its scans with.
extern const RuleIndex english_rule_index;
// What that index decides alone, for every mix of classes around a position.
extern const DecidedRuleTable english_decided_rules;

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_ENGLISH_RULES_H_
