#include "kana_cli/batch_conversion.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "kana_cli/line_formats.h"

namespace romify::kana {
namespace {

// A chunk, the work that one thread takes at a time, holds the whole lines
// that fit in this many bytes, line ends included, or one longer line:
// small enough that the threads share the input evenly, large enough that
// handing one out costs little.
constexpr std::size_t kChunkBytes = std::size_t{4} * 1024;
// A line longer than this is not copied into a chunk: once the chunks
// before it are written, it is converted and written on its own, here.
constexpr std::size_t kLongLine = std::size_t{64} * 1024;
// The chunks between reading and writing, at most; with their output they
// bound the memory used.
constexpr std::size_t kRingSize = 256;
// Threads in all, this one included; more would wait for the reading.
constexpr unsigned kMaxThreads = 16;

// Lines copied from the input, and their output once converted.
struct Chunk {
  std::string lines;  // whole lines, or a last line without a line end
  std::size_t first_number = 0;
  TextBuffer out;
  TextBuffer err;
  // For each line with messages: where its output begins in `out`, and
  // where its messages end in `err`.
  std::vector<std::pair<std::size_t, std::size_t>> said;
  bool done = false;  // guarded by the mutex of the converter
};

// This thread reads the input into chunks and writes the converted chunks
// in their order; the workers, and this thread when it has nothing else to
// do, convert them. Chunk n stays in ring_[n % kRingSize] from the time it
// is handed out until it is written.
class BatchConverter {
 public:
  BatchConverter(const Settings& settings, Output& out, Output& err)
      : settings_(settings), out_(out), err_(err) {}
  BatchConverter(const BatchConverter&) = delete;
  BatchConverter& operator=(const BatchConverter&) = delete;

  // The workers finish the chunk they hold and end.
  ~BatchConverter() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  // Each turn does the first of these that can be done: write the next
  // chunk in order, read, hand out chunks, start a worker, convert a chunk,
  // wait for the next chunk in order.
  void run(LineReader& reader) {
    std::unique_lock lock(mutex_);
    for (;;) {
      const bool in_flight = written_ < handed_out_;
      if (in_flight && ring_[written_ % kRingSize].done) {
        if (!write_chunk(ring_[written_ % kRingSize], lock)) return;
        continue;
      }
      if (input_.empty() && !input_ended_ && read_input(reader, !in_flight, lock)) continue;
      if (!input_.empty() && hand_out_chunks(!in_flight, lock)) {
        if (out_.failed()) return;
        continue;
      }
      // One more thread while two chunks or more wait for one.
      if (handed_out_ - taken_ > 1 && start_worker(lock)) continue;
      if (convert_next_chunk(lock)) continue;
      if (!in_flight) {
        if (input_ended_ && input_.empty()) return;
        continue;
      }
      chunk_done_.wait(lock, [this] { return ring_[written_ % kRingSize].done; });
    }
  }

 private:
  // Takes the lines read next as input_, waiting for them only when `wait`;
  // false if it would have to wait.
  bool read_input(LineReader& reader, bool wait, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    const LineReader::Lines read = reader.next_lines(input_, wait);
    lock.lock();
    input_ended_ = read == LineReader::Lines::kEnd;
    return read != LineReader::Lines::kWouldWait;
  }

  // Copies lines from input_ into as many free chunks as there are and hands
  // them out at once; or, for a long line and once nothing is in flight,
  // converts and writes it here. False if neither can be done now.
  bool hand_out_chunks(bool nothing_in_flight, std::unique_lock<std::mutex>& lock) {
    if (next_chunk_size() > kLongLine) {
      if (!nothing_in_flight) return false;
      lock.unlock();
      write_long_line();
      lock.lock();
      return true;
    }
    const std::size_t first = handed_out_;
    const std::size_t room = kRingSize - (handed_out_ - written_);
    if (room == 0) return false;
    lock.unlock();
    std::size_t count = 0;
    for (; count < room && !input_.empty(); ++count) {
      const std::size_t size = next_chunk_size();
      if (size > kLongLine) break;
      fill_chunk(ring_[(first + count) % kRingSize], size);
    }
    lock.lock();
    handed_out_ += count;
    lock.unlock();
    work_ready_.notify_all();
    lock.lock();
    return true;
  }

  // A line too long to be copied into a chunk, converted and written here
  // straight from the reader's buffer, as line by line.
  void write_long_line() {
    std::string_view text = input_.substr(0, next_chunk_size());
    input_.remove_prefix(text.size());
    const Line line = split_line(text);
    write_text(out_, err_, line.text, {"line", next_number_++}, written_line_end(line.end),
               settings_);
  }

