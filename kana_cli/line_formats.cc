#include "kana_cli/line_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string>
#include <utility>

#include "batch/chunk_output.h"
#include "batch/output.h"
#include "kana_cli/loanword_formats.h"
#include "render/json.h"
#include "render/messages.h"
#include "render/pieces.h"
#include "render/rule_trace.h"
#include "render/table.h"
#include "romaji/syllable_table.h"
#include "romaji/syllable_trace.h"

namespace romify::kana_cli {

using batch::ChunkStream;
using batch::Output;
using render::append_json_string;
using render::append_member;
using render::append_number;

namespace {

// A step of the rules as doc/trace.schema.json gives it: its span, and its
// rule (list, place, patterns, output) or null.
void append_json_step(std::string& out, const RuleStep& step) {
  out += "{\"begin\":";
  append_number(out, step.begin);
  out += ",\"end\":";
  append_number(out, step.end);
  if (step.rule == nullptr) {
    out += ",\"rule\":null}";
    return;
  }
  out += ",\"rule\":{\"list\":";
  append_number(out, step.list);
  out += ",\"place\":";
  append_number(out, step.place);
  append_member(out, "left", step.rule->left);
  append_member(out, "match", step.rule->match);
  append_member(out, "right", step.rule->right);
  append_member(out, "output", step.rule->output);
  out += "}}";
}

// A step of the syllable mapping: the phonemes it took, the syllable it
// wrote and its row of the syllable table from 0, or a space and null.
void append_json_row(std::string& out, std::string_view phonemes, const SyllableStep& step) {
  out += "{\"begin\":";
  append_number(out, step.begin);
  out += ",\"end\":";
  append_number(out, step.end);
  append_member(out, "phonemes", phonemes.substr(step.begin, step.end - step.begin));
  if (step.row == nullptr) {
    out += ",\"syllable\":\" \",\"row\":null}";
    return;
  }
  append_member(out, "syllable", step.row->syllable);
  out += ",\"row\":";
  append_number(out, static_cast<std::size_t>(step.row - syllable_table.data()));
  out += '}';
}

// The cells of one step of the trace, as render::set_rule_cells() sets
// them; how many of them set their columns' widths.
std::size_t trace_columns(std::string_view text, const RuleStep& step,
                          std::array<std::string, 4>& cells) {
  const std::string_view read = text.substr(step.begin, step.end - step.begin);
  if (step.rule == nullptr) return render::set_rule_cells(cells, read, nullptr);
  const render::FiredRule rule = {step.list,        step.place,       step.rule->left,
                                  step.rule->match, step.rule->right, step.rule->output};
  return render::set_rule_cells(cells, read, &rule);
}

// The strings that a thread's lines are put together in, kept from one
// line to the next, so that a line's trace or JSON object costs no
// allocation once the first lines are written. Each stays within a bound:
// a JSON object goes out in pieces, a trace a row at a time.
struct LineBuffers {
  std::string json;
  std::array<std::string, 4> cells;
  std::string row;
};
thread_local LineBuffers line_buffers;

using Stage = LineConversion::Stage;

// The stage after `stage`.
Stage following(Stage stage) { return static_cast<Stage>(static_cast<int>(stage) + 1); }

// A JSON object made a piece at a time, in the storage of LineBuffers.
template <typename Out>
using JsonWriter = render::Pieces<Out>;

// The members "skipped" and "trace", each from a scan of the text again.
template <typename Out>
struct JsonSteps {
  JsonWriter<Out>& json;
  std::string_view text;
  bool skipped_only;
  bool first = true;

  static void take(void* context, const RuleStep& step) {
    auto& steps = *static_cast<JsonSteps*>(context);
    if (steps.skipped_only && step.rule != nullptr) return;
    std::string& out = steps.json.text();
    if (!steps.first) out += ',';
    steps.first = false;
    if (steps.skipped_only) {
      render::append_byte_json(out, step.begin, static_cast<unsigned char>(steps.text[step.begin]));
    } else {
      append_json_step(out, step);
    }
    steps.json.pass_on();
  }
};

// The messages of a text's skipped bytes, each written as it is found.
template <typename Out>
struct SkippedMessages {
  Out& err;
  render::SkippedMessages told;

  static void write(void* context, SkippedByte byte) {
    auto& messages = *static_cast<SkippedMessages*>(context);
    render::Message message;
    if (messages.told.next(byte, message)) messages.err.write(message.text());
  }
};

// The widths of the columns of a trace, then its rows.
struct TraceRows {
  TraceRows(std::string_view traced, LineBuffers& buffers)
      : text(traced), cells(buffers.cells), row(buffers.row) {}

  std::string_view text;
  std::array<std::string, 4>& cells;
  std::string& row;
  std::array<std::size_t, 3> widths{};
  void (*write)(void* out, std::string_view row) = nullptr;
  void* out = nullptr;

  std::array<std::string_view, 4> views() const { return {cells[0], cells[1], cells[2], cells[3]}; }

