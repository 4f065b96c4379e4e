#include "render/reading.h"

#include "render/json.h"
#include "render/messages.h"
#include "render/table.h"

namespace romify::render {

void append_token_json(std::string& out, const loanword::ReadToken& token, bool conventions) {
  out += "{\"begin\":";
  append_number(out, token.begin);
  out += ",\"end\":";
  append_number(out, token.end);
  append_member(out, "kind", text::token_kind_name(token.kind));
  append_member(out, "source", loanword::source_name(token.source));
  append_member(out, "phonemes", token.phonemes);
  append_member(out, "katakana", token.katakana);
  if (conventions && token.from_phonemes) {
    out += ",\"conventions\":[";
    bool first = true;
    for_each_convention(token.conventions, [&](std::string_view id) {
      if (!first) out += ',';
      first = false;
      append_json_string(out, id);
    });
    out += ']';
  }
  out += '}';
}

void append_quoted(std::string& out, std::string_view text) {
  out += '\'';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t code_point = 0;
    if (byte >= 0x80) {
      const std::size_t length = utf8_character(text, i, code_point);
      if (length == 0) {
        out += "\uFFFD";
      } else {
        out.append(text, i, length);
        i += length - 1;
      }
    } else if (byte == ' ') {
      out += "\u2423";
    } else if (byte < 0x20 || byte == 0x7F) {
      append_escaped_byte(out, byte);
    } else {
      out += text[i];
    }
  }
  out += '\'';
}

void ExplanationRow::set(std::string_view text, const loanword::ReadToken& token) {
  quoted_.clear();
  append_quoted(quoted_, text.substr(token.begin, token.end - token.begin));
  token_ = &token;
  cells_ = {quoted_, text::token_kind_name(token.kind), loanword::source_name(token.source),
            token.phonemes.empty() ? std::string_view("-") : std::string_view(token.phonemes),
            token.katakana};
}

void ExplanationRow::append(std::string& line,
                            const std::array<std::size_t, kPadded>& widths) const {
  append_row(line, cells_, widths);
  if (!token_->from_phonemes) return;
  append_conventions_line(line, widths[0],
                          [&](auto add) { for_each_convention(token_->conventions, add); });
}

}  // namespace romify::render
