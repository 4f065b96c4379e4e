#include "batch/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace romify::batch {
namespace {

// What the pipe holds now, read without waiting.
std::string pending(int fd) {
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  return out;
}

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(fds_, O_NONBLOCK), 0);
    ASSERT_GE(fcntl(fds_[1], F_SETPIPE_SZ, 1 << 20), 1 << 20);
  }
  void TearDown() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  int fds_[2];
};

// Block-buffered, lines wait for a full buffer or a flush; line-buffered,
// each line end writes them out.
TEST_F(OutputTest, Buffering) {
  Output blocks(fds_[1], false);
  blocks.write("cat");
  blocks.end_line("\n");
  EXPECT_EQ(pending(fds_[0]), "");
  EXPECT_TRUE(blocks.flush());
  EXPECT_EQ(pending(fds_[0]), "cat\n");

  Output lines(fds_[1], true);
  lines.write("dog");
  lines.put('!');
  EXPECT_EQ(pending(fds_[0]), "");
  lines.end_line("\r\n");
  EXPECT_EQ(pending(fds_[0]), "dog!\r\n");
}

// Texts shorter and longer than the buffer, and bytes one by one past its
// end, come out whole and in order.
TEST_F(OutputTest, TextsOfEverySize) {
  Output out(fds_[1], false);
  std::string expected;
  for (const std::size_t size : {10, 65535, 2, 65536, 200000, 1}) {
    const std::string text(size, static_cast<char>('a' + expected.size() % 26));
    out.write(text);
    expected += text;
  }
  for (int i = 0; i < 70000; ++i) out.put('x');
  expected += std::string(70000, 'x');
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(pending(fds_[0]), expected);
}

// The buffer goes out only when it is full and more comes, so a failed
// write shows during the call that brings the byte after the buffer that
// failed, however the output is cut into calls: here the pipe takes two
// buffers and, not blocking, fails the third with EAGAIN.
TEST(Output, FailureShowsAtTheSameByte) {
  constexpr std::size_t kBuffer = std::size_t{64} * 1024;
  std::mt19937 random(5);
  for (const std::size_t largest : {std::size_t{1}, std::size_t{100}, 3 * kBuffer}) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
    ASSERT_EQ(fcntl(fds[1], F_SETPIPE_SZ, 2 * kBuffer), 2 * kBuffer);
    Output out(fds[1], false);
    std::size_t before = 0;
    std::size_t after = 0;
    while (!out.failed() && after <= 4 * kBuffer) {
      before = after;
      after += std::uniform_int_distribution<std::size_t>(1, largest)(random);
      out.write(std::string(after - before, 'x'));
    }
    EXPECT_EQ(out.error(), EAGAIN) << "calls of up to " << largest << " bytes";
    EXPECT_LE(before, 3 * kBuffer) << "calls of up to " << largest << " bytes";
    EXPECT_GT(after, 3 * kBuffer) << "calls of up to " << largest << " bytes";
    close(fds[0]);
    close(fds[1]);
  }
}

TEST(Output, WriteError) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  Output out(full, false);
  out.write("cat");
  EXPECT_FALSE(out.failed());
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(out.error(), ENOSPC);
  out.write(std::string(100000, 'x'));
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(out.error(), ENOSPC);
  close(full);
}

}  // namespace
}  // namespace romify::batch
