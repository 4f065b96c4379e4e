#ifndef ROMIFY_TEST_SUPPORT_RUN_ROMIFY_H_
#define ROMIFY_TEST_SUPPORT_RUN_ROMIFY_H_

#include <string>
#include <vector>

namespace romify::test_support {

// Where the program's standard output goes.
enum class Stdout {
  kCaptured,    // a pipe that the test reads
  kDevFull,     // /dev/full, where every write fails with ENOSPC
  kClosedPipe,  // a pipe without reader, SIGPIPE ignored: EPIPE
};

// Where the program's standard error goes.
enum class Stderr {
  kCaptured,  // a pipe that the test reads
  kDevFull,   // /dev/full
};

struct Outcome {
  std::string out;
  std::string err;
  int status;  // the exit status, or 128 + the signal that ended the program
};

// Runs the built romify binary with `args` after the program name and
// collects what it writes.
Outcome run_romify(const std::vector<std::string>& args, Stdout out = Stdout::kCaptured);

// Runs the program at `path` with `args` after its file name and `input` on
// its standard input, a pipe, and collects what it writes. The program
// starts with SIGPIPE at its default unless `out` says otherwise.
Outcome run_program(const std::string& path, const std::vector<std::string>& args,
                    const std::string& input, Stdout out = Stdout::kCaptured,
                    Stderr err = Stderr::kCaptured);

// The command line that runs the program with `args`, each word quoted as a
// shell would need it, for the message of a failing case: "romify '-p' 'cat'".
std::string command_line(const std::vector<std::string>& args);

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_RUN_ROMIFY_H_
