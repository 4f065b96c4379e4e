#ifndef ROMIFY_BATCH_BATCH_CONVERSION_H_
#define ROMIFY_BATCH_BATCH_CONVERSION_H_

#include <cstddef>
#include <string_view>

#include "batch/chunk_output.h"
#include "batch/line_reader.h"
#include "batch/output.h"
#include "batch/place.h"

namespace romify::batch {

// How the lines are shared out: the threads, and the sizes that bound the
// memory. Tests and fuzz targets make them small, to meet every case with
// little input.
struct BatchLimits {
  // Threads in all, this one included; 1 converts every line here, in
  // order. 0: one for each CPU that the process may use, up to 16.
  unsigned threads = 0;
  // The place of a line in the messages, before its number: "line", or
  // "FILE: line" for a file of -f.
  const char* place_kind = "line";
  // The whole lines that a chunk takes, line ends included, or one longer
  // line: small enough that the threads share the input evenly, large
  // enough that handing one out costs little.
  std::size_t chunk_bytes = std::size_t{4} * 1024;
  // The output and messages that a chunk holds before its turn, at most
  // (or four times its input, if more); past that it waits for its turn and
  // writes straight on.
  std::size_t held_per_chunk = std::size_t{1024} * 1024;
  // The output and messages that the chunks converted and not yet written
  // hold in all, past which no thread takes another chunk until some are
  // written.
  std::size_t held_in_all = std::size_t{16} * 1024 * 1024;
  // The input that the chunks handed out and not yet written hold in all,
  // past which no more is read, unless nothing is in flight: a line longer
  // than this is converted alone.
  std::size_t input_in_flight = std::size_t{16} * 1024 * 1024;
  // The program that the message that memory ran out names, before the
  // line's place ("romify-kana: line 7: memory exhausted"), or none.
  const char* program = nullptr;
};

// Converts one line and writes it: the program's conversion of a line, a
// test's own. `context` is the caller's.
using LineWriter = void (*)(void* context, ChunkStream& out, ChunkStream& err,
                            std::string_view text, Place place, std::string_view line_end);

enum class BatchEnd {
  kDone,         // the end of the input, a read error, or a failed write
  kOutOfMemory,  // memory ran out, and the message for it was written
};

// Converts the lines of `reader`, numbered from 1, with `write_line`, and
// writes them to `out` and `err` just as `write_line` called on each line in
// turn would, and stops
// as that loop stops: at the end of the input, at a read error, or after the
// line during which a write to `out` failed. `out` is flushed only before
// the message that memory ran out, so it is for block-buffered output
// unless `limits.threads` is 1: then every line goes straight to `out` and
// `err`, as line by line.
//
// Why threads: on short lines the conversion takes nine tenths of the time,
// reading and writing the rest, and each line is converted on its own. So
// the lines read are copied into chunks, which several threads convert at
// once, long lines as short ones, each chunk into an output of its own
// (batch/chunk_output.h).
//
// Why the order is kept: the output is to be the same bytes as line by line,
// and each line's messages are to come before its output, as they do on a
// terminal. So a chunk's output is written at its turn, after the chunks
// before it, by this thread; or, from its turn on, by the thread that
// converts it, while this one waits.
//
// Memory is bounded whatever the input, by the limits: a bounded number of
// chunks is held, and the input, output and messages they hold are bounded
// in all; a line longer than those bounds is converted alone, and its
// output written as it is made. No converted line waits for input to
// come: while input is not there to be read at once, the chunks read so
// far are converted and written first. A thread that cannot be started is
// done without.
//
// When memory runs out while a line is read or converted, the lines before
// it are written, the other threads end once their chunk is done, and the
// line is tried once more on this thread alone; if memory runs out again,
// `out` is flushed, the message `PROGRAM: line N: memory exhausted`
// follows on `err`, and the conversion stops with kOutOfMemory.
BatchEnd convert_in_batches(LineReader& reader, LineWriter write_line, void* context, Output& out,
                            Output& err, const BatchLimits& limits = {});

}  // namespace romify::batch

#endif  // ROMIFY_BATCH_BATCH_CONVERSION_H_
