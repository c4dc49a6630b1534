/*
 * Spreads independent work over threads. Bands go to the stepped band runner at one bar step per
 * row, while quiet items are claimed one index at a time from a shared atomic counter.
 */
#include "effects/core/parallel_bands.h"

#include <algorithm>
#include <atomic>

#include "effects/core/parallel_rows.h"
#include "effects/core/worker_team.h"

namespace zv::fx {

void ParallelBands(int count, int band, const std::function<void(int, int)>& body) {
  ParallelBandsStepped(count, band, 1, body);
}

void ParallelQuiet(int count, const std::function<void(int)>& body) {
  if (count <= 0) return;
  std::atomic<int> next{0};
  const int threads = std::min(WorkerCount(), count);
  if (threads > 1) {
    // The calling thread works too, beside the helpers that could start.
    WorkerTeam team;
    const auto work = [&] {
      // fetch_add gives each index to one thread, and a failed team stops further claims.
      for (int i; !team.Failed() && (i = next.fetch_add(1)) < count;) body(i);
    };
    team.Start(threads - 1, work);
    team.RunHere(work);
    team.Join();
    return;
  }
  for (int i = 0; i < count; ++i) body(i);
}

}  // namespace zv::fx
