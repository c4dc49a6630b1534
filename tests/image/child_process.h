// Loads that must run in a process of their own, short of address space.
// Neither kind of child leaves anything behind: a forked child makes no
// files and ends with _exit; a fresh run of the test program ends as the
// program does, removing what it made.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/fault_helpers.h"

namespace codectest {

// The exit code of a child: 128 + the signal's number for a child that a
// signal ended, -1 when it cannot be had.
inline int ExitCodeOf(pid_t child) {
  if (child < 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// The exit code of body run in a forked child. The child shares what this
// process holds, its heap's free space too: body must not depend on how much
// memory is left there.
inline int ExitCodeInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(body());
  return ExitCodeOf(child);
}

// Runs the current test alone in a fresh run of this program with the
// environment variable `name` set to value (the test tells by it that it is
// the fresh run) and answers that run's exit code: 0 when the test passed
// there. Its output joins this program's.
inline int RunThisTestAfresh(const char* name, const QByteArray& value) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setenv(name, value.constData(), 1);
    const char* const args[] = {"/proc/self/exe", filter.c_str(), "--gtest_brief=1", nullptr};
    execv(args[0], const_cast<char* const*>(args));
    _exit(127);
  }
  return ExitCodeOf(child);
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