  static void measure(void* context, const RuleStep& step) {
    auto& rows = *static_cast<TraceRows*>(context);
    // A skipped byte's row ends in its third column, which sets no width.
    const std::size_t padded = trace_columns(rows.text, step, rows.cells);
    render::widen(std::span(rows.widths).first(padded), rows.views());
  }
  static void write_row(void* context, const RuleStep& step) {
    auto& rows = *static_cast<TraceRows*>(context);
    trace_columns(rows.text, step, rows.cells);
    std::string& line = rows.row;
    line.clear();
    render::append_row(line, rows.views(), rows.widths);
    rows.write(rows.out, line);
  }
};

// The steps of the syllable mapping of `phonemes`, as JSON, traced a piece
// at a time so that a long line's steps are never held whole. The mapping
// takes at each place the first row whose phonemes stand there, and a
// row's phonemes are at most four bytes: so a step that ends four bytes or
// more before the end of a piece is the step of the whole string too, and
// the next piece starts where the last such step ends.
template <typename Out>
void write_json_rows(JsonWriter<Out>& json, std::string_view phonemes) {
  constexpr std::size_t kPiece = std::size_t{16} * 1024;
  constexpr std::size_t kLongestRow = sizeof(SyllableRow::phonemes) - 1;
  bool first = true;
  for (std::size_t from = 0; from < phonemes.size();) {
    const std::size_t to = std::min(phonemes.size(), from + kPiece);
    const bool last = to == phonemes.size();
    std::size_t next = from;
    for (const SyllableStep& step : trace_syllables(phonemes.substr(from, to - from))) {
      if (!last && from + step.end + kLongestRow > to && next > from) break;
      SyllableStep whole = step;
      whole.begin += from;
      whole.end += from;
      if (!first) json.text() += ',';
      first = false;
      append_json_row(json.text(), phonemes, whole);
      if (!json.pass_on()) return;
      next = whole.end;
    }
    from = last ? phonemes.size() : next;
  }
}

}  // namespace

template <typename Out>
void write_text(Out& out, Out& err, std::string_view text, Place place, std::string_view line_end,
                const Settings& settings) {
  if (!settings.classic) {
    write_loanword_text(out, err, text, place, line_end, settings);
    return;
  }
  SkippedMessages<Out> messages = {err, {text, place}};
  const LineConversion line(text, settings.quiet ? nullptr : &messages,
                            settings.quiet ? nullptr : &SkippedMessages<Out>::write);
  if (!settings.quiet && line.skipped_count() != 0) err.flush();
  if (settings.json) {
    write_json(out, line, settings);
    out.end_line("\n");
    return;
  }
  write_stages(out, line, settings);
  out.end_line(line_end);
  if (settings.explain) {
    write_trace(out, line);
    out.end_line("");  // its lines ended, so that a terminal sees them at once
  }
}

template <typename Out>
void write_stages(Out& out, const LineConversion& line, const Settings& settings) {
  if (settings.phonemes) {
    out.write(line.phonemes());
    out.put('\t');
  }
  // The romaji, if asked for, then a tab, then the katakana.
  Stage stage = settings.romaji ? Stage::kRomaji : Stage::kKatakana;
  const auto go_to = [&](Stage next) {
    for (; stage < next; stage = following(stage)) out.put('\t');
  };
  auto write = [&](Stage of, std::string_view piece) {
    go_to(of);
    out.write(piece);
    return !out.failed();
  };
  line.write_stages(stage, Stage::kKatakana, settings.katakana, write);
  go_to(Stage::kKatakana);
}

template <typename Out>
void write_json(Out& out, const LineConversion& line, const Settings& settings) {
  JsonWriter<Out> json(out, line_buffers.json);
  json.text() += "{\"text\":\"";
  bool going = json.add_json_text(line.text());
  json.text() += '"';
  json.open_member("phonemes");
  going = going && json.add_json_text(line.phonemes());
  json.text() += '"';
  // A member for each stage, its string in pieces.
  constexpr const char* kNames[] = {"syllables", "romaji", "katakana"};
  Stage stage = Stage::kSyllables;
  json.open_member(kNames[0]);
  const auto go_to = [&](Stage next) {
    for (; stage < next; stage = following(stage)) {
      json.text() += '"';
      json.open_member(kNames[static_cast<int>(following(stage))]);
    }
  };
  auto add = [&](Stage of, std::string_view piece) {
    go_to(of);
    return json.add_json_chars(piece);
  };
  going = going && line.write_stages(Stage::kSyllables, Stage::kKatakana, settings.katakana, add);
  go_to(Stage::kKatakana);
  json.text() += '"';
  json.text() += ",\"skipped\":[";
  if (going && line.skipped_count() != 0) {
    JsonSteps<Out> skipped = {json, line.text(), true};
    line.trace(&skipped, &JsonSteps<Out>::take);
  }
  json.text() += ']';
  if (settings.explain) {
    json.text() += ",\"trace\":{\"rules\":[";
    if (going) {
      JsonSteps<Out> steps = {json, line.text(), false};
      line.trace(&steps, &JsonSteps<Out>::take);
    }
    json.text() += "],\"rows\":[";
    if (going) write_json_rows(json, line.phonemes());
    json.text() += "]}";
  }
  json.text() += '}';
  json.flush();
}

template <typename Out>
void write_trace(Out& out, const LineConversion& line) {
  TraceRows rows(line.text(), line_buffers);
  line.trace(&rows, &TraceRows::measure);
  if (out.failed()) return;
  rows.out = &out;
  rows.write = [](void* context, std::string_view row) { static_cast<Out*>(context)->write(row); };
  line.trace(&rows, &TraceRows::write_row);
}

template void write_text(Output&, Output&, std::string_view, Place, std::string_view,
                         const Settings&);
template void write_text(ChunkStream&, ChunkStream&, std::string_view, Place, std::string_view,
                         const Settings&);

namespace {

void write_line(void* context, batch::ChunkStream& out, batch::ChunkStream& err,
                std::string_view text, Place place, std::string_view line_end) {
  write_text(out, err, text, place, line_end, *static_cast<const Settings*>(context));
}

}  // namespace

batch::BatchEnd convert_in_batches(batch::LineReader& reader, const Settings& settings,
                                   batch::Output& out, batch::Output& err,
                                   batch::BatchLimits limits) {
  limits.program = "romify-kana";
  return batch::convert_in_batches(reader, &write_line, const_cast<Settings*>(&settings), out, err,
                                   limits);
}

}  // namespace romify::kana_cli
