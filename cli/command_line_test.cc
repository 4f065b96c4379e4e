// End-to-end tests: the built romify binary, run with argument vectors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/run_romify.h"

namespace romify {
namespace {

using test_support::command_line;
using test_support::Outcome;
using test_support::run_romify;
using test_support::Stdout;

// The help text after its first line, which names the program and version.
const std::string kHelpBody =
    "Usage: romify <english>\n"
    "Transforms the english text to romaji.\n"
    " --help, -h     This help\n"
    " --version, -V  Displays version information\n"
    " --phonemes, -p Shows the phonemestring\n"
    "\n";

const std::string kVersion = ROMIFY_VERSION "\n";

bool is_help(const std::string& out) {
  const std::string first = "romify v" ROMIFY_VERSION " - ";
  const std::size_t line_end = out.find('\n');
  return out.rfind(first, 0) == 0 && line_end != std::string::npos && line_end > first.size() &&
         out.substr(line_end + 1) == kHelpBody;
}

TEST(CommandLine, HelpText) {
  const Outcome run = run_romify({"--help"});
  EXPECT_TRUE(is_help(run.out)) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// The first help or version request ends the run; nothing after it is
// looked at, neither operands nor bad options.
TEST(CommandLine, HelpAndVersionEndTheRun) {
  const std::vector<std::string> help_cases[] = {
      {"-h"},   {"-h", "cat"}, {"-p", "-h", "cat"}, {"-ph"}, {"-hV"},
      {"--he"}, {"-h", "-x"},  {"cat", "-h"},  // the parser finds options after operands too
  };
  for (const auto& args : help_cases) {
    const Outcome run = run_romify(args);
    EXPECT_TRUE(is_help(run.out)) << command_line(args) << ": " << run.out;
    EXPECT_EQ(run.err, "") << command_line(args);
    EXPECT_EQ(run.status, 0) << command_line(args);
  }
  const std::vector<std::string> version_cases[] = {
      {"-V"}, {"--version"}, {"--vers"}, {"--v"}, {"-Vh"}, {"-pV", "cat"},
  };
  for (const auto& args : version_cases) {
    const Outcome run = run_romify(args);
    EXPECT_EQ(run.out, kVersion) << command_line(args);
    EXPECT_EQ(run.err, "") << command_line(args);
    EXPECT_EQ(run.status, 0) << command_line(args);
  }
}

TEST(CommandLine, Operands) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, ""},
      {{"-p"}, ""},
      {{"computer"}, "konpyu^ta^\n"},
      {{"cat, dog"}, "kyatto dogu\n"},  // one operand with a space: one line
      {{"cat", "dog", "computer"}, "kyatto\ndogu\nkonpyu^ta^\n"},
      {{"-p", "cat", "dog"}, "k&t \nkyatto\nd0g \ndogu\n"},
      {{"--ph", "cat"}, "k&t \nkyatto\n"},
      {{"cat", "-p"}, "k&t \nkyatto\n"},
      {{""}, "\n"},
      {{"-p", ""}, " \n\n"},
      {{"-"}, "\n"},
      {{"-p", "-"}, " \n\n"},
      {{"--", "-h"}, "\n"},  // after "--", "-h" is text: H gives nothing
      {{"-p", "--", "-p", "cat"}, "p \npu\nk&t \nkyatto\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = run_romify(c.args);
    const std::string args = command_line(c.args);
    EXPECT_EQ(run.out, c.out) << args;
    EXPECT_EQ(run.err, "") << args;
    EXPECT_EQ(run.status, 0) << args;
  }
}

// The parser reports a bad option in one line of its own; it changes
// nothing else.
TEST(CommandLine, BadOptionsAreReportedAndIgnored) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string named;  // what the diagnostic names
  };
  const Case cases[] = {
      {{"-x", "cat"}, "kyatto\n", "x"},
      {{"-xp", "cat"}, "k&t \nkyatto\n", "x"},
      {{"--help=yes", "cat"}, "kyatto\n", "help"},
      {{"--nosuch", "cat"}, "kyatto\n", "nosuch"},
  };
  for (const Case& c : cases) {
    const Outcome run = run_romify(c.args);
    const std::string args = command_line(c.args);
    EXPECT_EQ(run.out, c.out) << args;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
    EXPECT_EQ(run.status, 0) << args;
  }
}

// Messages for unconvertible bytes come before the operand's own lines, and
// every operand still gets its line.
TEST(CommandLine, UnconvertibleBytes) {
  const Outcome run = run_romify({"-p", "R2", "caf\xC3\xA9"});
  EXPECT_EQ(run.out, "r \nru\nk&f \nkyaffu\n");
  EXPECT_EQ(run.err,
            "Error: Can't find rule for: '2' in \" R2 \"\n"
            "Error: Can't find rule for: '\xC3' in \" CAF\xC3\xA9 \"\n"
            "Error: Can't find rule for: '\xA9' in \" CAF\xC3\xA9 \"\n");
  EXPECT_EQ(run.status, 0);
}

// Output that cannot be written is reported, the run stops, and the exit
// status says so.
TEST(CommandLine, WriteErrors) {
  struct Case {
    std::vector<std::string> args;
    Stdout out;
    std::string reason;
  };
  const Case cases[] = {
      {{"cat", "dog"}, Stdout::kDevFull, "No space left on device"},
      {{"-p", "cat"}, Stdout::kDevFull, "No space left on device"},
      {{"--help"}, Stdout::kDevFull, "No space left on device"},
      {{"--version"}, Stdout::kDevFull, "No space left on device"},
      {{"cat", "dog"}, Stdout::kClosedPipe, "Broken pipe"},
      {{"-p", "cat"}, Stdout::kClosedPipe, "Broken pipe"},
      {{"--help"}, Stdout::kClosedPipe, "Broken pipe"},
      {{"--version"}, Stdout::kClosedPipe, "Broken pipe"},
  };
  for (const Case& c : cases) {
    const Outcome run = run_romify(c.args, c.out);
    const std::string args = command_line(c.args);
    EXPECT_EQ(run.err, "romify: write error: " + c.reason + "\n") << args;
    EXPECT_EQ(run.status, 1) << args;
  }
}

// Nothing is converted after the failure: the later operand's message never
// comes.
TEST(CommandLine, WriteErrorStopsTheRun) {
  for (const Stdout out : {Stdout::kDevFull, Stdout::kClosedPipe}) {
    const Outcome run = run_romify({"-p", "cat", "1"}, out);
    EXPECT_EQ(run.err.find("Error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("romify: write error: "), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.status, 1);
  }
}

// With nothing to write, nothing can fail.
TEST(CommandLine, NothingToWriteToAFullDevice) {
  const Outcome run = run_romify({"-p"}, Stdout::kDevFull);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace romify
