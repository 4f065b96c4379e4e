#include "kana_cli/line_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "kana_cli/json.h"
#include "kana_cli/loanword_formats.h"
#include "kana_cli/messages.h"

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

void append_json_step(std::string& out, const RuleStep& step) {
  out += "{\"begin\":";
  append_number(out, step.begin);
  out += ",\"end\":";
  append_number(out, step.end);
  if (step.rule == nullptr) {
    out += ",\"rule\":null}";
    return;
  }
  out += ",\"list\":";
  append_number(out, step.list);
  out += ",\"place\":";
  append_number(out, step.place);
  append_member(out, "left", step.rule->left);
  append_member(out, "match", step.rule->match);
  append_member(out, "right", step.rule->right);
  append_member(out, "output", step.rule->output);
  out += '}';
}

// A rule text with its spaces shown as "␣", which takes one column.
void append_visible(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c == ' ') {
      out += "\u2423";
    } else {
      out += c;
    }
  }
}

// The columns that a text of append_visible() and append_escaped_byte() takes:
// every byte but the continuation bytes of "␣".
std::size_t columns(std::string_view text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The columns of one step of the trace, the last one unpadded.
std::array<std::string, 4> trace_columns(std::string_view text, const RuleStep& step) {
  std::array<std::string, 4> cells;
  if (step.begin == step.end) {
    cells[0] = "(end)";
  } else {
    cells[0] = '\'';
    for (std::size_t i = step.begin; i < step.end; ++i) {
      append_escaped_byte(cells[0], static_cast<unsigned char>(text[i]));
    }
    cells[0] += '\'';
  }
  if (step.rule == nullptr) {
    cells[2] = "no rule, skipped";
    return cells;
  }
  append_visible(cells[1], step.rule->output);
  cells[2] =
      step.list == 0 ? std::string("other") : std::string(1, static_cast<char>('@' + step.list));
  cells[2] += ' ';
  append_number(cells[2], step.place + 1);
  append_visible(cells[3], step.rule->left);
  cells[3] += '[';
  append_visible(cells[3], step.rule->match);
  cells[3] += ']';
  append_visible(cells[3], step.rule->right);
  return cells;
}

}  // namespace

template <typename Out>
void write_text(Out& out, Out& err, std::string_view text, Place place, std::string_view line_end,
                const Settings& settings) {
  if (!settings.classic) {
    write_loanword_text(out, err, text, place, line_end, settings);
    return;
  }
  const Conversion conversion = convert(text, settings.katakana);
  if (!settings.quiet && !conversion.skipped.empty()) {
    write_skipped(err, place, conversion.skipped);
    err.flush();
  }
  std::vector<RuleStep> trace;
  if (settings.explain) trace = trace_rules(text);
  if (settings.json) {
    write_json(out, text, conversion, settings.explain ? &trace : nullptr);
    out.end_line("\n");
    return;
  }
  write_stages(out, conversion, settings);
  out.end_line(line_end);
  if (settings.explain) {
    write_trace(out, text, trace);
    out.end_line("");  // its lines ended, so that a terminal sees them at once
  }
}

template <typename Out>
void write_stages(Out& out, const Conversion& conversion, const Settings& settings) {
  if (settings.phonemes) {
    out.write(conversion.phonemes);
    out.put('\t');
  }
  if (settings.romaji) {
    out.write(conversion.romaji);
    out.put('\t');
  }
  out.write(conversion.katakana);
}

template <typename Out>
void write_json(Out& out, std::string_view text, const Conversion& conversion,
                const std::vector<RuleStep>* trace) {
  std::string json = "{\"text\":";
  append_json_string(json, text);
  append_member(json, "phonemes", conversion.phonemes);
  append_member(json, "syllables", conversion.syllables);
  append_member(json, "romaji", conversion.romaji);
  append_member(json, "katakana", conversion.katakana);
  json += ",\"skipped\":[";
  for (const SkippedByte& byte : conversion.skipped) {
    if (&byte != conversion.skipped.data()) json += ',';
    json += "{\"offset\":";
    append_number(json, byte.offset);
    json += ",\"byte\":";
    append_number(json, byte.value);
    json += '}';
  }
  json += ']';
  if (trace != nullptr) {
    json += ",\"trace\":[";
    for (const RuleStep& step : *trace) {
      if (&step != trace->data()) json += ',';
      append_json_step(json, step);
    }
    json += ']';
  }
  json += '}';
  out.write(json);
}

// Two passes, so that only one row at a time is held as text: the first
// finds the widths of the columns, the second writes the rows.
template <typename Out>
void write_trace(Out& out, std::string_view text, const std::vector<RuleStep>& trace) {
  std::array<std::size_t, 3> widths{};
  for (const RuleStep& step : trace) {
    const auto row = trace_columns(text, step);
    // A skipped byte's row ends in its third column, which sets no width.
    const std::size_t padded = step.rule != nullptr ? widths.size() : widths.size() - 1;
    for (std::size_t k = 0; k < padded; ++k) widths[k] = std::max(widths[k], columns(row[k]));
  }
  std::string line;
  for (const RuleStep& step : trace) {
    const auto row = trace_columns(text, step);
    line = "  ";
    for (std::size_t k = 0; k < widths.size(); ++k) {
      line += row[k];
      line.append(widths[k] + 2 - std::min(widths[k], columns(row[k])), ' ');
    }
    line += row[3];
    while (line.back() == ' ') line.pop_back();
    line += '\n';
    out.write(line);
  }
}

template void write_text(Output&, Output&, std::string_view, Place, std::string_view,
                         const Settings&);
template void write_stages(Output&, const Conversion&, const Settings&);
template void write_json(Output&, std::string_view, const Conversion&,
                         const std::vector<RuleStep>*);
template void write_trace(Output&, std::string_view, const std::vector<RuleStep>&);

template void write_text(TextBuffer&, TextBuffer&, std::string_view, Place, std::string_view,
                         const Settings&);
template void write_stages(TextBuffer&, const Conversion&, const Settings&);
template void write_json(TextBuffer&, std::string_view, const Conversion&,
                         const std::vector<RuleStep>*);
template void write_trace(TextBuffer&, std::string_view, const std::vector<RuleStep>&);

}  // namespace romify::kana
