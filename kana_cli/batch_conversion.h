#ifndef ROMIFY_KANA_CLI_BATCH_CONVERSION_H_
#define ROMIFY_KANA_CLI_BATCH_CONVERSION_H_

#include "kana_cli/line_reader.h"
#include "kana_cli/output.h"
#include "kana_cli/settings.h"

namespace romify::kana {

// Converts the lines of `reader`, numbered from 1, and writes them to `out`
// and `err` just as write_text() called on each line in turn would, and stops
// as that loop stops: at the end of the input, at a read error, or after the
// line during which a write to `out` failed. For block-buffered output only:
// `out` is never flushed.
//
// Why threads: on short lines the conversion takes nine tenths of the time,
// reading and writing the rest, and each line is converted on its own. So
// the lines read are copied into chunks of a few kilobytes, which a few
// threads convert at once, each chunk into buffers of its own.
//
// Why the order is kept: the output is to be the same bytes as line by line,
// and each line's messages are to come before its output, as they do on a
// terminal. So only this thread writes, chunk after chunk in line order, and
// each line's messages go to `err` just before its output goes to `out`.
//
// At most a bounded number of chunks is held, so memory is bounded by their
// size, whatever the input; a line longer than a chunk can take is converted
// and written alone, straight from the reader, as line by line. And no
// converted line waits for input to come: while input is not there to be
// read at once, the chunks read so far are converted and written first.
void convert_in_batches(LineReader& reader, const Settings& settings, Output& out, Output& err);

}  // namespace romify::kana

#endif  // ROMIFY_KANA_CLI_BATCH_CONVERSION_H_
