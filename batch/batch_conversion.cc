#include "batch/batch_conversion.h"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "batch/cpu_count.h"

namespace romify::batch {
namespace {

// The chunks between reading and writing, at most.
constexpr std::size_t kRingSize = 256;
// Threads in all when the CPUs decide; more would wait for the reading.
constexpr unsigned kMaxAutoThreads = 16;
// The stack of each worker. A conversion needs a few kilobytes of it; the
// default, 8 MiB of address space a thread, would be most of what a run
// reserves.
constexpr std::size_t kWorkerStack = std::size_t{512} * 1024;

// Lines copied from the input, and their output.
struct Chunk {
  std::string lines;  // whole lines, or a last line without a line end
  std::size_t index = 0;
  std::size_t converted = 0;    // the bytes of `lines` converted
  std::size_t next_number = 0;  // the number of the first line not converted
  ChunkOutput output;
  std::size_t held_when_done = 0;
  std::size_t failed_line = 0;  // the line during which memory ran out, or 0
  bool can_retry = false;       // nothing of that line was written
  bool done = false;            // guarded by the mutex of the converter
};

// This thread reads the input into chunks and writes the converted chunks
// in their order; the workers, and this thread when it has nothing else to
// do, convert them. Chunk n stays in ring_[n % kRingSize] from the time it
// is handed out until it is written.
class BatchConverter {
 public:
  BatchConverter(LineWriter write_line, void* context, Output& out, Output& err,
                 const BatchLimits& limits)
      : write_line_(write_line),
        context_(context),
        out_(out),
        err_(err),
        limits_(limits),
        max_threads_(limits.threads != 0 ? limits.threads
                                         : std::min(usable_cpus(), kMaxAutoThreads)),
        targets_{&out, &err, &BatchConverter::await_turn, this} {
    if (max_threads_ > 1) {
      // One arena for all threads: each more would reserve 64 MiB of
      // address space. The conversions allocate little, and mostly from
      // each thread's own cache.
      mallopt(M_ARENA_MAX, 1);
      workers_.reserve(max_threads_ - 1);
    }
  }
  BatchConverter(const BatchConverter&) = delete;
  BatchConverter& operator=(const BatchConverter&) = delete;

  // The workers finish the line they convert and end.
  ~BatchConverter() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      stop_writing_ = true;
    }
    work_ready_.notify_all();
    turn_.notify_all();
    for (const pthread_t worker : workers_) pthread_join(worker, nullptr);
  }

  // Each turn does the first of these that can be done: write the next
  // chunk in order, read, hand out chunks, start a worker, convert a chunk,
  // wait for the next chunk in order.
  BatchEnd run(LineReader& reader) {
    std::unique_lock lock(mutex_);
    for (;;) {
      const bool in_flight = written_ < handed_out_;
      if (in_flight && ring_[written_ % kRingSize].done) {
        if (!write_chunk(ring_[written_ % kRingSize], lock)) return end_;
        continue;
      }
      if (short_of_memory_ && !in_flight) short_of_memory_ = false;
      if (input_.empty() && may_read(in_flight) && read_input(reader, !in_flight, lock)) continue;
      if (!input_.empty() && !short_of_memory_ && hand_out_chunks(lock)) continue;
      // One more thread while two chunks or more wait for one.
      if (handed_out_ - taken_ > 1 && start_worker(lock)) continue;
      if (convert_next_chunk(lock, true)) {
        if (stop_writing_) return end_;
        continue;
      }
      if (!in_flight) {
        if (input_.empty() && input_ended_) return finish();
        continue;
      }
      chunk_done_.wait(lock, [this] { return ring_[written_ % kRingSize].done; });
    }
  }

 private:
  // At the end: the message, after every line written, if memory ran out.
  BatchEnd finish() {
    if (end_ == BatchEnd::kOutOfMemory) report_out_of_memory(out_of_memory_line_);
    return end_;
  }

  // The message that memory ran out for line `number`, after the lines
  // before it, which go out first.
  void report_out_of_memory(std::size_t number) {
    out_.flush();
    write_out_of_memory(number);
    err_.flush();
    end_ = BatchEnd::kOutOfMemory;
  }

