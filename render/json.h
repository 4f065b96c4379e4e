#ifndef ROMIFY_RENDER_JSON_H_
#define ROMIFY_RENDER_JSON_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace romify::render {

// Appends `text` to `out` as a JSON string, quotes included, that any JSON
// reader accepts whatever the bytes. Well-formed UTF-8 is copied as it is;
// '"', '\\' and the control characters U+0000 to U+001F and U+007F are
// escaped (\n, \t and the like where JSON has a short escape, else \u00XX).
// A byte that is not part of a well-formed UTF-8 sequence (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a code
// point above U+10FFFF) becomes one "\ufffd" each.
void append_json_string(std::string& out, std::string_view text);

// append_json_string() without the quotes, for a string written in pieces:
// the pieces give the whole string's escapes when each piece but the last
// ends just before a byte that is no UTF-8 continuation byte (0x80 to
// 0xBF), where no sequence is cut, as json_piece_end() finds.
void append_json_chars(std::string& out, std::string_view text);

// The end of a piece of `text` that begins at `begin`: the first place from
// begin + size on that is the end of the text or stands before a byte that
// is no continuation byte.
std::size_t json_piece_end(std::string_view text, std::size_t begin, std::size_t size);

// Appends `number` in decimal.
void append_number(std::string& out, std::size_t number);

// Appends a member of a JSON object after others: `,"name":` and `text` as
// append_json_string() writes it.
void append_member(std::string& out, std::string_view name, std::string_view text);

// Appends a byte that was not read (not UTF-8, or skipped by the rules) as
// the JSON objects of the lines list it: {"offset":3,"byte":233}.
void append_byte_json(std::string& out, std::size_t offset, unsigned char byte);

}  // namespace romify::render

#endif  // ROMIFY_RENDER_JSON_H_
