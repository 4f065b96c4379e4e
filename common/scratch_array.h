#ifndef ROMIFY_COMMON_SCRATCH_ARRAY_H_
#define ROMIFY_COMMON_SCRATCH_ARRAY_H_

#include <cstddef>
#include <memory>
#include <type_traits>

namespace romify {

// An array of `size` elements for the working data of one call, on the
// stack up to kInlineSize elements and on the heap beyond. It is left
// uninitialised, even for a type with default member values, so that only
// the elements that are written cost anything; read none before writing it.
template <typename T, std::size_t kInlineSize>
class ScratchArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

 public:
  explicit ScratchArray(std::size_t size) {
    if (size > kInlineSize) {
      heap_ = std::make_unique_for_overwrite<unsigned char[]>(size * sizeof(T));
      bytes_ = heap_.get();
    }
  }
  ScratchArray(const ScratchArray&) = delete;
  ScratchArray& operator=(const ScratchArray&) = delete;

  // The bytes hold implicitly created objects of type T.
  T& operator[](std::size_t i) { return reinterpret_cast<T*>(bytes_)[i]; }
  const T& operator[](std::size_t i) const { return reinterpret_cast<const T*>(bytes_)[i]; }

 private:
  alignas(T) unsigned char inline_[kInlineSize * sizeof(T)];
  std::unique_ptr<unsigned char[]> heap_;
  unsigned char* bytes_ = inline_;
};

}  // namespace romify

#endif  // ROMIFY_COMMON_SCRATCH_ARRAY_H_
