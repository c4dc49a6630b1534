#include "effects/core/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "effects/core/worker_team.h"
#include "platform/row_step.h"

namespace zv::fx {

void ParallelBandsPaced(int count, int band, const std::function<void(int)>& pace,
                        const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  band = std::max(1, band);
  const int bands = (count - 1) / band + 1;
  const int threads = std::min(WorkerCount(), bands);
  std::atomic<int> next{0};
  if (threads > 1) {
    // The row step's pump and window state come before any row's work, the
    // bar still where the routine found it.
    pace(0);
    std::atomic<int> rowsDone{0};
    WorkerTeam team;
    const int started = team.Start(threads, [&] {
      for (int b; !team.Failed() && (b = next.fetch_add(1)) < bands;) {
        const int first = b * band, end = std::min(count, first + band);
        body(first, end);
        rowsDone.fetch_add(end - first);
      }
    });
    if (started > 0) {
      // The calling thread keeps the window alive: it reports the rows
      // finished so far and pumps, every 15 ms.
      int reported = 0;
      while (!team.WaitFor(std::chrono::milliseconds(15))) {
        const int now = rowsDone.load();
        pace(now - reported);
        reported = now;
      }
      team.Join();
      if (const int now = rowsDone.load(); now > reported) pace(now - reported);
      return;
    }
  }
  // The band's first row is stepped before the band's work and its other
  // rows after it: the bar never runs ahead of the rows done.
  for (int b; (b = next.fetch_add(1)) < bands;) {
    const int first = b * band, end = std::min(count, first + band);
    pace(1);
    body(first, end);
    if (end - first > 1) pace(end - first - 1);
  }
}

void ParallelBandsStepped(int count, int band, int stepPerRow, const std::function<void(int, int)>& body) {
  ParallelBandsPaced(count, band, [stepPerRow](int rows) { RowStep step(rows * stepPerRow); }, body);
}

void ParallelRows(int count, const std::function<void(int)>& body, int stepPerItem) {
  ParallelBandsStepped(count, 1, stepPerItem, [&](int first, int) { body(first); });
}

}  // namespace zv::fx
