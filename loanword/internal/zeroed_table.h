#ifndef ROMIFY_LOANWORD_INTERNAL_ZEROED_TABLE_H_
#define ROMIFY_LOANWORD_INTERNAL_ZEROED_TABLE_H_

// Storage for a cache's table of plain records, all zero at first, whose
// pages take memory only once a record on them is written: on a system
// with mmap(), pages of its own, which no allocation before has touched
// (calloc() may hand back memory that it must clear whole, once a long
// line's buffers came and went); calloc() elsewhere (the WebAssembly build).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace romify::loanword::internal {

// `bytes` of zeros, or null where memory ran out; with `populate`, each
// page taking its memory at once, in one call, rather than one page fault
// each (which cost a busy process's threads more time in the system than
// the cache saved them).
void* zeroed_pages(std::size_t bytes, bool populate);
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

  // Every record zero again, where the table is made.
  void clear() {
    if (records_ != nullptr) std::memset(static_cast<void*>(records_), 0, kBytes);
  }

  // The records, or null while none is made (or where memory ran out).
  Record* get() const { return records_; }
  // The records, made at the first call (zeroed_pages()): null where
  // memory ran out.
  Record* make(bool populate = false) {
    if (records_ == nullptr) records_ = static_cast<Record*>(zeroed_pages(kBytes, populate));
    return records_;
  }

 private:
  static constexpr std::size_t kBytes = sizeof(Record) * Count;
  Record* records_ = nullptr;
};

// A cache's slots, a record's slot found by its hash: kFirst of them at
// first, a page or two that a short text touches alone, then kFull, their
// pages taken at once, when kGrowAfter records were kept in the first. All
// zero when made, every slot empty; where memory runs out, none is made, or
// the first stay.
template <typename Slot, std::size_t kFirst, std::size_t kFull, std::size_t kGrowAfter>
class GrowingSlots {
 public:
  static_assert(std::has_single_bit(kFirst) && std::has_single_bit(kFull));

  // The slot of `hash` to look in, or null while none is made.
  const Slot* find(std::uint32_t hash) const {
    return slots_ == nullptr ? nullptr : &slots_[hash & (count_ - 1)];
  }

  // The slot of `hash` to keep a record in, the slots made or grown first as
  // they need: null where memory ran out.
  Slot* keep(std::uint32_t hash) {
    if (slots_ == nullptr) {
      slots_ = first_.make();
      count_ = kFirst;
    } else if (slots_ == first_.get() && ++kept_ > kGrowAfter) {
      if (Slot* grown = full_.make(true); grown != nullptr) {
        slots_ = grown;
        count_ = kFull;
      }
    }
    return slots_ == nullptr ? nullptr : &slots_[hash & (count_ - 1)];
  }

  // Every slot empty again.
  void clear() {
    first_.clear();
    full_.clear();
  }

 private:
  Slot* slots_ = nullptr;  // count_ of them, from first_ or full_
  std::size_t count_ = 0;
  std::size_t kept_ = 0;
  ZeroedTable<Slot, kFirst> first_;
  ZeroedTable<Slot, kFull> full_;
};

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_ZEROED_TABLE_H_