  // The message, built with no allocation, as memory has run out.
  void write_out_of_memory(std::size_t number) {
    char message[256];
    char* at = message;
    const auto add = [&](std::string_view text) {
      const std::size_t room = static_cast<std::size_t>(std::end(message) - at) - 32;
      const std::size_t size = std::min(text.size(), room);
      std::memcpy(at, text.data(), size);
      at += size;
    };
    if (limits_.program != nullptr) {
      add(limits_.program);
      add(": ");
    }
    add(limits_.place_kind);
    add(" ");
    at = std::to_chars(at, std::end(message), number).ptr;
    add(": memory exhausted\n");
    err_.write({message, static_cast<std::size_t>(at - message)});
  }

  // Reading waits while memory is short and chunks are in flight, and while
  // the chunks in flight hold their share of input.
  bool may_read(bool in_flight) const {
    if (input_ended_ || short_of_memory_) return false;
    return !in_flight || input_in_flight_ < limits_.input_in_flight;
  }

  // Takes the lines read next as input_, waiting for them only when `wait`;
  // false if it would have to wait.
  bool read_input(LineReader& reader, bool wait, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    const LineReader::Lines read = reader.next_lines(input_, wait);
    lock.lock();
    switch (read) {
      case LineReader::Lines::kRead:
        retried_ = false;
        return true;
      case LineReader::Lines::kEnd:
        input_ended_ = true;
        return true;
      case LineReader::Lines::kWouldWait:
        return false;
      case LineReader::Lines::kOutOfMemory:
        memory_ran_out(lock);
        return true;
    }
    return true;
  }

  // Memory ran out reading or copying the input: once nothing is in flight
  // and the other threads have ended, the same is tried once more; then the
  // lines in flight are written and the conversion ends there.
  void memory_ran_out(std::unique_lock<std::mutex>& lock) {
    if (!retried_) {
      retried_ = true;
      short_of_memory_ = true;
      go_alone(lock);
      return;
    }
    end_ = BatchEnd::kOutOfMemory;
    out_of_memory_line_ = next_number_;
    input_ = {};
    input_ended_ = true;
  }

  // Copies lines from input_ into as many free chunks as there are and
  // hands them out at once. A chunk whose input would pass the limit of
  // input in flight waits until nothing else is in flight. False if none
  // can be handed out now.
  bool hand_out_chunks(std::unique_lock<std::mutex>& lock) {
    const std::size_t first = handed_out_;
    const std::size_t room = kRingSize - (handed_out_ - written_);
    if (room == 0) return false;
    const bool idle = written_ == handed_out_;
    lock.unlock();
    std::size_t count = 0;
    bool short_of_memory = false;
    try {
      for (; count < room && !input_.empty(); ++count) {
        const std::size_t size = next_chunk_size();
        const bool alone = idle && count == 0;
        if (!alone && input_in_flight_ + size > limits_.input_in_flight) break;
        fill_chunk(ring_[(first + count) % kRingSize], first + count, size);
      }
    } catch (const std::bad_alloc&) {
      short_of_memory = true;
    }
    lock.lock();
    handed_out_ += count;
    if (count > 0) {
      retried_ = false;
      work_ready_.notify_all();
    }
    if (short_of_memory) memory_ran_out(lock);
    return count > 0 || short_of_memory;
  }

  // The bytes of input_ that the next chunk takes: the whole lines within
  // the chunk size, or its first line alone when that is longer.
  std::size_t next_chunk_size() const {
    const std::size_t chunk_bytes = std::max<std::size_t>(limits_.chunk_bytes, 1);
    if (input_.size() <= chunk_bytes) return input_.size();
    const std::size_t last = input_.rfind('\n', chunk_bytes - 1);
    if (last != std::string_view::npos) return last + 1;
    const std::size_t first = input_.find('\n', chunk_bytes);
    return first == std::string_view::npos ? input_.size() : first + 1;
  }

  // Moves the next `size` bytes of input_ into a free chunk; nothing moves
  // if memory runs out.
  void fill_chunk(Chunk& chunk, std::size_t index, std::size_t size) {
    const std::string_view lines = input_.substr(0, size);
    chunk.lines.assign(lines);
    input_.remove_prefix(size);
    input_in_flight_ += size;
    chunk.index = index;
    chunk.converted = 0;
    chunk.next_number = next_number_;
    const auto ended = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    next_number_ += ended + (lines.back() != '\n' ? 1 : 0);
    chunk.failed_line = 0;
    chunk.can_retry = false;
    chunk.done = false;
  }

