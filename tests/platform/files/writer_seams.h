// Calls that tests put into the writers' seams: a write that the process
// does not outlive, a file system without files that have no name, a sweep
// of leftovers that runs later than now.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ctime>
#include <optional>

#include "platform/files/save_temporaries.h"

namespace zvtest {

// Writes the first three bytes of a file, then ends the process (status 0)
// as a kill would.
inline ssize_t KilledAfterThreeBytes(int fd, const void* data, size_t size, off_t offset) {
  if (offset >= 3) ::_exit(0);
  return ::pwrite(fd, data, std::min<size_t>(size, size_t(3 - offset)), offset);
}

// Opens no file without a name, as a file system that has none.
inline int NoUnnamedFiles(int, int, unsigned) {
  errno = EOPNOTSUPP;
  return -1;
}

// The sweep of leftovers sees the time offset seconds later than it is while
// this lives, and sees the process reused start after that: its number was
// taken over since its file was written.
class ScopedSweepClock {
 public:
  explicit ScopedSweepClock(std::time_t offset, pid_t reused = 0) {
    Offset() = offset;
    Reused() = reused;
    System() = zv::SetSweepClock({&Now, &Started});
  }
  ~ScopedSweepClock() { zv::SetSweepClock(System()); }
  ScopedSweepClock(const ScopedSweepClock&) = delete;
  ScopedSweepClock& operator=(const ScopedSweepClock&) = delete;

 private:
  static std::time_t& Offset() {
    static std::time_t offset = 0;
    return offset;
  }
  static pid_t& Reused() {
    static pid_t reused = 0;
    return reused;
  }
  static zv::SweepClock& System() {
    static zv::SweepClock system{};
    return system;
  }
  static std::time_t Now() { return System().now() + Offset(); }
  static std::optional<double> Started(pid_t pid) {
    if (pid == Reused()) return double(Now() + 3600);
    return System().started(pid);
  }
};

}  // namespace zvtest
