#ifndef ROMIFY_LOANWORD_INTERNAL_INDEX_MEMO_H_
#define ROMIFY_LOANWORD_INTERNAL_INDEX_MEMO_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace romify::loanword::internal {

// The values of indices 0 to kSlots - 1, each made when it is first asked
// for and then kept: for the questions about a word that ask about one of
// its phonemes more than once. No slot is set up beforehand (a word asks
// about a few, and setting up 32 would cost more than making them), so a
// value must need no destructor; an index from kSlots on is made at each
// asking.
template <typename Value, std::size_t kSlots>
class IndexMemo {
  static_assert(std::is_trivially_destructible_v<Value>, "slots are never destroyed");
  static_assert(kSlots <= 32, "a bit each in made_");

 public:
  IndexMemo() {}  // the slots stay unset

  template <typename Make>
  Value get(std::size_t k, const Make& make) const {
    if (k >= kSlots) return make();
    const std::uint32_t bit = std::uint32_t{1} << k;
    if ((made_ & bit) == 0) {
      std::construct_at(&slots_[k].value, make());
      made_ |= bit;
    }
    return slots_[k].value;
  }

 private:
  union Slot {
    Slot() {}  // no value until one is made
    Value value;
  };
  mutable std::array<Slot, kSlots> slots_;
  mutable std::uint32_t made_ = 0;  // bit k: slots_[k].value made
};

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_INDEX_MEMO_H_
