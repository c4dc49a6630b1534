// Speed of the picture routines on a photo-sized picture.
#include <benchmark/benchmark.h>

#include "image/zv_image.h"

namespace {

CZvImage* MakePhoto(int w, int h) {
  auto* image = new CZvImage(w, h, 0, 0, 0);
  image->CopySourceToResult();
  for (std::size_t i = 0; i < image->BufferSize(); ++i) image->resultPixels[i] = BYTE(i * 2654435761u >> 24);
  return image;
}

void BM_FillColor(benchmark::State& state) {
  CZvImage* image = MakePhoto(4000, 3000);
  for (auto _ : state) image->FillColor(RGB(10, 20, 30));
  delete image;
}
BENCHMARK(BM_FillColor)->Unit(benchmark::kMillisecond);

}  // namespace

