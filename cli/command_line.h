#ifndef ROMIFY_CLI_COMMAND_LINE_H_
#define ROMIFY_CLI_COMMAND_LINE_H_

#include <string_view>

namespace romify::cli {

// Set by -p/--phonemes: each operand's phoneme string is printed on a line of
// its own before its romaji line.
extern bool show_phonemes;

// The whole program: acts on the options of `argv`, then converts every
// operand. Returns the exit status: 0, or 1 once standard output could not be
// written.
int run(int argc, char** argv);

// Converts one operand and writes its lines: the phoneme line when
// show_phonemes is set, then the romaji line, each flushed. Returns false
// when standard output could not be written; the failure has been reported.
bool process_argument(std::string_view text);

}  // namespace romify::cli

#endif  // ROMIFY_CLI_COMMAND_LINE_H_
