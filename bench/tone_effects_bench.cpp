// Speed of the tone, colour and print effects on a 4000 × 3000 photo-like
// picture, at the values their dialogs open with and at the heaviest ones.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "effects/core/error_diffusion.h"

namespace {

using zv::fx::OrderedDitherMatrix;

// freshOverlay: the overlay is put back (untimed) before each run, for the
// routines that change it in place and would otherwise meet their own output.
void RunOnPhoto(benchmark::State& state, const std::function<void(CZvImage&)>& run, bool freshOverlay = false) {
  std::unique_ptr<CZvImage> image(zvbench::NewPhotoPicture(4000, 3000));
  image->CopySourceToOverlay();
  for (auto _ : state) {
    if (freshOverlay) {
      state.PauseTiming();
      image->CopySourceToOverlay();
      state.ResumeTiming();
    }
    run(*image);
    benchmark::DoNotOptimize(image->resultPixels[0]);
  }
}

#define ZV_TONE_BENCH(name, call)                                                \
  void BM_##name(benchmark::State& state) { RunOnPhoto(state, [](CZvImage& m) { call; }); } \
  BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->UseRealTime()
#define ZV_OVERLAY_BENCH(name, call)                                                     \
  void BM_##name(benchmark::State& state) { RunOnPhoto(state, [](CZvImage& m) { call; }, true); } \
  BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->UseRealTime()

// Colour corrections at their presets.
ZV_TONE_BENCH(ChangeRGB, m.ChangeRGB(0, 0, 0));
ZV_TONE_BENCH(ChangeBrightness, m.ChangeBrightness(0));
ZV_TONE_BENCH(ChangeHSB, m.ChangeHSB(0, 0, 0));
ZV_TONE_BENCH(Levels, m.Levels(0, 255, 0, 255, 0));
ZV_TONE_BENCH(GetHistogram, int r[256]; int g[256]; int b[256]; m.GetHistogram(r, g, b));
ZV_TONE_BENCH(Gamma, m.Gamma(1.0, 1.0, 1.0));
ZV_TONE_BENCH(Invert, m.Invert());
ZV_TONE_BENCH(Grayscale, m.Grayscale());
ZV_TONE_BENCH(Posterize, m.Posterize(4));
ZV_TONE_BENCH(Threshold, m.Threshold(128));

// Overlay colour operations, with what their commands pass.
ZV_TONE_BENCH(ColorAverageToOverlay, m.ColorAverageToOverlay(128, 128, 128));
ZV_TONE_BENCH(ChangeCMYToOverlay, m.ChangeCMYToOverlay(0, 0, 0));
ZV_OVERLAY_BENCH(ChangeOverRGB, m.ChangeOverRGB(100, 50, 200));
ZV_OVERLAY_BENCH(ChangeOverCMY, m.ChangeOverCMY(0, 0, 200));
ZV_OVERLAY_BENCH(ChangeOverHSB, m.ChangeOverHSB(100, 50, 30));
ZV_OVERLAY_BENCH(ColorOverAverage, m.ColorOverAverage(100, 200, 250));

// Printed matter (the profile's default ink is white).
ZV_TONE_BENCH(OrderedDitherMono, m.OrderedDitherMono(OrderedDitherMatrix, 4));
ZV_TONE_BENCH(OrderedDitherColor, m.OrderedDitherColor(OrderedDitherMatrix, 4));
ZV_TONE_BENCH(OrderedDitherOneColor, m.OrderedDitherOneColor(OrderedDitherMatrix, 4, 0xFFFFFF));
ZV_TONE_BENCH(OrderedDitherTwoColor, m.OrderedDitherTwoColor(OrderedDitherMatrix, 4, 0x000000, 0xFFFFFF));
ZV_TONE_BENCH(ErrorDiffusionMono, m.ErrorDiffusionMono());
ZV_TONE_BENCH(ErrorDiffusion3LevelMono, m.ErrorDiffusion3LevelMono());
ZV_TONE_BENCH(ErrorDiffusionColor, m.ErrorDiffusionColor());
ZV_TONE_BENCH(ErrorDiffusion3LevelColor, m.ErrorDiffusion3LevelColor());
ZV_TONE_BENCH(ErrorDiffusionOneColor, m.ErrorDiffusionOneColor(0xFFFFFF));
ZV_TONE_BENCH(ErrorDiffusion3LevelOneColor, m.ErrorDiffusion3LevelOneColor(0xFFFFFF));
ZV_TONE_BENCH(ErrorDiffusionTwoColor, m.ErrorDiffusionTwoColor(0x000000, 0xFFFFFF));
ZV_TONE_BENCH(ErrorDiffusion3LevelTwoColor, m.ErrorDiffusion3LevelTwoColor(0x000000, 0xFFFFFF));

// Metal tone at the metal dialog's preset (strength 80 − 10).
ZV_TONE_BENCH(MetalGray, m.MetalGray(70));
ZV_TONE_BENCH(MetalColor, m.MetalColor(70));

// Gaussian blur: the dialog opens at 3; 10 and 100 are the heavy cases.
ZV_TONE_BENCH(GaussianBlur3, m.GaussianBlur(3));
ZV_TONE_BENCH(GaussianBlur10, m.GaussianBlur(10));
ZV_TONE_BENCH(GaussianBlur100, m.GaussianBlur(100));

// Shake at the default offsets (a tenth of each side).
ZV_TONE_BENCH(ShakeOffset, m.ShakeOffset(m.width / 10, m.height / 10));

// Brightness maximum and minimum: the dialog's radius 10 disc, then radius 20
// in every shape.
ZV_TONE_BENCH(BrightnessMaxFilter, m.BrightnessMaxFilter(10, 0));
ZV_TONE_BENCH(BrightnessMinFilter, m.BrightnessMinFilter(10, 0));

void BM_BrightnessMaxFilter20(benchmark::State& state) {
  const int shape = int(state.range(0));
  RunOnPhoto(state, [shape](CZvImage& m) { m.BrightnessMaxFilter(20, shape); });
}
BENCHMARK(BM_BrightnessMaxFilter20)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrightnessMinFilter20(benchmark::State& state) {
  const int shape = int(state.range(0));
  RunOnPhoto(state, [shape](CZvImage& m) { m.BrightnessMinFilter(20, shape); });
}
BENCHMARK(BM_BrightnessMinFilter20)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
