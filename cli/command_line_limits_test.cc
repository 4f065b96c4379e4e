// End-to-end tests at the limits of what a command line can carry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "test_support/reference_rule_matcher.h"
#include "test_support/run_romify.h"

extern char** environ;

namespace romify {
namespace {

using test_support::no_rule;
using test_support::Outcome;
using test_support::run_romify;

bool is_one_line(const std::string& out) {
  return !out.empty() && out.find('\n') == out.size() - 1;
}

// Every byte value but NUL, in one operand: one message for each byte that no
// rule converts, in order, then the operand's line.
TEST(CommandLineLimits, EveryByteValue) {
  std::string operand;
  for (int b = 1; b < 256; ++b) operand.push_back(static_cast<char>(b));
  std::string padded = " " + operand + " ";
  std::transform(padded.begin(), padded.end(), padded.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  std::string expected;
  const std::string converted = " -',.?!";
  for (const char byte : operand) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    if (!letter && converted.find(byte) == std::string::npos) expected += no_rule(byte, padded);
  }
  const Outcome run = run_romify({operand});
  EXPECT_EQ(run.err, expected);
  EXPECT_TRUE(is_one_line(run.out)) << run.out;
  EXPECT_EQ(run.status, 0);
}

// The longest operand the kernel passes: 131072 bytes with the NUL.
TEST(CommandLineLimits, LongestOperand) {
  std::string operand;
  while (operand.size() < 131071) operand += "the quick brown fox jumps over the lazy dog ";
  operand.resize(131071);
  const Outcome run = run_romify({"-p", operand});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
  EXPECT_EQ(run.status, 0);
}

// Each message repeats the whole text, so 4 KiB of unconvertible bytes give
// 4096 messages of 4 KiB each.
TEST(CommandLineLimits, LongUnconvertibleOperand) {
  const std::string operand(4096, '7');
  const Outcome run = run_romify({operand});
  const std::string message = no_rule('7', " " + operand + " ");
  ASSERT_EQ(run.err.size(), 4096 * message.size());
  for (std::size_t at = 0; at < run.err.size(); at += message.size()) {
    ASSERT_EQ(run.err.compare(at, message.size(), message), 0) << "message at byte " << at;
  }
  EXPECT_EQ(run.out, "\n");
  EXPECT_EQ(run.status, 0);
}

// What one string takes of the room for a program's arguments and
// environment: its bytes, its NUL and the pointer to it.
std::size_t room_taken(const char* text) { return std::strlen(text) + 1 + sizeof(char*); }

// As many short words as the system lets one program take: the room that
// sysconf() reports, less the environment, the program's path and its name.
TEST(CommandLineLimits, ManyOperands) {
  std::size_t taken = std::strlen(ROMIFY_BINARY) + 1 + room_taken("romify");
  for (char** variable = environ; *variable != nullptr; ++variable) taken += room_taken(*variable);
  const auto room = static_cast<std::size_t>(sysconf(_SC_ARG_MAX));
  ASSERT_GT(room, taken);
  const std::string word = "cat";
  const std::size_t count = (room - taken) / room_taken(word.c_str());
  const std::vector<std::string> args(count, word);
  const Outcome run = run_romify(args);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.out.size(), count * std::string("kyatto\n").size());
  EXPECT_EQ(run.out.find_first_not_of("kyatto\n"), std::string::npos);
}

}  // namespace
}  // namespace romify
