#include "test_support/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace romify::test_support {
namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "MemoryFile: %s failed\n", what);
  std::abort();
}

}  // namespace

MemoryFile::MemoryFile(std::string_view contents) : fd_(memfd_create("romify-test", 0)) {
  require(fd_ >= 0, "memfd_create");
  for (std::size_t written = 0; written < contents.size();) {
    const ssize_t n = write(fd_, contents.data() + written, contents.size() - written);
    require(n > 0, "write");
    written += static_cast<std::size_t>(n);
  }
  lseek(fd_, 0, SEEK_SET);
}

MemoryFile::~MemoryFile() { close(fd_); }

std::string MemoryFile::contents() const {
  std::string text(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)), '\0');
  require(pread(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()), "pread");
  return text;
}

}  // namespace romify::test_support
