// Threads that cannot start: while a ScopedNoNewThreads lives, every
// pthread_create of this process (and so every std::thread) fails with
// EAGAIN, as on a system that has no room for another thread. The test
// programs' own definition of pthread_create stands in front of the C
// library's and passes every other call on.
#pragma once

namespace zvtest {

class ScopedNoNewThreads {
 public:
  ScopedNoNewThreads();
  ~ScopedNoNewThreads();
  ScopedNoNewThreads(const ScopedNoNewThreads&) = delete;
  ScopedNoNewThreads& operator=(const ScopedNoNewThreads&) = delete;
};

// Threads refused since the program started.
int RefusedThreadStarts();

}  // namespace zvtest
