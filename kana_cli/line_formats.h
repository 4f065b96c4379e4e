#ifndef ROMIFY_KANA_CLI_LINE_FORMATS_H_
#define ROMIFY_KANA_CLI_LINE_FORMATS_H_

#include <string_view>

#include "batch/batch_conversion.h"
#include "batch/line_reader.h"
#include "batch/output.h"
#include "kana_cli/settings.h"
#include "pipeline/line_conversion.h"

namespace romify::kana_cli {

// Each function writes to an Output or to the stream of a chunk converted
// ahead of its turn (batch/chunk_output.h) with the same calls, so that
// a line made ahead of its turn comes out as it would have been written at
// once. Each writes a long line's output piece by piece as it is made
// (pipeline/line_conversion.h), and stops early once `out` has failed.

// The whole output of one text: its messages for skipped bytes to `err`,
// each as it is found, then flushed (unless `settings.quiet`), then its
// lines to `out`, each flushed as Output::end_line() does: the line of its
// stages (or its JSON object) with `line_end` (an LF for JSON), then its
// trace if asked for. The text is converted here, in this one place.
template <typename Out>
void write_text(Out& out, Out& err, std::string_view text, Place place, std::string_view line_end,
                const Settings& settings);

// The line of one text, without its line end: the stages that `settings`
// asks for, separated by tabs, in the order phonemes, romaji, katakana. The
// phoneme string is written as it is, its final space included.
template <typename Out>
void write_stages(Out& out, const LineConversion& line, const Settings& settings);

// The JSON object of one text, without its line end:
//   {"text":"R2","phonemes":"r ","syllables":"r ","romaji":"ru",
//    "katakana":"ル","skipped":[{"offset":1,"byte":50}]}
// Offsets count from 0. With a trace, a last member "trace" lists its steps:
// {"begin":0,"end":1,"list":18,"place":0,"left":"","match":"R","right":"",
// "output":"r"} for a rule, {"begin":1,"end":2,"rule":null} for a skipped
// byte, when `settings.explain`. Every string is written as
// append_json_string() writes it.
template <typename Out>
void write_json(Out& out, const LineConversion& line, const Settings& settings);

// The trace of one text, a line for each step, each ended by "\n": the bytes
// it read, the phonemes it wrote and the rule, by its list (its letter, or
// "other" for the list of the non-letters), its place in that list from 1
// and its patterns as left[match]right; a space shows as "␣":
//   'c'    k    C 7    [C]
//   '2'         no rule, skipped
//   (end)  ␣    other 1  [␣]
// The last step is the word boundary after the text. The steps are found
// twice, by scanning the text again, so that only a row at a time is held:
// once for the widths of the columns, once for the rows.
template <typename Out>
void write_trace(Out& out, const LineConversion& line);

// The lines of `reader` converted with write_text() and the run's settings,
// on several threads as batch::convert_in_batches() converts them, its
// message that memory ran out naming romify-kana.
batch::BatchEnd convert_in_batches(batch::LineReader& reader, const Settings& settings,
                                   batch::Output& out, batch::Output& err,
                                   batch::BatchLimits limits = {});

}  // namespace romify::kana_cli

#endif  // ROMIFY_KANA_CLI_LINE_FORMATS_H_
