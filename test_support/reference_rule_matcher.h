#ifndef ROMIFY_TEST_SUPPORT_REFERENCE_RULE_MATCHER_H_
#define ROMIFY_TEST_SUPPORT_REFERENCE_RULE_MATCHER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace romify::test_support {

// What a conversion gives: the phoneme string, what it writes to standard
// error, in order, and the offsets in the text of the bytes it skips.
struct PhonemeConversion {
  std::string phonemes;
  std::string messages;
  std::vector<std::size_t> skipped;
};

// English text to phonemes, the plain way: the padded text, and at every
// position a walk through the rule list of its byte until a rule's match
// text, left pattern and right pattern all fit. It reads only the rules
// themselves; no index and no code of the library's matcher. The messages
// are returned instead of written.
PhonemeConversion reference_english_to_phonemes(std::string_view text);

// The message for a byte that no rule converts, with the whole padded text
// it stands in.
std::string no_rule(char byte, std::string_view padded_text);

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_REFERENCE_RULE_MATCHER_H_
