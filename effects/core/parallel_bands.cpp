#include "effects/core/parallel_bands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "platform/message_pump.h"
#include "platform/row_step.h"

namespace zv::fx {

void ParallelBands(int count, int band, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  band = std::max(1, band);
  const int bands = (count + band - 1) / band;
  const int threads = std::min(WorkerCount(), bands);
  if (threads == 1) {
    for (int b = 0; b < bands; ++b) {
      const int first = b * band, end = std::min(count, first + band);
      RowStep step(end - first);
      body(first, end);
    }
    return;
  }
  std::atomic<int> next{0};
  std::atomic<int> rowsDone{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto work = [&] {
    for (int b; (b = next.fetch_add(1)) < bands;) {
      const int first = b * band, end = std::min(count, first + band);
      body(first, end);
      if (rowsDone.fetch_add(end - first) + (end - first) == count) {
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
      finished.wait_for(lock, std::chrono::milliseconds(15), [&] { return rowsDone.load() == count; });
    }
    const int now = rowsDone.load();
    if (gui && now > reported) {
      RowStep step(now - reported);
      reported = now;
    }
    if (now == count) break;
  }
  for (auto& t : pool) t.join();
}

void ParallelQuiet(int count, const std::function<void(int)>& body) {
  if (count <= 0) return;
  const int threads = std::min(WorkerCount(), count);
  if (threads == 1) {
    for (int i = 0; i < count; ++i) body(i);
    return;
  }
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < count;) body(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
}

}  // namespace zv::fx
