// Any input through romify-kana's line path twice: converted in chunks on
// several threads (batch/batch_conversion.h), with limits small enough
// that chunks hold a line or two and long lines wait for their turn, and
// line by line, each line read and written at once. Both must write the
// same output and the same messages, byte for byte.
//
// The first byte chooses the options and the reading, the second the
// threads and limits; the rest is the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/batch_conversion.h"
#include "batch/line_reader.h"
#include "batch/output.h"
#include "fuzz/fuzz_checks.h"
#include "kana_cli/line_formats.h"
#include "test_support/memory_file.h"

using namespace romify::kana_cli;
using namespace romify::batch;
using romify::fuzz::require;

namespace {

using romify::test_support::MemoryFile;

struct Written {
  std::string out;
  std::string err;
};

Written line_by_line(std::string_view input, const Settings& settings) {
  MemoryFile in(input);
  MemoryFile out_file;
  MemoryFile err_file;
  LineReader reader(in.fd());
  Output out(out_file.fd(), false);
  Output err(err_file.fd(), false);
  Line line;
  for (std::size_t number = 1; !out.failed() && reader.next(line); ++number) {
    write_text(out, err, line.text, {"line", number}, written_line_end(line.end), settings);
  }
  out.flush();
  err.flush();
  return {out_file.contents(), err_file.contents()};
}

Written in_batches(std::string_view input, const Settings& settings, const BatchLimits& limits) {
  MemoryFile in(input);
  MemoryFile out_file;
  MemoryFile err_file;
  LineReader reader(in.fd());
  Output out(out_file.fd(), false);
  Output err(err_file.fd(), false);
  require(convert_in_batches(reader, settings, out, err, limits) == BatchEnd::kDone,
          "the batches end at the end of the input");
  out.flush();
  err.flush();
  return {out_file.contents(), err_file.contents()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned options = data[0];
  const unsigned limits = data[1];
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

  Settings settings;
  settings.phonemes = (options & 1) != 0;
  settings.romaji = (options & 2) != 0;
  settings.json = (options & 4) != 0;
  settings.explain = (options & 8) != 0;
  settings.quiet = (options & 16) != 0;
  settings.katakana.vu_as_bu = (options & 32) != 0;
  settings.classic = (options & 64) != 0;
  BatchLimits batch;
  batch.threads = 1 + limits % 4;
  batch.chunk_bytes = std::size_t{1} << (limits / 4 % 8);  // 1 to 128
  batch.held_per_chunk = std::size_t{16} << (limits / 32 % 4);
  batch.held_in_all = 4 * batch.held_per_chunk;
  batch.input_in_flight = (limits & 128) != 0 ? 64 : 4096;

  const Written one = line_by_line(input, settings);
  const Written many = in_batches(input, settings, batch);
  require(many.out == one.out, "in batches, the output of line by line");
  require(many.err == one.err, "in batches, the messages of line by line");
  return 0;
}
