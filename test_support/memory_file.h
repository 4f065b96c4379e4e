#ifndef ROMIFY_TEST_SUPPORT_MEMORY_FILE_H_
#define ROMIFY_TEST_SUPPORT_MEMORY_FILE_H_

#include <string>
#include <string_view>

namespace romify::test_support {

// A file in memory (memfd): what is written to it, read back from its start.
// A test or fuzz target gives it as input or takes it as output; a failure
// of the system's calls ends the process with a message, as no check can go
// on without the file.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view contents = {});
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile();

  int fd() const { return fd_; }
  // All that the file holds, whatever was read of it.
  std::string contents() const;

 private:
  int fd_;
};

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_MEMORY_FILE_H_
