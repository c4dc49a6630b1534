// Loads that must run in a process of their own (short of address space)
// run in a forked child of the test. The child ends with _exit and makes no
// files: what it reads the test made and removes in its own process.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "support/fault_helpers.h"

namespace codectest {

// The exit code of body run in a forked child: 128 + the signal's number
// for a child that a signal ended, -1 when no child could be made.
inline int ExitCodeInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(body());
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// For a child: no more than room bytes of address space beyond what the
// process holds now. Blocks of a megabyte and more are then mapped afresh,
// never taken from the heap's free space. False when no limit could be set.
inline bool LimitAddressSpace(rlim_t room) {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  malloc_trim(0);
  const rlim_t most = zvtest::AddressSpaceInUse() + room;
  const rlimit limit{most, most};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace codectest
