// Speed of the light, roll, half-flip, frame and illustration effects on a
// 4000 × 3000 photo, each at its dialog's default values (the light diffusion
// also at the cloud's heavy setting, radius 50 and threshold 128).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "effects/core/constants.h"
#include "image/zv_image.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

double Radians(int degrees) { return degrees * zv::fx::kPi * (1.0 / 180); }

// Times one run on the photo, the picture put back (untimed) before each
// run as an editing command leaves it: result and source both the photo.
void TimeEffect(benchmark::State& state, const std::function<void(CZvImage&)>& run) {
  std::unique_ptr<CZvImage> photo(zvbench::NewPhotoPicture(kWidth, kHeight));
  CZvImage image;
  for (auto _ : state) {
    state.PauseTiming();
    CZvImage::FreeBuffer(image.resultPixels);
    CZvImage::FreeBuffer(image.sourcePixels);
    image.width = photo->width;
    image.height = photo->height;
    image.bytesPerPixel = 3;
    image.resultPixels = image.AllocBuffer();
    image.sourcePixels = image.AllocBuffer();
    std::memcpy(image.resultPixels, photo->resultPixels, photo->BufferSize());
    std::memcpy(image.sourcePixels, photo->sourcePixels, photo->BufferSize());
    state.ResumeTiming();
    run(image);
  }
}

// The light source dialog: centre at the middle, reach D / 2, core D / 20.
constexpr int kDiagonal = 5000;

#define ZV_LIGHT_BENCH(name, call)                                                  \
  void BM_##name(benchmark::State& state) { TimeEffect(state, [](CZvImage& m) { call; }); } \
  BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->UseRealTime()

ZV_LIGHT_BENCH(LightDiffuseCloud, m.LightDiffuseCloud(20, 255));
ZV_LIGHT_BENCH(LightDiffuseCloudR50T128, m.LightDiffuseCloud(50, 128));
// The dialog's far end: every pixel a light, the widest disc.
ZV_LIGHT_BENCH(LightDiffuseCloudR150T0, m.LightDiffuseCloud(150, 0));
ZV_LIGHT_BENCH(LightDiffuseLine, m.LightDiffuseLine(20, Radians(0), 255));
ZV_LIGHT_BENCH(LightDiffuseCross, m.LightDiffuseCross(20, Radians(45), Radians(-45), 255));
ZV_LIGHT_BENCH(LightDiffuseSnow, m.LightDiffuseSnow(20, Radians(-30), Radians(30), Radians(90), 255));
ZV_LIGHT_BENCH(LightSourceSphere,
               m.LightSourceSphere(kWidth / 2, kHeight / 2, kDiagonal / 2, kDiagonal / 20, 255, 255, 255));
ZV_LIGHT_BENCH(LightSourceCrossLaser,
               m.LightSourceCrossLaser(kWidth / 2, kHeight / 2, kDiagonal / 2, kDiagonal / 20, 255, 255, 255));
ZV_LIGHT_BENCH(RollHorizontal, m.RollHorizontal(-0.0 / kWidth * 30, 0));
ZV_LIGHT_BENCH(RollVertical, m.RollVertical(-0.0 / kHeight * 30, 0));
ZV_LIGHT_BENCH(HalfFlipHorizontal, m.HalfFlipHorizontal());
ZV_LIGHT_BENCH(HalfFlipVertical, m.HalfFlipVertical());
ZV_LIGHT_BENCH(HalfFlipBoth, m.HalfFlipBoth());
ZV_LIGHT_BENCH(ButtonBevel, m.ButtonBevel(kHeight / 20, 128, 128));
ZV_LIGHT_BENCH(PictureFrame, m.PictureFrame(kHeight / 20, 255, 255, 255));
// イラスト opens at its sliders' lowest positions: 光沢 30 (strength 50), 効果 31.
ZV_LIGHT_BENCH(ArtIllustration, m.ArtIllustration(50, 31));

}  // namespace
