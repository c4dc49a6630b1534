// A team of threads for one picture routine. Threads that cannot start
// (a process or memory limit) are left out: the routine then shares its
// work among the threads that did start, or runs it on the calling thread,
// with the same bytes. An exception thrown by the work of any member (an
// allocation that failed) stops the others from taking more work and is
// rethrown on the calling thread once every thread has ended, so it reaches
// the routine's caller as the routine's failure.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zv::fx {

class WorkerTeam {
 public:
  WorkerTeam() = default;
  // Joins the threads that still run; never throws.
  ~WorkerTeam();
  WorkerTeam(const WorkerTeam&) = delete;
  WorkerTeam& operator=(const WorkerTeam&) = delete;

  // Starts up to n threads, each running work() once (call once per team);
  // returns how many started.
  int Start(int n, std::function<void()> work);
  // Runs work() on the calling thread as one more member.
  void RunHere(const std::function<void()>& work);
  // True once a member's work has thrown: the others take no more work.
  bool Failed() const { return failed_.load(std::memory_order_acquire); }
  // Waits up to `timeout` for the started threads to finish their work;
  // true when all have.
  bool WaitFor(std::chrono::milliseconds timeout);
  // Joins the threads, then rethrows the first exception a member threw.
  void Join();

 private:
  void Record(std::exception_ptr error);

  std::function<void()> work_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable finished_;
  int running_ = 0;
  std::exception_ptr error_;
  std::atomic<bool> failed_{false};
};

// Test seam: at most `limit` threads start in any one team; the next start
// fails as it does under a process limit. A negative limit lifts the cap.
// Returns the previous limit.
int SetThreadStartLimit(int limit);

}  // namespace zv::fx
