#ifndef ROMIFY_KANA_CLI_COMMAND_LINE_H_
#define ROMIFY_KANA_CLI_COMMAND_LINE_H_

namespace romify::kana_cli {

// The whole of romify-kana: acts on the options of `argv`, then converts
// each operand, or with none each line of standard input. Returns the exit
// status: 0 when all was written, 1 after a read or write error, 2 after a
// usage error.
int run(int argc, char** argv);

}  // namespace romify::kana_cli

#endif  // ROMIFY_KANA_CLI_COMMAND_LINE_H_
