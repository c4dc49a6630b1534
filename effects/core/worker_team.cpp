/*
 * Runs one work function on several threads and the caller, keeping the first exception. Each
 * thread is counted in running_ before it starts, so WaitFor cannot see zero early; a finishing
 * thread lowers the count and wakes waiters at zero. Join rethrows what Record kept.
 */
#include "effects/core/worker_team.h"

#include <system_error>
#include <utility>

namespace zv::fx {
namespace {
// Negative: no cap.
std::atomic<int> g_startLimit{-1};
}  // namespace

int SetThreadStartLimit(int limit) { return g_startLimit.exchange(limit); }

WorkerTeam::~WorkerTeam() {
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
}

int WorkerTeam::Start(int n, std::function<void()> work) {
  work_ = std::move(work);
  int started = 0;
  try {
    threads_.reserve(std::size_t(n > 0 ? n : 0));
    const int limit = g_startLimit.load();
    for (; started < n; ++started) {
      // The test cap throws the same error a failed thread start gives, so both stop alike.
      if (limit >= 0 && started >= limit)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
      }
      try {
        threads_.emplace_back([this] {
          try {
            work_();
          } catch (...) {
            Record(std::current_exception());
          }
          std::lock_guard<std::mutex> lock(mutex_);
          if (--running_ == 0) finished_.notify_all();
        });
      } catch (...) {
        // The thread never ran, so its count is taken back before rethrowing.
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        throw;
      }
    }
  } catch (const std::system_error&) {
    // No more threads: the ones that started share the work.
  } catch (const std::bad_alloc&) {
  }
  return started;
}

void WorkerTeam::RunHere(const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    Record(std::current_exception());
  }
}

void WorkerTeam::Record(std::exception_ptr error) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Later exceptions are dropped; failed_ is set for each.
  if (!error_) error_ = std::move(error);
  failed_.store(true, std::memory_order_release);
}

bool WorkerTeam::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return finished_.wait_for(lock, timeout, [this] { return running_ == 0; });
}

void WorkerTeam::Join() {
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
  std::exception_ptr error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the error clears it, so a second Join rethrows nothing.
    error = std::exchange(error_, nullptr);
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace zv::fx