  // Starts one more worker, unless there are enough; false if it does not.
  // A thread that cannot be started is done without.
  bool start_worker(std::unique_lock<std::mutex>& lock) {
    if (workers_.size() + 1 >= max_threads_) return false;
    lock.unlock();
    pthread_attr_t attributes;
    pthread_t worker;
    int error = pthread_attr_init(&attributes);
    if (error == 0) {
      pthread_attr_setstacksize(&attributes, kWorkerStack);
      error = pthread_create(&worker, &attributes, &BatchConverter::work, this);
      pthread_attr_destroy(&attributes);
    }
    lock.lock();
    if (error != 0) {
      max_threads_ = workers_.size() + 1;
      return false;
    }
    workers_.push_back(worker);  // within the room reserved
    return true;
  }

  static void* work(void* self) {
    auto& converter = *static_cast<BatchConverter*>(self);
    std::unique_lock lock(converter.mutex_);
    for (;;) {
      converter.work_ready_.wait(lock, [&converter] {
        return converter.stopping_ || converter.alone_ || converter.stop_writing_ ||
               converter.may_take();
      });
      if (converter.stopping_ || converter.alone_ || converter.stop_writing_) return nullptr;
      converter.convert_next_chunk(lock, false);
    }
  }

  // From now on this thread converts every chunk: the workers end once
  // their chunk is done.
  void go_alone(std::unique_lock<std::mutex>&) {
    alone_ = true;
    max_threads_ = 1;
    work_ready_.notify_all();
  }

  // The output and messages that a chunk may hold before its turn: the
  // limit, or for a long line four times its length, so that the lines
  // that fit in the input in flight are converted at once, not one by one.
  std::size_t held_limit(const Chunk& chunk) const {
    return std::max(limits_.held_per_chunk, 4 * chunk.lines.size());
  }

  // Whether a chunk waits to be taken, and the chunks done hold little
  // enough that one more may be converted. The next chunk to be written
  // may always be taken: no chunk is done before it is.
  bool may_take() const {
    return taken_ < handed_out_ && held_in_all_.load() <= limits_.held_in_all;
  }

  // Takes the next chunk handed out, if there is one, and converts it with
  // the mutex, which `lock` holds, released meanwhile. `writer`: this is
  // the thread that writes the chunks.
  bool convert_next_chunk(std::unique_lock<std::mutex>& lock, bool writer) {
    if (!may_take() || stop_writing_) return false;
    const std::size_t index = taken_++;
    Chunk& chunk = ring_[index % kRingSize];
    chunk.output.begin(targets_, index, writer, written_ == index, held_limit(chunk));
    lock.unlock();
    convert_lines(chunk);
    lock.lock();
    chunk.held_when_done = chunk.output.direct() ? 0 : chunk.output.held();
    held_in_all_ += chunk.held_when_done;
    chunk.done = true;
    chunk_done_.notify_one();  // only the writing thread waits for it
    return true;
  }

  // Converts the lines of a chunk from the first not yet converted. Stops
  // early once standard output has failed or the run stops, and where
  // memory runs out, with what that line wrote taken back if it wrote
  // nothing to the Outputs yet.
  void convert_lines(Chunk& chunk) {
    std::string_view lines = chunk.lines;
    lines.remove_prefix(chunk.converted);
    std::size_t number = chunk.next_number;
    ChunkOutput& output = chunk.output;
    while (!lines.empty() && !output.out().failed() && !stopping_.load()) {
      const ChunkOutput::Mark mark = output.mark();
      const std::size_t at = chunk.lines.size() - lines.size();
      const Line line = split_line(lines);
      try {
        write_line_(context_, output.out(), output.err(), line.text, {limits_.place_kind, number},
                    written_line_end(line.end));
      } catch (const std::bad_alloc&) {
        chunk.failed_line = number;
        chunk.can_retry = !output.passed_since(mark);
        if (chunk.can_retry) output.take_back(mark);
        chunk.converted = at;
        chunk.next_number = number;
        return;
      }
      ++number;
    }
    chunk.converted = chunk.lines.size();
    chunk.next_number = number;
  }

