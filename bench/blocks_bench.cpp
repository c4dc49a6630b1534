// Speed of the block statistics on a photo and on a mosaic tile.
#include <benchmark/benchmark.h>

#include <memory>

#include "image/zv_image.h"

namespace {

// Fills the result buffer with busy noise: each byte is bits 24 to 31 of its index times a
// multiplicative constant, so neighbouring bytes differ.
std::unique_ptr<CZvImage> MakeBlocksPicture(int w, int h) {
  auto image = std::make_unique<CZvImage>(w, h, 0, 0, 0);
  image->CopySourceToResult();
  for (std::size_t i = 0; i < image->BufferSize(); ++i) image->resultPixels[i] = BYTE(i * 2654435761u >> 24);
  return image;
}

void BM_ComputeBlockStats(benchmark::State& state) {
  auto image = MakeBlocksPicture(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    // Runs on the same picture each time; reading blockHue[4] keeps the call from being optimised
    // away.
    image->ComputeBlockStats(3);
    benchmark::DoNotOptimize(image->blockHue[4]);
  }
}
// Photo size in milliseconds; the next line times a mosaic cell of 36 × 27 in microseconds.
BENCHMARK(BM_ComputeBlockStats)->Args({4000, 3000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeBlockStats)->Args({36, 27})->Unit(benchmark::kMicrosecond);

}  // namespace
