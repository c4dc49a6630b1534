#include "image/row_bands.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <sched.h>

#include "platform/message_pump.h"

namespace zv {
namespace {

constexpr std::size_t kMinBytes = std::size_t(256) << 10;
constexpr int kBandRows = 16;

int UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
  return std::max(int(std::thread::hardware_concurrency()), 1);
}

}  // namespace

void ForRowBands(int count, std::size_t bytes, const std::function<void()>& pace,
                 const std::function<void(int begin, int end)>& rows) {
  if (count <= 0) return;
  const int bands = (count + kBandRows - 1) / kBandRows;
  const int threads = std::min({UsableCores(), bands, 16});
  if (threads <= 1 || bytes < kMinBytes || !OnGuiThread()) {
    for (int y = 0; y < count; ++y) {
      if (pace) pace();
      rows(y, y + 1);
    }
    return;
  }
  if (pace) pace();
  std::atomic<int> next{0};
  auto work = [&] {
    for (int band; (band = next.fetch_add(1)) < bands;) {
      const int begin = band * kBandRows;
      rows(begin, std::min(begin + kBandRows, count));
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(std::size_t(threads - 1));
  for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace zv
