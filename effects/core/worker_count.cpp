/*
 * Counts the threads a picture routine may use: CPUs in the affinity mask, capped by the smallest
 * CPU quota of any cgroup the process sits in. Each line of /proc/self/cgroup is matched to a
 * cgroup mount in mountinfo, and the quota files are read from the process's own cgroup directory
 * up to that mount point. A file that is missing or does not parse counts as no quota. WorkerCount
 * reads the cgroup files once per process.
 */
#include "effects/core/worker_count.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace zv::fx {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  // A missing file reads as empty text, which every parser here treats as no quota.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline drops an empty last field, so "cpu," splits to "cpu" and an empty part.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

bool HasToken(const std::string& list, const std::string& token) {
  for (const std::string& t : Split(list, ','))
    if (t == token) return true;
  return false;
}

// A whole number, or nothing for text that is not one ("max", "-1" is a number).
bool ParseNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  // A trailing newline is allowed; "max", v2's unlimited quota, leaves end on the "m" and fails.
  return errno == 0 && end && (*end == 0 || *end == '\n');
}

// quota / period rounded up to whole cores; 0 for no quota.
int Cores(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  // Rounded up: quota 150000 over period 100000 gives 149999 / 100000 + 1 = 2.
  return int(std::min<long long>((quota - 1) / period + 1, INT_MAX));
}

int QuotaIn(const std::string& dir, bool v2) {
  long long quota = 0, period = 0;
  if (v2) {
    std::istringstream in(ReadFile(dir + "/cpu.max"));
    std::string q, p;
    if (!(in >> q >> p) || !ParseNumber(q, quota) || !ParseNumber(p, period)) return 0;
  } else {
    // v1 writes −1 for no quota, which parses and then gives 0 in Cores.
    std::istringstream q(ReadFile(dir + "/cpu.cfs_quota_us")), p(ReadFile(dir + "/cpu.cfs_period_us"));
    std::string qt, pt;
    if (!(q >> qt) || !(p >> pt) || !ParseNumber(qt, quota) || !ParseNumber(pt, period)) return 0;
  }
  return Cores(quota, period);
}

// The mount of a hierarchy: where it is mounted and which of its cgroups
// lies at that place.
struct Mount {
  std::string root, point;
};

bool FindMount(const std::string& mountinfo, bool v2, Mount& mount) {
  std::istringstream lines(mountinfo);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    std::istringstream words(line);
    for (std::string w; words >> w;) f.push_back(w);
    const auto dash = std::find(f.begin(), f.end(), "-");
    // Fields 3 and 4 are the root and mount point; after the "-" come type, source and super
    // options, where v1 lists its controllers.
    if (f.size() < 5 || dash == f.end() || f.end() - dash < 4) continue;
    const std::string& type = dash[1];
    const bool match = v2 ? type == "cgroup2" : type == "cgroup" && HasToken(dash[3], "cpu");
    if (!match) continue;
    mount = Mount{f[3], f[4]};
    return true;
  }
  return false;
}

// The smallest quota from the cgroup at `path` up to the mount point.
int QuotaUpward(const std::string& root, const Mount& mount, std::string path, bool v2) {
  // The path is stripped of the mount's root: root /a and path /a/b leave /b below the mount
  // point.
  if (mount.root != "/") {
    if (path.compare(0, mount.root.size(), mount.root) == 0)
      path = path.substr(mount.root.size());
    else
      path.clear();  // not below the mount (another namespace): read the mount itself
  }
  const std::string top = root + (mount.point == "/" ? std::string() : mount.point);
  std::string dir = top + path;
  while (dir.size() > top.size() && dir.back() == '/') dir.pop_back();
  int best = 0;
  while (true) {
    const int quota = QuotaIn(dir.empty() ? "/" : dir, v2);
    if (quota > 0) best = best == 0 ? quota : std::min(best, quota);
    const std::size_t slash = dir.find_last_of('/');
    if (dir.size() <= top.size() || slash == std::string::npos) break;
    dir.erase(slash);
    // Erasing back past top snaps to top, so top is the last directory read before the loop stops.
    if (dir.size() < top.size()) dir = top;
  }
  return best;
}

int AffinityCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
  // More CPUs than a cpu_set_t holds: ask with larger masks.
  for (int cpus = 2 * CPU_SETSIZE; errno == EINVAL && cpus <= (1 << 18); cpus *= 2) {
    cpu_set_t* large = CPU_ALLOC(cpus);
    if (!large) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, large);
    const bool ok = sched_getaffinity(0, size, large) == 0;
    const int count = ok ? CPU_COUNT_S(size, large) : 0;
    CPU_FREE(large);
    if (ok) return count;
  }
  // Falls back to hardware_concurrency, which may be 0; WorkerCount then raises it to 1.
  return int(std::thread::hardware_concurrency());
}

}  // namespace

int CgroupCpuLimit(const std::string& root) {
  const std::string mountinfo = ReadFile(root + "/proc/self/mountinfo");
  std::istringstream lines(ReadFile(root + "/proc/self/cgroup"));
  int best = 0;
  for (std::string line; std::getline(lines, line);) {
    // hierarchy-id:controllers:path
    const std::size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string id = line.substr(0, first), controllers = line.substr(first + 1, second - first - 1);
    // The v2 hierarchy shows as id 0 with no controllers; v1 lines such as "4:cpu,cpuacct:/x" need
    // the cpu token.
    const bool v2 = id == "0" && controllers.empty();
    if (!v2 && !HasToken(controllers, "cpu")) continue;
    Mount mount;
    if (!FindMount(mountinfo, v2, mount)) continue;
    const int quota = QuotaUpward(root, mount, line.substr(second + 1), v2);
    // Across hierarchies the smallest quota wins as well.
    if (quota > 0) best = best == 0 ? quota : std::min(best, quota);
  }
  return best;
}

int WorkerCount() {
  // A function-local static reads the cgroup files once, thread-safely; affinity is read on every
  // call.
  static const int quota = CgroupCpuLimit("");
  int n = AffinityCount();
  if (quota > 0) n = std::min(n, quota);
  return std::max(n, 1);
}

}  // namespace zv::fx
