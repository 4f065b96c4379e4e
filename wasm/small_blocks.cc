// operator new and delete for the WebAssembly module: small blocks are kept
// on a free list of their size class and handed out again, and only larger
// ones go to wasi-libc's malloc. A conversion makes a few short strings a
// word, and the C library's malloc and free cost more for them than the
// lists do (about 3% of a batch of words). The module runs on one thread.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Each block starts with a header that holds its size class, so that a
// delete without a size finds its list; the header keeps the alignment
// that malloc gives.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClassSize = 16;
constexpr std::size_t kClasses = 32;  // blocks up to 496 bytes; class 0 is unused
constexpr std::size_t kLarge = kClasses;

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* free_lists[kClasses];

// The class of a block of `size` bytes: 1 to kClasses - 1 for the small
// ones (a free block holds the list's link, so even an empty one takes a
// class), kLarge for the rest.
std::size_t size_class(std::size_t size) {
  if (size > (kClasses - 1) * kClassSize) return kLarge;
  return std::max<std::size_t>(1, (size + kClassSize - 1) / kClassSize);
}

void* allocate(std::size_t size) {
  const std::size_t block_class = size_class(size);
  if (block_class != kLarge && free_lists[block_class] != nullptr) {
    FreeBlock* block = free_lists[block_class];
    free_lists[block_class] = block->next;
    return block;
  }
  if (size > SIZE_MAX - kHeader) std::abort();
  const std::size_t bytes = block_class == kLarge ? size : block_class * kClassSize;
  auto* start = static_cast<std::size_t*>(std::malloc(kHeader + bytes));
  if (start == nullptr) std::abort();
  *start = block_class;
  return reinterpret_cast<char*>(start) + kHeader;
}

void release(void* pointer) {
  if (pointer == nullptr) return;
  auto* start = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - kHeader);
  if (*start == kLarge) {
    std::free(start);
    return;
  }
  auto* block = static_cast<FreeBlock*>(pointer);
  block->next = free_lists[*start];
  free_lists[*start] = block;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }
