#ifndef ROMIFY_READING_INTERNAL_LENT_BUFFERS_H_
#define ROMIFY_READING_INTERNAL_LENT_BUFFERS_H_

// Buffers lent out on a thread and given back, so that a function that runs
// for every word, and may call itself, works in the storage that the calls
// before it grew instead of allocating its own.

#include <utility>
#include <vector>

namespace romify::reading::internal {

// One buffer of type `Buffer` (a std::vector or std::string), empty, lent
// for the life of the Lent and then given back, cleared, to this thread's
// free buffers, whose storage the next Lent reuses. Each Lent holds a
// buffer of its own, so that calls within calls never share one: what a
// function reads is what it wrote, as with a local variable.
//   Lent<Pronunciation> p;  // *p empty, its capacity kept from before
template <typename Buffer>
class Lent {
 public:
  Lent() {
    std::vector<Buffer>& free = free_buffers();
    if (!free.empty()) {
      buffer_ = std::move(free.back());
      free.pop_back();
    }
  }
  ~Lent() {
    buffer_.clear();
    free_buffers().push_back(std::move(buffer_));
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;

  Buffer& operator*() { return buffer_; }
  Buffer* operator->() { return &buffer_; }

 private:
  static std::vector<Buffer>& free_buffers() {
    thread_local std::vector<Buffer> free;
    return free;
  }

  Buffer buffer_;
};

}  // namespace romify::reading::internal

#endif  // ROMIFY_READING_INTERNAL_LENT_BUFFERS_H_
