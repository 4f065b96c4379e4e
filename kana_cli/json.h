#ifndef ROMIFY_KANA_CLI_JSON_H_
#define ROMIFY_KANA_CLI_JSON_H_

#include <string>
#include <string_view>

namespace romify::kana {

// Appends `text` to `out` as a JSON string, quotes included, that any JSON
// reader accepts whatever the bytes. Well-formed UTF-8 is copied as it is;
// '"', '\\' and the control characters U+0000 to U+001F and U+007F are
// escaped (\n, \t and the like where JSON has a short escape, else \u00XX).
// A byte that is not part of a well-formed UTF-8 sequence (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a code
// point above U+10FFFF) becomes one "\ufffd" each.
void append_json_string(std::string& out, std::string_view text);

}  // namespace romify::kana

#endif  // ROMIFY_KANA_CLI_JSON_H_
