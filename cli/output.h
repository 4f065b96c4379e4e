#ifndef ROMIFY_CLI_OUTPUT_H_
#define ROMIFY_CLI_OUTPUT_H_

#include <string_view>

namespace romify::cli {

// Writing to standard output, through std::cout kept in step with C's stdout.
// Each function returns false once a write or a flush has failed; the failure
// has then been reported on standard error as "romify: write error: " and
// the system's reason, and the caller is to stop writing.

// Writes `line` and a line end, then flushes.
bool write_line(std::string_view line);

// Writes `text` as it is, without a flush.
bool write_text(std::string_view text);

// Flushes what is still pending; the last write of every run.
bool finish_output();

}  // namespace romify::cli

#endif  // ROMIFY_CLI_OUTPUT_H_
