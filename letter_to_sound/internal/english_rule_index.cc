// The index of the English rules, built from the table when it is compiled.
#include "letter_to_sound/english_rules.h"
#include "letter_to_sound/internal/rule_index.h"
#include "letter_to_sound/internal/rule_index_builder.h"

namespace romify {

static_assert(lists_fit_the_index(rule_lists));

constinit const RuleIndex english_rule_index = build_rule_index(rule_lists);

}  // namespace romify
