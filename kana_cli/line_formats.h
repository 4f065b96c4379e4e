#ifndef ROMIFY_KANA_CLI_LINE_FORMATS_H_
#define ROMIFY_KANA_CLI_LINE_FORMATS_H_

#include <string_view>
#include <vector>

#include "kana_cli/output.h"
#include "kana_cli/settings.h"
#include "letter_to_sound/rule_trace.h"
#include "pipeline/convert.h"

namespace romify::kana {

// The line end written for a line read with `end`: CR LF for CR LF, else LF,
// for a last line without a line end too.
inline std::string_view written_line_end(std::string_view end) {
  return end == "\r\n" ? "\r\n" : "\n";
}

// Each function writes to an Output or to a TextBuffer with the same calls,
// so that a line made ahead of its turn comes out as it would have been
// written at once.

// The whole output of one text: its messages for skipped bytes to `err`,
// flushed (unless `settings.quiet`), then its lines to `out`, each flushed
// as Output::end_line() does: the line of its stages (or its JSON object)
// with `line_end` (an LF for JSON), then its trace if asked for.
template <typename Out>
void write_text(Out& out, Out& err, std::string_view text, Place place, std::string_view line_end,
                const Settings& settings);

// The line of one text, without its line end: the stages that `settings`
// asks for, separated by tabs, in the order phonemes, romaji, katakana. The
// phoneme string is written as it is, its final space included.
template <typename Out>
void write_stages(Out& out, const Conversion& conversion, const Settings& settings);

// The JSON object of one text, without its line end:
//   {"text":"R2","phonemes":"r ","syllables":"r ","romaji":"ru",
//    "katakana":"ル","skipped":[{"offset":1,"byte":50}]}
// Offsets count from 0. With a trace, a last member "trace" lists its steps:
// {"begin":0,"end":1,"list":18,"place":0,"left":"","match":"R","right":"",
// "output":"r"} for a rule, {"begin":1,"end":2,"rule":null} for a skipped
// byte. Every string is written by append_json_string().
template <typename Out>
void write_json(Out& out, std::string_view text, const Conversion& conversion,
                const std::vector<RuleStep>* trace);

// The trace of one text, a line for each step, each ended by "\n": the bytes
// it read, the phonemes it wrote and the rule, by its list (its letter, or
// "other" for the list of the non-letters), its place in that list from 1
// and its patterns as left[match]right; a space shows as "␣":
//   'c'    k    C 7    [C]
//   '2'         no rule, skipped
//   (end)  ␣    other 1  [␣]
// The last step is the word boundary after the text.
template <typename Out>
void write_trace(Out& out, std::string_view text, const std::vector<RuleStep>& trace);

}  // namespace romify::kana

#endif  // ROMIFY_KANA_CLI_LINE_FORMATS_H_
