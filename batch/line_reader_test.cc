#include "batch/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace romify::batch {
namespace {

struct ReadLine {
  std::string text;
  std::string end;
  bool operator==(const ReadLine&) const = default;
};

void PrintTo(const ReadLine& line, std::ostream* os) {
  *os << ::testing::PrintToString(line.text) << "+" << ::testing::PrintToString(line.end);
}

// The lines of `input` as the reader is to find them, split by hand.
std::vector<ReadLine> split(const std::string& input) {
  std::vector<ReadLine> lines;
  std::size_t begin = 0;
  while (begin < input.size()) {
    const std::size_t lf = input.find('\n', begin);
    if (lf == std::string::npos) {
      lines.push_back({input.substr(begin), ""});
      break;
    }
    const bool cr = lf > begin && input[lf - 1] == '\r';
    lines.push_back({input.substr(begin, lf - begin - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
    begin = lf + 1;
  }
  return lines;
}

// Every line that a reader finds in `input`, written into a pipe `chunk`
// bytes at a time, so that reads end at every kind of place: line by line,
// or with next_lines().
std::vector<ReadLine> read_all(const std::string& input, std::size_t chunk, bool by_line) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    for (std::size_t at = 0; at < input.size(); at += chunk) {
      const std::size_t size = std::min(chunk, input.size() - at);
      EXPECT_EQ(write(fds[1], input.data() + at, size), static_cast<ssize_t>(size));
    }
    close(fds[1]);
  });
  std::vector<ReadLine> lines;
  LineReader reader(fds[0]);
  if (by_line) {
    for (Line line; reader.next(line);)
      lines.push_back({std::string(line.text), std::string(line.end)});
  } else {
    // Many lines at a time, each cut off by split_line().
    for (std::string_view text; reader.next_lines(text, true) == LineReader::Lines::kRead;) {
      EXPECT_FALSE(text.empty());
      while (!text.empty()) {
        const Line line = split_line(text);
        lines.push_back({std::string(line.text), std::string(line.end)});
      }
    }
  }
  EXPECT_EQ(reader.error(), 0);
  writer.join();
  close(fds[0]);
  return lines;
}

// The lines that both ways of reading find.
std::vector<ReadLine> read_all(const std::string& input, std::size_t chunk) {
  std::vector<ReadLine> lines = read_all(input, chunk, true);
  EXPECT_EQ(read_all(input, chunk, false), lines) << "next_lines() and next() differ";
  return lines;
}

TEST(LineReader, LineEnds) {
  using namespace std::string_literals;
  struct Case {
    std::string input;
    std::vector<ReadLine> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"cat", {{"cat", ""}}},
      {"cat\n", {{"cat", "\n"}}},
      {"cat\r\n", {{"cat", "\r\n"}}},
      {"cat\r\ndog\nfox", {{"cat", "\r\n"}, {"dog", "\n"}, {"fox", ""}}},
      {"\n\n", {{"", "\n"}, {"", "\n"}}},
      {"\r\n", {{"", "\r\n"}}},
      {"\n\r\n\n", {{"", "\n"}, {"", "\r\n"}, {"", "\n"}}},
      // A CR counts as a line end only before an LF.
      {"a\rb\n", {{"a\rb", "\n"}}},
      {"cat\r", {{"cat\r", ""}}},
      {"cat\r\r\n", {{"cat\r", "\r\n"}}},
      // NUL bytes are text.
      {"a\0b\n\0"s, {{"a\0b"s, "\n"}, {"\0"s, ""}}},
  };
  for (const Case& c : cases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
      EXPECT_EQ(read_all(c.input, chunk), c.lines)
          << ::testing::PrintToString(c.input) << " in chunks of " << chunk;
    }
  }
}

// Lines far longer than the first buffer, and lines that end at, just before
// and just after the places where it fills.
TEST(LineReader, LongLines) {
  const std::size_t size = std::size_t{64} * 1024;
  const std::size_t lengths[] = {size - 2,     size - 1, size,     size + 1,
                                 size / 2 - 1, size / 2, 3 * size, 40 * size + 3};
  std::string input;
  for (const std::size_t length : lengths) {
    input += std::string(length, static_cast<char>('a' + input.size() % 26));
    input += input.size() % 3 == 0 ? "\r\n" : "\n";
  }
  input += std::string(5 * size, 'z');
  for (const std::size_t chunk : {std::size_t{1000}, size - 1, std::size_t{1} << 20}) {
    EXPECT_EQ(read_all(input, chunk), split(input)) << "in chunks of " << chunk;
  }
}

// Random mixes of short lines, empty lines, CRs and NULs.
TEST(LineReader, RandomInputs) {
  std::mt19937 random(12);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\n', '\0'};
  for (int round = 0; round < 200; ++round) {
    std::string input(std::uniform_int_distribution<std::size_t>(0, 300)(random), ' ');
    for (char& c : input) c = alphabet[random() % sizeof alphabet];
    const std::size_t chunk = std::uniform_int_distribution<std::size_t>(1, 50)(random);
    ASSERT_EQ(read_all(input, chunk), split(input)) << ::testing::PrintToString(input);
  }
}

// Without waiting, the lines read come at once, and where a read would wait
// for more, the reader says so and reads nothing.
TEST(LineReader, LinesWithoutWaiting) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  LineReader reader(fds[0]);
  std::string_view lines;
  EXPECT_EQ(reader.next_lines(lines, false), LineReader::Lines::kWouldWait);
  ASSERT_EQ(write(fds[1], "cat\r\ndog\nfo", 11), 11);
  EXPECT_EQ(reader.next_lines(lines, false), LineReader::Lines::kRead);
  EXPECT_EQ(lines, "cat\r\ndog\n");
  EXPECT_EQ(reader.next_lines(lines, false), LineReader::Lines::kWouldWait);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  close(fds[1]);
  EXPECT_EQ(reader.next_lines(lines, false), LineReader::Lines::kRead);
  EXPECT_EQ(lines, "fox");
  EXPECT_EQ(reader.next_lines(lines, false), LineReader::Lines::kEnd);
  EXPECT_EQ(reader.error(), 0);
  close(fds[0]);
}

TEST(LineReader, ReadError) {
  const int directory = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  LineReader reader(directory);
  Line line;
  EXPECT_FALSE(reader.next(line));
  EXPECT_EQ(reader.error(), EISDIR);
  EXPECT_FALSE(reader.next(line));
  std::string_view lines;
  EXPECT_EQ(reader.next_lines(lines, false), LineReader::Lines::kEnd);
  close(directory);
}

}  // namespace
}  // namespace romify::batch
