#include "effects/core/parallel_rows.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/message_pump.h"
#include "platform/row_step.h"

namespace zv::fx {

int WorkerCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : int(n);
}

void ParallelRows(int count, const std::function<void(int)>& body, int stepPerItem) {
  if (count <= 0) return;
  const int threads = std::min(WorkerCount(), count);
  if (threads == 1) {
    for (int i = 0; i < count; ++i) {
      RowStep step(stepPerItem);
      body(i);
    }
    return;
  }
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < count;) {
      body(i);
      if (done.fetch_add(1) + 1 == count) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.notify_all();
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  const bool gui = OnGuiThread();
  int reported = 0;
  while (true) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait_for(lock, std::chrono::milliseconds(15), [&] { return done.load() == count; });
    }
    const int now = done.load();
    if (gui && now > reported) {
      RowStep step((now - reported) * stepPerItem);
      reported = now;
    }
    if (now == count) break;
  }
  for (auto& t : pool) t.join();
}

}  // namespace zv::fx
