// Speed of the picture routines on a photo-sized picture.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "image/zv_image.h"

namespace {

void BM_FillColor(benchmark::State& state) {
  CZvImage* image = zvbench::NewNoisePicture(4000, 3000);
  for (auto _ : state) image->FillColor(RGB(10, 20, 30));
  delete image;
}
BENCHMARK(BM_FillColor)->Unit(benchmark::kMillisecond);

}  // namespace

