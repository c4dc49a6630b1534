#include "effects/core/parallel_rows.h"

#include <algorithm>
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

void ParallelBandsStepped(int count, int band, int stepPerRow, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  band = std::max(1, band);
  const int bands = (count + band - 1) / band;
  const int threads = std::min(WorkerCount(), bands);
  if (threads == 1) {
    for (int b = 0; b < bands; ++b) {
      const int first = b * band, end = std::min(count, first + band);
      RowStep step((end - first) * stepPerRow);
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
  // The calling thread keeps the window alive: it steps the bar for the rows
  // finished so far and pumps, every 15 ms at the most.
  const bool gui = OnGuiThread();
  int reported = 0;
  while (true) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait_for(lock, std::chrono::milliseconds(15), [&] { return rowsDone.load() == count; });
    }
    const int now = rowsDone.load();
    if (gui && now > reported) {
      RowStep step((now - reported) * stepPerRow);
      reported = now;
    }
    if (now == count) break;
  }
  for (auto& t : pool) t.join();
}

void ParallelRows(int count, const std::function<void(int)>& body, int stepPerItem) {
  ParallelBandsStepped(count, 1, stepPerItem, [&](int first, int) { body(first); });
}

}  // namespace zv::fx
