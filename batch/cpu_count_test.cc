#include "batch/cpu_count.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace romify::batch {
namespace {

TEST(CpuCount, CgroupPath) {
  struct Case {
    std::string proc_self_cgroup;
    std::string path;
  };
  const Case cases[] = {
      {"0::/user.slice/session-2.scope\n", "/user.slice/session-2.scope"},
      {"0::/\n", "/"},
      // Beside the lines of cgroup v1 controllers, the v2 line counts.
      {"4:memory:/box\n3:cpu:/box\n0::/box/inner\n", "/box/inner"},
      {"4:memory:/box\n1:cpu:/box\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cgroup_path(c.proc_self_cgroup), c.path) << c.proc_self_cgroup;
  }
}

TEST(CpuCount, CpusOfQuota) {
  struct Case {
    std::string cpu_max;
    unsigned cpus;
  };
  const Case cases[] = {
      {"max 100000\n", 0},    {"100000 100000\n", 1},
      {"150000 100000\n", 2}, {"50000 100000\n", 1},
      {"400000 100000", 4},   {"", 0},
      {"100000\n", 0},        {"x 100000\n", 0},
      {"100000 0\n", 0},      {"1000000000 1000\n", 4096},
  };
  for (const Case& c : cases) EXPECT_EQ(cpus_of_quota(c.cpu_max), c.cpus) << c.cpu_max;
}

// The least quota of the process's cgroup and those above it counts, and
// never more CPUs than the affinity mask holds.
TEST(CpuCount, QuotasOfTheCgroupAndAbove) {
  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / "romify_cpu_count_cgroups";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "outer/inner");
  const auto write = [](const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
  };
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  const auto affinity = static_cast<unsigned>(CPU_COUNT(&mine));

  EXPECT_EQ(usable_cpus(root.string(), "0::/outer/inner\n"), affinity);
  write(root / "outer/inner/cpu.max", "max 100000\n");
  EXPECT_EQ(usable_cpus(root.string(), "0::/outer/inner\n"), affinity);
  write(root / "outer/cpu.max", "100000 100000\n");
  EXPECT_EQ(usable_cpus(root.string(), "0::/outer/inner\n"), 1u);
  write(root / "outer/inner/cpu.max", "50000 100000\n");
  EXPECT_EQ(usable_cpus(root.string(), "0::/outer/inner\n"), 1u);
  write(root / "outer/cpu.max", "100000000 100000\n");
  write(root / "outer/inner/cpu.max", "max 100000\n");
  EXPECT_EQ(usable_cpus(root.string(), "0::/outer/inner\n"), affinity);
  // No cgroup v2 line: the mask alone.
  EXPECT_EQ(usable_cpus(root.string(), "1:cpu:/outer\n"), affinity);
  std::filesystem::remove_all(root);
}

// The affinity mask of this thread, as taskset would set it for a process.
TEST(CpuCount, AffinityMask) {
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  int first = 0;
  while (!CPU_ISSET(first, &mine)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(usable_cpus(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof mine, &mine), 0);
  EXPECT_GE(usable_cpus(), 1u);
}

}  // namespace
}  // namespace romify::batch