  // Waits for the turn of chunk `index`: on the writing thread by writing
  // the chunks before it, on another by waiting for this one to have done
  // so. False if the run stops first.
  static bool await_turn(void* self, std::size_t index, bool writer) {
    auto& converter = *static_cast<BatchConverter*>(self);
    std::unique_lock lock(converter.mutex_);
    if (writer) {
      while (converter.written_ < index) {
        Chunk& next = converter.ring_[converter.written_ % kRingSize];
        converter.chunk_done_.wait(lock, [&next] { return next.done; });
        if (!converter.write_chunk(next, lock)) return false;
      }
      return !converter.stop_writing_;
    }
    converter.turn_.wait(lock,
                         [&] { return converter.written_ == index || converter.stop_writing_; });
    return !converter.stop_writing_;
  }

  // Writes a converted chunk, and converts again, here alone, a line during
  // which memory ran out. False, and no more chunks converted or written,
  // once a write to standard output failed or memory ran out for good.
  bool write_chunk(Chunk& chunk, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    bool going = chunk.output.write_held();
    const std::size_t held_before = held_in_all_.fetch_sub(chunk.held_when_done);
    // Threads that waited for the chunks done to hold less may go on.
    const bool freed = held_before > limits_.held_in_all &&
                       held_before - chunk.held_when_done <= limits_.held_in_all;
    if (going && chunk.failed_line != 0) going = convert_again(chunk, lock);
    chunk.output.release();
    input_in_flight_ -= chunk.lines.size();
    if (chunk.lines.capacity() > 2 * limits_.chunk_bytes) std::string().swap(chunk.lines);
    lock.lock();
    if (!going) stop_writing_ = true;
    ++written_;
    turn_.notify_all();
    if (!going || freed) work_ready_.notify_all();
    return going;
  }

  // The rest of a chunk after the line during which memory ran out, from
  // that line on, converted once more on this thread alone, unless that
  // line wrote something already; if memory runs out again, the message.
  bool convert_again(Chunk& chunk, std::unique_lock<std::mutex>& lock) {
    if (chunk.can_retry && !alone_) {
      lock.lock();
      go_alone(lock);
      lock.unlock();
      chunk.failed_line = 0;
      chunk.output.begin(targets_, chunk.index, true, true, held_limit(chunk));
      convert_lines(chunk);
    }
    if (chunk.failed_line == 0) return !out_.failed();
    report_out_of_memory(chunk.failed_line);
    return false;
  }

  const LineWriter write_line_;
  void* const context_;
  Output& out_;
  Output& err_;
  const BatchLimits limits_;

  // Used by this thread only: the lines read and not yet in a chunk, valid
  // until the reader reads again, and the number of the first of them; the
  // input that the chunks in flight hold.
  std::string_view input_;
  bool input_ended_ = false;
  std::size_t next_number_ = 1;
  std::size_t input_in_flight_ = 0;
  bool short_of_memory_ = false;  // reading waits until nothing is in flight
  bool retried_ = false;          // memory ran out, and the read is tried again
  BatchEnd end_ = BatchEnd::kDone;
  std::size_t out_of_memory_line_ = 0;
  std::vector<pthread_t> workers_;

  std::mutex mutex_;
  std::condition_variable work_ready_;  // a chunk handed out, or the end
  std::condition_variable chunk_done_;
  std::condition_variable turn_;  // a chunk written
  // Guarded by mutex_: the chunks [written_, taken_) are taken by a thread,
  // and [taken_, handed_out_) wait for one. A chunk's contents belong to this
  // thread until it is handed out, then to the thread that takes it until
  // it is done.
  unsigned max_threads_;
  std::array<Chunk, kRingSize> ring_;
  std::size_t written_ = 0;
  std::size_t taken_ = 0;
  std::size_t handed_out_ = 0;
  bool alone_ = false;         // the workers end: memory ran out
  bool stop_writing_ = false;  // a write failed, or memory ran out for good
  // Read without the mutex too.
  std::atomic<bool> stopping_ = false;
  std::atomic<std::size_t> held_in_all_ = 0;  // by the chunks done, not written
  const ChunkTargets targets_;
};

}  // namespace

BatchEnd convert_in_batches(LineReader& reader, LineWriter write_line, void* context, Output& out,
                            Output& err, const BatchLimits& limits) {
  return BatchConverter(write_line, context, out, err, limits).run(reader);
}

}  // namespace romify::batch
