#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace romify::cli {
namespace {

// Reports the failure that left std::cout bad, with the reason that the
// failed write left in errno.
bool check_output() {
  if (std::cout) return true;
  const int reason = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "romify: write error: %s\n", std::strerror(reason));
  return false;
}

}  // namespace

bool write_line(std::string_view line) {
  errno = 0;
  std::cout << line << '\n' << std::flush;
  return check_output();
}

bool write_text(std::string_view text) {
  errno = 0;
  std::cout << text;
  return check_output();
}

bool finish_output() {
  errno = 0;
  std::cout << std::flush;
  return check_output();
}

}  // namespace romify::cli
