/*
 * Splits a picture's rows into bands of sixteen, handed out through one shared atomic counter to
 * helper threads and the calling thread alike. Small jobs, a single usable thread, or calls off
 * the GUI thread fall back to a plain row loop that paces before each row.
 */
#include "image/row_bands.h"

#include <algorithm>
#include <atomic>

#include "effects/core/worker_count.h"
#include "effects/core/worker_team.h"
#include "platform/message_pump.h"

namespace zv {
namespace {

constexpr std::size_t kMinBytes = std::size_t(256) << 10;
constexpr int kBandRows = 16;

}  // namespace

void ForRowBands(int count, std::size_t bytes, const std::function<void()>& pace,
                 const std::function<void(int begin, int end)>& rows) {
  if (count <= 0) return;
  const int bands = (count + kBandRows - 1) / kBandRows;
  // Never more threads than bands, and at most sixteen: 40 rows make (40 + 15) / 16 = 3 bands, so
  // at most 3 threads.
  const int threads = std::min({zv::fx::WorkerCount(), bands, 16});
  if (threads <= 1 || bytes < kMinBytes || !OnGuiThread()) {
    for (int y = 0; y < count; ++y) {
      if (pace) pace();
      rows(y, y + 1);
    }
    return;
  }
  if (pace) pace();
  // The calling thread works beside the helpers that could start; with none
  // it does every band itself.
  std::atomic<int> next{0};
  zv::fx::WorkerTeam team;
  const auto work = [&] {
    // Once the team reports a failure, no thread takes a new band.
    for (int band; !team.Failed() && (band = next.fetch_add(1)) < bands;) {
      const int begin = band * kBandRows;
      rows(begin, std::min(begin + kBandRows, count));
    }
  };
  team.Start(threads - 1, work);
  team.RunHere(work);
  team.Join();
}

}  // namespace zv
