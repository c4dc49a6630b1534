// How many threads the picture routines use: the cores this process may
// run on. A process pinned to some cores (taskset, a container's cpuset) or
// held to a CPU quota by its control group gets no more threads than it can
// keep busy; more would only wait for each other.
#pragma once

#include <string>

namespace zv::fx {

// The CPUs in the calling thread's affinity mask, capped by the control
// group's CPU quota when one is set (rounded up to whole cores); at least 1.
int WorkerCount();

// The CPU quota of the control group that `root`/proc/self/cgroup names, in
// whole cores rounded up, or 0 when no quota is set or none can be read.
// Control group v2 (cpu.max) and v1 (cpu.cfs_quota_us over
// cpu.cfs_period_us) are both read, and every level up to the hierarchy's
// mount point counts (the smallest quota wins). The mounts come from
// `root`/proc/self/mountinfo and are read below `root`; `root` is empty for
// this process.
int CgroupCpuLimit(const std::string& root);

}  // namespace zv::fx
