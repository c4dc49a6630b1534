// Calls that tests put into the writers' seams: a write that the process
// does not outlive, a file system without files that have no name.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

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

}  // namespace zvtest
