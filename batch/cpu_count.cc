#include "batch/cpu_count.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <thread>

namespace romify::batch {
namespace {

// The whole of a small file, or "" when it cannot be read. Read with the
// system's calls: a file stream would link the streams' locales into the
// program, a megabyte of code that nothing else calls.
std::string contents(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  std::array<char, 4096> buffer;
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// The CPUs of the affinity mask, or of the machine when it cannot be read.
unsigned affinity_cpus() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

// The least quota of the cgroup at `path` and the cgroups above it; 0 for
// none.
unsigned quota_cpus(const std::string& root, std::string_view path) {
  unsigned least = 0;
  for (;;) {
    const unsigned cpus = cpus_of_quota(contents(root + std::string(path) + "/cpu.max"));
    if (cpus != 0 && (least == 0 || cpus < least)) least = cpus;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || path.size() <= 1) return least;
    path = path.substr(0, slash);
  }
}

}  // namespace

std::string_view cgroup_path(std::string_view proc_self_cgroup) {
  for (std::string_view rest = proc_self_cgroup; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (line.starts_with("0::/")) return line.substr(3);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {};
}

unsigned cpus_of_quota(std::string_view cpu_max) {
  unsigned long long quota = 0;
  unsigned long long period = 0;
  const char* end = cpu_max.data() + cpu_max.size();
  const auto read_quota = std::from_chars(cpu_max.data(), end, quota);
  if (read_quota.ec != std::errc() || read_quota.ptr == end || *read_quota.ptr != ' ') return 0;
  const auto read_period = std::from_chars(read_quota.ptr + 1, end, period);
  if (read_period.ec != std::errc() || period == 0 || quota == 0) return 0;
  const unsigned long long cpus = (quota + period - 1) / period;
  return cpus > 4096 ? 4096 : static_cast<unsigned>(cpus);
}

unsigned usable_cpus(const std::string& cgroup_root, std::string_view proc_self_cgroup) {
  const unsigned cpus = affinity_cpus();
  const std::string_view path = cgroup_path(proc_self_cgroup);
  if (path.empty()) return cpus;
  const unsigned quota = quota_cpus(cgroup_root, path);
  return quota != 0 && quota < cpus ? quota : cpus;
}

unsigned usable_cpus() { return usable_cpus("/sys/fs/cgroup", contents("/proc/self/cgroup")); }

}  // namespace romify::batch
