#ifndef ROMIFY_BATCH_CPU_COUNT_H_
#define ROMIFY_BATCH_CPU_COUNT_H_

#include <string>
#include <string_view>

namespace romify::batch {

// The CPUs that this process may use at once, at least 1: those that its
// affinity mask lets it run on (sched_getaffinity(2), as taskset sets it),
// and no more than the CPU time that its cgroup and every cgroup above it
// allow (cgroup v2 cpu.max, as a container's CPU quota sets it).
unsigned usable_cpus();

// The same, with the cgroup file system at `cgroup_root` (/sys/fs/cgroup)
// and the process's cgroup given as /proc/self/cgroup gives it, for tests.
unsigned usable_cpus(const std::string& cgroup_root, std::string_view proc_self_cgroup);

// The cgroup v2 path in a text of /proc/self/cgroup: "/user.slice/a" from
// the line "0::/user.slice/a"; empty when there is none.
std::string_view cgroup_path(std::string_view proc_self_cgroup);

// The CPUs that a cpu.max text allows, rounded up: "150000 100000" (the
// time a period, and the period) gives 2, "max 100000" and anything that is
// not a quota give 0, for no limit.
unsigned cpus_of_quota(std::string_view cpu_max);

}  // namespace romify::batch

#endif  // ROMIFY_BATCH_CPU_COUNT_H_
