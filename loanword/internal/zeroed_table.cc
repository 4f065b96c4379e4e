#include "loanword/internal/zeroed_table.h"

#include <cstdlib>

#if !defined(ROMIFY_SINGLE_THREADED) && __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define ROMIFY_ZEROED_BY_MMAP 1
#endif

namespace romify::loanword::internal {

#ifdef ROMIFY_ZEROED_BY_MMAP

void* zeroed_pages(std::size_t bytes, bool populate) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
  if (populate) flags |= MAP_POPULATE;
#else
  (void)populate;
#endif
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void free_zeroed_pages(void* pages, std::size_t bytes) { munmap(pages, bytes); }

#else

void* zeroed_pages(std::size_t bytes, bool /*populate*/) { return std::calloc(1, bytes); }

void free_zeroed_pages(void* pages, std::size_t /*bytes*/) { std::free(pages); }

#endif

}  // namespace romify::loanword::internal
