#include "effects/core/parallel_bands.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "effects/core/parallel_rows.h"

namespace zv::fx {

void ParallelBands(int count, int band, const std::function<void(int, int)>& body) {
  ParallelBandsStepped(count, band, 1, body);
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
