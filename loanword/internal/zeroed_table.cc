#include "loanword/internal/zeroed_table.h"

#include <cstdlib>

#if !defined(ROMIFY_SINGLE_THREADED) && __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define ROMIFY_ZEROED_BY_MMAP 1
#endif

namespace romify::loanword::internal {

#ifdef ROMIFY_ZEROED_BY_MMAP

void* zeroed_pages(std::size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void free_zeroed_pages(void* pages, std::size_t bytes) { munmap(pages, bytes); }

#else

void* zeroed_pages(std::size_t bytes) { return std::calloc(1, bytes); }

void free_zeroed_pages(void* pages, std::size_t /*bytes*/) { std::free(pages); }

#endif

}  // namespace romify::loanword::internal