  // The bytes of input_ that the next chunk takes: the whole lines within
  // kChunkBytes, or its first line alone when that is longer.
  std::size_t next_chunk_size() const {
    if (input_.size() <= kChunkBytes) return input_.size();
    const std::size_t last = input_.rfind('\n', kChunkBytes - 1);
    if (last != std::string_view::npos) return last + 1;
    const std::size_t first = input_.find('\n', kChunkBytes);
    return first == std::string_view::npos ? input_.size() : first + 1;
  }

  // Moves the next `size` bytes of input_ into a free chunk.
  void fill_chunk(Chunk& chunk, std::size_t size) {
    const std::string_view lines = input_.substr(0, size);
    input_.remove_prefix(size);
    chunk.lines.assign(lines);
    chunk.first_number = next_number_;
    const auto ended = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    next_number_ += ended + (lines.back() != '\n' ? 1 : 0);
    chunk.out.text.clear();
    chunk.err.text.clear();
    chunk.said.clear();
    chunk.done = false;
  }

  // Starts one more worker, unless there are enough; false if it does not.
  // A thread that cannot be started is done without.
  bool start_worker(std::unique_lock<std::mutex>& lock) {
    if (workers_.size() + 1 >= max_threads_) return false;
    lock.unlock();
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      max_threads_ = 0;
    }
    lock.lock();
    return true;
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [this] { return stopping_ || taken_ < handed_out_; });
      if (stopping_) return;
      convert_next_chunk(lock);
    }
  }

  // Takes the next chunk handed out, if there is one, and converts it with
  // the mutex, which `lock` holds, released meanwhile.
  bool convert_next_chunk(std::unique_lock<std::mutex>& lock) {
    if (taken_ == handed_out_) return false;
    Chunk& chunk = ring_[taken_++ % kRingSize];
    lock.unlock();
    std::string_view lines = chunk.lines;
    for (std::size_t number = chunk.first_number; !lines.empty(); ++number) {
      const Line line = split_line(lines);
      const std::size_t output = chunk.out.text.size();
      const std::size_t messages = chunk.err.text.size();
      write_text(chunk.out, chunk.err, line.text, {"line", number}, written_line_end(line.end),
                 settings_);
      if (chunk.err.text.size() != messages) chunk.said.emplace_back(output, chunk.err.text.size());
    }
    lock.lock();
    chunk.done = true;
    chunk_done_.notify_one();
    return true;
  }

  // Writes a converted chunk as the line-by-line loop writes its lines: each
  // line's messages, flushed, before its output, and no line's messages
  // after a failed write. The output between two lines with messages goes
  // out in one call, which Output cuts as it would cut the calls of its
  // lines. False, and no more chunks for the workers, once a write failed.
  bool write_chunk(const Chunk& chunk, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    const std::string_view output = chunk.out.text;
    const std::string_view messages = chunk.err.text;
    std::size_t output_written = 0;
    std::size_t messages_written = 0;
    for (const auto& [line_begin, messages_end] : chunk.said) {
      out_.write(output.substr(output_written, line_begin - output_written));
      output_written = line_begin;
      if (out_.failed()) break;
      err_.write(messages.substr(messages_written, messages_end - messages_written));
      err_.flush();
      messages_written = messages_end;
    }
    if (!out_.failed()) out_.write(output.substr(output_written));
    lock.lock();
    ++written_;
    if (!out_.failed()) return true;
    taken_ = handed_out_;
    return false;
  }

  const Settings& settings_;
  Output& out_;
  Output& err_;

  // Used by this thread only: the lines read and not yet in a chunk, valid
  // until the reader reads again, and the number of the first of them.
  std::string_view input_;
  bool input_ended_ = false;
  std::size_t next_number_ = 1;
  std::size_t max_threads_ = std::min(std::thread::hardware_concurrency(), kMaxThreads);
  std::vector<std::thread> workers_;

  std::mutex mutex_;
  std::condition_variable work_ready_;  // a chunk handed out, or stopping_
  std::condition_variable chunk_done_;
  // Guarded by mutex_: the chunks [written_, taken_) are taken by a thread,
  // and [taken_, handed_out_) wait for one. A chunk's contents belong to this
  // thread until it is handed out, then to the thread that takes it until
  // it is done.
  std::array<Chunk, kRingSize> ring_;
  std::size_t written_ = 0;
  std::size_t taken_ = 0;
  std::size_t handed_out_ = 0;
  bool stopping_ = false;
};

}  // namespace

void convert_in_batches(LineReader& reader, const Settings& settings, Output& out, Output& err) {
  BatchConverter(settings, out, err).run(reader);
}

}  // namespace romify::kana
