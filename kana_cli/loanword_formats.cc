#include "kana_cli/loanword_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "kana_cli/chunk_output.h"
#include "kana_cli/json.h"
#include "kana_cli/output.h"

namespace romify::kana {
namespace {

void append_number(std::string& out, std::size_t number) {
  char digits[24];
  out.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

void append_member(std::string& out, const char* name, std::string_view text) {
  out += ",\"";
  out += name;
  out += "\":";
  append_json_string(out, text);
}

template <typename Out>
void write_invalid(Out& err, Place place, const std::vector<reading::InvalidByte>& invalid) {
  std::string message;
  for (const reading::InvalidByte& byte : invalid) {
    message = "romify-kana: ";
    message += place.kind;
    message += ' ';
    append_number(message, place.number);
    message += ", byte ";
    append_number(message, byte.offset + 1);
    message += ": not UTF-8 (\\x";
    constexpr char kHex[] = "0123456789abcdef";
    message += kHex[byte.value >> 4];
    message += kHex[byte.value & 0xF];
    message += "), read as U+FFFD\n";
    err.write(message);
  }
}

// The phonemes of the words, " | " apart.
std::string phoneme_line(const LoanwordReading& reading) {
  std::string line;
  for (const ReadToken& t : reading.tokens) {
    if (t.kind != reading::TokenKind::kWord && t.kind != reading::TokenKind::kNumber) continue;
    if (!line.empty()) line += " | ";
    line += t.phonemes.empty() ? std::string_view("-") : std::string_view(t.phonemes);
  }
  return line;
}

std::string json_object(std::string_view text, const LoanwordReading& reading,
                        const Settings& settings) {
  std::string json = "{\"text\":";
  append_json_string(json, text);
  append_member(json, "katakana", reading.katakana);
  if (settings.romaji) {
    append_member(json, "romaji",
                  reading::katakana_to_hepburn(reading.katakana, settings.romaji_long));
  }
  json += ",\"tokens\":[";
  for (const ReadToken& t : reading.tokens) {
    if (&t != reading.tokens.data()) json += ',';
    json += "{\"begin\":";
    append_number(json, t.begin);
    json += ",\"end\":";
    append_number(json, t.end);
    append_member(json, "kind", token_kind_name(t.kind));
    append_member(json, "source", reading::source_name(t.source));
    append_member(json, "phonemes", t.phonemes);
    append_member(json, "katakana", t.katakana);
    json += '}';
  }
  json += "],\"invalid\":[";
  for (const reading::InvalidByte& byte : reading.invalid) {
    if (&byte != reading.invalid.data()) json += ',';
    json += "{\"offset\":";
    append_number(json, byte.offset);
    json += ",\"byte\":";
    append_number(json, byte.value);
    json += '}';
  }
  json += "]}";
  return json;
}

// A token's text for the explanation, quoted, with a space shown as "␣" and
// any other control byte in hex.
std::string quoted(std::string_view text) {
  std::string q = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
      q += "\u2423";
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      q += "\\x";
      q += kHex[byte >> 4];
      q += kHex[byte & 0xF];
    } else {
      q += c;
    }
  }
  q += '\'';
  return q;
}

std::size_t columns(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

template <typename Out>
void write_explanation(Out& out, std::string_view text, const LoanwordReading& reading) {
  std::array<std::size_t, 4> widths{};
  auto cells = [&](const ReadToken& t) {
    return std::array<std::string, 5>{
        quoted(text.substr(t.begin, t.end - t.begin)), std::string(token_kind_name(t.kind)),
        std::string(reading::source_name(t.source)),
        t.phonemes.empty() ? std::string("-") : t.phonemes, t.katakana};
  };
  for (const ReadToken& t : reading.tokens) {
    const auto row = cells(t);
    for (std::size_t k = 0; k < widths.size(); ++k)
      widths[k] = std::max(widths[k], columns(row[k]));
  }
  std::string line;
  for (const ReadToken& t : reading.tokens) {
    const auto row = cells(t);
    line = "  ";
    for (std::size_t k = 0; k < widths.size(); ++k) {
      line += row[k];
      line.append(widths[k] + 2 - columns(row[k]), ' ');
    }
    line += row[4];
    while (line.back() == ' ') line.pop_back();
    line += '\n';
    out.write(line);
  }
}

}  // namespace

std::string_view token_kind_name(reading::TokenKind kind) {
  switch (kind) {
    case reading::TokenKind::kWord:
      return "word";
    case reading::TokenKind::kNumber:
      return "number";
    case reading::TokenKind::kPunctuation:
      return "punctuation";
    case reading::TokenKind::kSpace:
      return "space";
    case reading::TokenKind::kOther:
      break;
  }
  return "other";
}

template <typename Out>
void write_loanword_text(Out& out, Out& err, std::string_view text, Place place,
                         std::string_view line_end, const Settings& settings) {
  // The tokens only where they are written.
  const bool traced = settings.json || settings.phonemes || settings.explain;
  const LoanwordReading reading = traced ? trace_loanword_reading(text, settings.loanword)
                                         : loanword_reading(text, settings.loanword);
  if (!settings.quiet && !reading.invalid.empty()) {
    write_invalid(err, place, reading.invalid);
    err.flush();
  }
  if (settings.json) {
    out.write(json_object(text, reading, settings));
    out.end_line("\n");
    return;
  }
  if (settings.phonemes) {
    out.write(phoneme_line(reading));
    out.put('\t');
  }
  if (settings.romaji) {
    out.write(reading::katakana_to_hepburn(reading.katakana, settings.romaji_long));
    out.put('\t');
  }
  out.write(reading.katakana);
  out.end_line(line_end);
  if (settings.explain) {
    write_explanation(out, text, reading);
    out.end_line("");
  }
}

template void write_loanword_text(Output&, Output&, std::string_view, Place, std::string_view,
                                  const Settings&);
template void write_loanword_text(ChunkStream&, ChunkStream&, std::string_view, Place,
                                  std::string_view, const Settings&);

}  // namespace romify::kana
