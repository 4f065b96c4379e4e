#ifndef ROMIFY_LOANWORD_INTERNAL_ZEROED_TABLE_H_
#define ROMIFY_LOANWORD_INTERNAL_ZEROED_TABLE_H_

// Storage for a cache's table of plain records, all zero at first, whose
// pages take memory only once a record on them is written: on a system
// with mmap(), pages of its own, which no allocation before has touched
// (calloc() may hand back memory that it must clear whole, once a long
// line's buffers came and went); calloc() elsewhere (the WebAssembly build).

#include <cstddef>
#include <memory>

namespace romify::loanword::internal {

// `bytes` of zeros, or null where memory ran out.
void* zeroed_pages(std::size_t bytes);
// Gives back what zeroed_pages(bytes) gave.
void free_zeroed_pages(void* pages, std::size_t bytes);

// A table of `Count` records of `Record`, made at the first table() that
// makes one, and given back with the object.
template <typename Record, std::size_t Count>
class ZeroedTable {
 public:
  ZeroedTable() = default;
  ZeroedTable(const ZeroedTable&) = delete;
  ZeroedTable& operator=(const ZeroedTable&) = delete;
  ~ZeroedTable() {
    if (records_ != nullptr) free_zeroed_pages(records_, kBytes);
  }

  // The records, or null while none is made (or where memory ran out).
  Record* get() const { return records_; }
  // The records, made at the first call: null where memory ran out.
  Record* make() {
    if (records_ == nullptr) records_ = static_cast<Record*>(zeroed_pages(kBytes));
    return records_;
  }

 private:
  static constexpr std::size_t kBytes = sizeof(Record) * Count;
  Record* records_ = nullptr;
};

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_ZEROED_TABLE_H_
