#ifndef ROMIFY_CLI_RUN_ROMIFY_H_
#define ROMIFY_CLI_RUN_ROMIFY_H_

#include <string>
#include <vector>

namespace romify::testing {

// Where the program's standard output goes.
enum class Stdout {
  kCaptured,    // a pipe that the test reads
  kDevFull,     // /dev/full, where every write fails with ENOSPC
  kClosedPipe,  // a pipe without reader, SIGPIPE ignored: EPIPE
};

struct Outcome {
  std::string out;
  std::string err;
  int status;  // the exit status, or 128 + the signal that ended the program
};

// Runs the built romify binary with `args` after the program name and
// collects what it writes.
Outcome run_romify(const std::vector<std::string>& args, Stdout out = Stdout::kCaptured);

}  // namespace romify::testing

#endif  // ROMIFY_CLI_RUN_ROMIFY_H_
