#ifndef ROMIFY_BATCH_CHUNK_OUTPUT_H_
#define ROMIFY_BATCH_CHUNK_OUTPUT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/output.h"

namespace romify::batch {

class ChunkOutput;

// One of the two streams of a ChunkOutput, standard output or standard
// error, with Output's writing calls, so that write_text() writes a line
// into it as it would into an Output.
class ChunkStream {
 public:
  ChunkStream(ChunkOutput& owner, bool messages) : owner_(owner), messages_(messages) {}
  ChunkStream(const ChunkStream&) = delete;
  ChunkStream& operator=(const ChunkStream&) = delete;

  void write(std::string_view text);
  void put(char c) { write(std::string_view(&c, 1)); }
  void end_line(std::string_view end);
  bool flush();
  // Whether what is written now is dropped: standard output could not be
  // written, or the run stopped before this chunk's turn.
  bool failed() const;

 private:
  ChunkOutput& owner_;
  bool messages_;
};

// Where a chunk's output goes at its turn, and how a chunk waits for it:
// `await_turn(context, chunk, writer)` returns once every chunk before
// `chunk` is written, true, or false if the run stopped first. `writer` is
// whether the calling thread is the one that writes the chunks.
struct ChunkTargets {
  Output* out;
  Output* err;
  bool (*await_turn)(void* context, std::size_t chunk, bool writer);
  void* context;
};

// What the lines of one chunk write to standard output and to standard
// error while it is converted, perhaps ahead of its turn
// (batch/batch_conversion.h). Until its turn comes it is held, in
// order, and then written as the lines would have written it one by one:
// each line's messages, flushed, before its output, and no line's messages
// after a write to standard output failed. From its turn on, or once the
// chunk holds more than its limit, and then after waiting for its turn, it
// goes straight to the Outputs: so a long line's output, however long, is
// never held whole.
class ChunkOutput {
 public:
  ChunkOutput() = default;
  ChunkOutput(const ChunkOutput&) = delete;
  ChunkOutput& operator=(const ChunkOutput&) = delete;

  // Starts over, empty, for the chunk numbered `chunk`, converted on the
  // writing thread or not (`writer`); it goes straight to the Outputs from
  // the first byte if its turn has come (`turn`), else once it holds more
  // than `limit` bytes.
  void begin(const ChunkTargets& targets, std::size_t chunk, bool writer, bool turn,
             std::size_t limit);

  ChunkStream& out() { return out_; }
  ChunkStream& err() { return err_; }

  bool direct() const { return direct_; }
  // The bytes held, of both streams.
  std::size_t held() const { return held_out_.size() + held_err_.size(); }
  // Writes what is held, as the lines would have written it, and goes
  // straight on from then. Its turn must have come. False when standard
  // output cannot be written.
  bool write_held();
  // Waits for the chunk's turn, then does write_held(); false, and all that
  // is written dropped from then on, if the run stopped first or standard
  // output cannot be written.
  bool go_direct();
  // Frees the memory of a chunk that held much, once it is written.
  void release();

  // The place reached, to take a line's output back if it fails.
  struct Mark {
    std::size_t out = 0;
    std::size_t err = 0;
    std::size_t said = 0;
    std::size_t passed = 0;
  };
  Mark mark() const { return {held_out_.size(), held_err_.size(), said_.size(), passed_}; }
  // Whether any byte since `mark` went to the Outputs.
  bool passed_since(const Mark& mark) const { return passed_ != mark.passed; }
  // Takes back what was held since `mark`; nothing may have passed since.
  void take_back(const Mark& mark);

 private:
  friend class ChunkStream;

  void write(bool messages, std::string_view text);
  void end_line(bool messages, std::string_view end);
  bool flush(bool messages);
  bool failed() const { return dropped_ || (direct_ && targets_.out->failed()); }
  Output& target(bool messages) { return messages ? *targets_.err : *targets_.out; }

  ChunkTargets targets_ = {};
  std::size_t chunk_ = 0;
  bool writer_ = false;
  std::size_t limit_ = 0;
  bool direct_ = false;
  bool dropped_ = false;
  std::string held_out_;
  std::string held_err_;
  // For each run of messages: where it stands in the output, and where it
  // ends among the messages.
  std::vector<std::pair<std::size_t, std::size_t>> said_;
  std::size_t passed_ = 0;  // the bytes that went to the Outputs
  ChunkStream out_{*this, false};
  ChunkStream err_{*this, true};
};

inline void ChunkStream::write(std::string_view text) { owner_.write(messages_, text); }
inline void ChunkStream::end_line(std::string_view end) { owner_.end_line(messages_, end); }
inline bool ChunkStream::flush() { return owner_.flush(messages_); }
inline bool ChunkStream::failed() const { return owner_.failed(); }

}  // namespace romify::batch

#endif  // ROMIFY_BATCH_CHUNK_OUTPUT_H_
