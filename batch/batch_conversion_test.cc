#include "batch/batch_conversion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <random>
#include <string>

#include "test_support/memory_file.h"

namespace romify::batch {
namespace {

using test_support::MemoryFile;

struct Converted {
  std::string out;
  std::string err;
  BatchEnd end;
};

Converted convert(const std::string& input, LineWriter write_line, void* context,
                  const BatchLimits& limits) {
  MemoryFile in(input);
  MemoryFile out_file;
  MemoryFile err_file;
  LineReader reader(in.fd());
  Output out(out_file.fd(), false);
  Output err(err_file.fd(), false);
  const BatchEnd end = convert_in_batches(reader, write_line, context, out, err, limits);
  out.flush();
  err.flush();
  return {out_file.contents(), err_file.contents(), end};
}

// Writes the number of each line, with its line end.
void write_number(ChunkStream& out, Place place, std::string_view line_end) {
  out.write(std::to_string(place.number));
  out.end_line(line_end);
}

std::string numbers(std::size_t first, std::size_t last) {
  std::string lines;
  for (std::size_t number = first; number <= last; ++number) lines += std::to_string(number) + "\n";
  return lines;
}

// Long lines are converted on several threads at once, as short ones are:
// the first long line waits until a second one is being converted too.
TEST(BatchConversion, LongLinesAtOnce) {
  struct Overlap {
    std::mutex mutex;
    std::condition_variable changed;
    int converting = 0;
    int most = 0;
  } overlap;
  const LineWriter write_line = [](void* context, ChunkStream& out, ChunkStream&,
                                   std::string_view text, Place place, std::string_view end) {
    auto& lines = *static_cast<Overlap*>(context);
    if (text.size() > std::size_t{64} * 1024) {
      std::unique_lock lock(lines.mutex);
      lines.most = std::max(lines.most, ++lines.converting);
      lines.changed.notify_all();
      lines.changed.wait_for(lock, std::chrono::seconds(20), [&] { return lines.most >= 2; });
      --lines.converting;
    }
    write_number(out, place, end);
  };
  std::string input;
  for (int line = 0; line < 8; ++line) input += std::string(70'000, 'a') + "\n";
  const Converted run = convert(input, write_line, &overlap, {.threads = 4});
  EXPECT_GE(overlap.most, 2);
  EXPECT_EQ(run.out, numbers(1, 8));
  EXPECT_EQ(run.end, BatchEnd::kDone);
}

// Where memory runs out (here, a writer that says so), the line is tried
// again on one thread alone; if it runs out again, the lines before it are
// written, then the message; a line that wrote something is not tried again.
TEST(BatchConversion, MemoryRunsOut) {
  struct Shortage {
    std::size_t line;
    int times;          // how often the line runs out of memory
    bool writes_first;  // whether it writes something before
    std::atomic<int> ran_out = 0;
  };
  const LineWriter write_line = [](void* context, ChunkStream& out, ChunkStream&, std::string_view,
                                   Place place, std::string_view end) {
    auto& shortage = *static_cast<Shortage*>(context);
    if (place.number == shortage.line && shortage.ran_out < shortage.times) {
      ++shortage.ran_out;
      if (shortage.writes_first) out.write("partly");
      throw std::bad_alloc();
    }
    write_number(out, place, end);
  };
  std::string input;
  for (int line = 0; line < 3000; ++line) input += "cat\n";
  struct Case {
    unsigned threads;
    std::size_t line;
    int times;
    bool writes_first;
    std::string out;
    std::string err;
    int ran_out;
  };
  const std::string message = "romify-kana: line 1200: memory exhausted\n";
  const Case cases[] = {
      {4, 1200, 1, false, numbers(1, 3000), "", 1},
      {1, 1200, 1, false, numbers(1, 3000), "", 1},
      {4, 1200, 9, false, numbers(1, 1199), message, 2},
      {1, 1200, 9, false, numbers(1, 1199), message, 2},
      {1, 1200, 9, true, numbers(1, 1199) + "partly", message, 1},
  };
  for (const Case& c : cases) {
    Shortage shortage = {c.line, c.times, c.writes_first};
    const Converted run =
        convert(input, write_line, &shortage,
                {.threads = c.threads, .chunk_bytes = 64, .program = "romify-kana"});
    const std::string what = std::to_string(c.threads) + " threads, " + std::to_string(c.times);
    EXPECT_TRUE(run.out == c.out) << what << ": " << run.out.size() << " bytes";
    EXPECT_EQ(run.err, c.err) << what;
    EXPECT_EQ(run.end, c.err.empty() ? BatchEnd::kDone : BatchEnd::kOutOfMemory) << what;
    EXPECT_EQ(shortage.ran_out, c.ran_out) << what;
  }
}

}  // namespace
}  // namespace romify::batch
