#include "kana_cli/line_formats.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "test_support/memory_file.h"

namespace romify::kana_cli {
namespace {

using batch::BatchEnd;
using batch::BatchLimits;
using batch::LineReader;
using batch::Output;

using test_support::MemoryFile;

struct Converted {
  std::string out;
  std::string err;
  BatchEnd end;
};

Converted convert(const std::string& input, const Settings& settings, const BatchLimits& limits) {
  MemoryFile in(input);
  MemoryFile out_file;
  MemoryFile err_file;
  LineReader reader(in.fd());
  Output out(out_file.fd(), false);
  Output err(err_file.fd(), false);
  const BatchEnd end = convert_in_batches(reader, settings, out, err, limits);
  out.flush();
  err.flush();
  return {out_file.contents(), err_file.contents(), end};
}

// With limits so small that chunks hold a line or two, lines wait for
// their turn and write straight on, and the output is still that of one
// thread.
TEST(BatchConversion, SmallLimitsSameAsOneThread) {
  const std::string texts[] = {"cat",
                               "R2",
                               "",
                               "the quick brown fox",
                               std::string(3000, 'x'),
                               "a7b7c",
                               std::string(500, 'e') + "2"};
  std::mt19937 random(17);
  std::string input;
  for (int line = 0; line < 400; ++line) {
    input += texts[random() % std::size(texts)];
    input += random() % 4 == 0 ? "\r\n" : "\n";
  }
  input += "dog";
  for (const bool explain : {false, true}) {
    Settings settings;
    settings.explain = explain;
    const Converted one = convert(input, settings, {.threads = 1});
    const BatchLimits small = {.threads = 6,
                               .chunk_bytes = 16,
                               .held_per_chunk = 64,
                               .held_in_all = 256,
                               .input_in_flight = 1024};
    const Converted many = convert(input, settings, small);
    EXPECT_TRUE(many.out == one.out) << many.out.size() << " bytes, not " << one.out.size();
    EXPECT_TRUE(many.err == one.err) << many.err.size() << " bytes, not " << one.err.size();
    EXPECT_EQ(many.end, BatchEnd::kDone);
  }
}

}  // namespace
}  // namespace romify::kana_cli
