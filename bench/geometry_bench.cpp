// Speed of the resamplings and the convolution on a photo-sized picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "image/zv_image.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A 4000 × 3000 picture with a busy result buffer.
std::unique_ptr<CZvImage> MakeGeometryPhoto() {
  return std::unique_ptr<CZvImage>(zvbench::NewNoisePicture(kWidth, kHeight));
}

// Puts the photo back into the result before each run (untimed): the
// resamplings change the picture's size.
void Restore(CZvImage& image, const CZvImage& photo) {
  CZvImage::FreeBuffer(image.resultPixels);
  image.width = photo.width;
  image.height = photo.height;
  image.bytesPerPixel = 3;
  image.resultPixels = image.AllocBuffer();
  std::copy(photo.resultPixels, photo.resultPixels + photo.BufferSize(), image.resultPixels);
}

// Times one resampling of the photo to state.range(0) × 3/4 of it, the photo
// restored (untimed) before each run.
void TimeResample(benchmark::State& state, void (CZvImage::*resample)(int, int)) {
  auto photo = MakeGeometryPhoto();
  CZvImage image;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(image, *photo);
    state.ResumeTiming();
    (image.*resample)(int(state.range(0)), int(state.range(0)) * 3 / 4);
  }
}

void BM_ReduceAverage(benchmark::State& state) { TimeResample(state, &CZvImage::ReduceAverage); }
BENCHMARK(BM_ReduceAverage)->Arg(80)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ScaleBilinear(benchmark::State& state) { TimeResample(state, &CZvImage::ScaleBilinear); }
BENCHMARK(BM_ScaleBilinear)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_Convolve(benchmark::State& state) {
  auto image = MakeGeometryPhoto();
  image->CopyResultToSource();
  const int size = int(state.range(0));
  std::vector<short> box(std::size_t(size) * size, 1);
  for (auto _ : state) image->Convolve(box.data(), size, size * size);
}
BENCHMARK(BM_Convolve)->Arg(3)->Arg(5)->Arg(11)->Unit(benchmark::kMillisecond);

void BM_UnsharpMask(benchmark::State& state) {
  auto image = MakeGeometryPhoto();
  image->CopyResultToSource();
  const short box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (auto _ : state) image->UnsharpMask(box, 3, 9, 1.5f);
}
BENCHMARK(BM_UnsharpMask)->Unit(benchmark::kMillisecond);

}  // namespace
