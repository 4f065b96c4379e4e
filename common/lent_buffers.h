#ifndef ROMIFY_COMMON_LENT_BUFFERS_H_
#define ROMIFY_COMMON_LENT_BUFFERS_H_

// Buffers lent out on a thread and given back, so that a function that runs
// for every word, and may call itself, works in the storage that the calls
// before it grew instead of allocating its own.

#include <memory>
#include <utility>
#include <vector>

namespace romify::common {

// One buffer of type `Buffer` (a std::vector, a std::string, or a record of
// them with a clear()), empty, lent for the life of the Lent and then given
// back, cleared, to this thread's free buffers, whose storage the next Lent
// reuses. Each Lent holds a buffer of its own, so that calls within calls
// never share one: what a function reads is what it wrote, as with a local
// variable.
//   Lent<Pronunciation> p;  // *p empty, its capacity kept from before
template <typename Buffer>
class Lent {
 public:
  Lent() {
    std::vector<std::unique_ptr<Buffer>>& free = free_buffers();
    if (free.empty()) {
      buffer_ = std::make_unique<Buffer>();
    } else {
      buffer_ = std::move(free.back());
      free.pop_back();
    }
  }
  ~Lent() {
    buffer_->clear();
    free_buffers().push_back(std::move(buffer_));
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;

  Buffer& operator*() { return *buffer_; }
  Buffer* operator->() { return buffer_.get(); }

 private:
  // The WebAssembly build, on one thread, keeps the free buffers in a
  // static: its runtime has no call to destroy a thread's objects when the
  // thread ends.
  static std::vector<std::unique_ptr<Buffer>>& free_buffers() {
#ifdef ROMIFY_SINGLE_THREADED
    static std::vector<std::unique_ptr<Buffer>> free;
#else
    thread_local std::vector<std::unique_ptr<Buffer>> free;
#endif
    return free;
  }

  // Lent and given back by its pointer: the buffer itself, a string's
  // short text among it, never moves.
  std::unique_ptr<Buffer> buffer_;
};

}  // namespace romify::common

#endif  // ROMIFY_COMMON_LENT_BUFFERS_H_
