// Speed of the blinds, edges, colour filter patterns, reduced images,
// gradients, fade-outs, colour filters, hue gradients and noise at their
// dialogs' preset values, on a 4000 × 3000 photo-like picture.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "image/zv_image.h"

namespace {

// One picture shared by every benchmark in this file, made on the first call and kept until the
// program ends; the routines change it in place, so each run starts from whatever the runs before
// it left.
CZvImage& Photo() {
  static std::unique_ptr<CZvImage> photo(zvbench::NewPhotoPicture(4000, 3000));
  return *photo;
}

using Routine = std::function<void(CZvImage&)>;

// Built once on the first call and returned by reference; the list order is the order in which the
// benchmarks are registered and reported.
const std::vector<std::pair<const char*, Routine>>& Routines() {
  // COLORREF keeps red in the low byte and blue in the high one, so 0xFF0000 is pure blue and
  // 0xFFFFFF white; the centred routines below pass 2000, 1500, the middle of the 4000 × 3000
  // picture.
  constexpr COLORREF kWhite = 0xFFFFFF, kBlue = 0xFF0000;
  // A vector of pairs rather than a map, so the routines keep the order written here and no two
  // entries with the same name are merged.
  static const std::vector<std::pair<const char*, Routine>> routines = {
      {"BlindsVertical", [](CZvImage& m) { m.BlindsVertical(30, 3.0); }},
      {"BlindsHorizontal", [](CZvImage& m) { m.BlindsHorizontal(30, 3.0); }},
      {"BlindsLeftDiagonal", [](CZvImage& m) { m.BlindsLeftDiagonal(30, 3.0); }},
      {"BlindsRightDiagonal", [](CZvImage& m) { m.BlindsRightDiagonal(30, 3.0); }},
      {"BlindsVerticalHorizontal", [](CZvImage& m) { m.BlindsVerticalHorizontal(30, 3.0, 3.0); }},
      {"BlindsBothDiagonals", [](CZvImage& m) { m.BlindsBothDiagonals(30, 3.0, 3.0); }},
      {"EdgeXorBlackBase", [](CZvImage& m) { m.EdgeXorBlackBase(); }},
      {"EdgeXorWhiteBase", [](CZvImage& m) { m.EdgeXorWhiteBase(); }},
      {"EdgeShaded", [](CZvImage& m) { m.EdgeShaded(1, -50); }},
      {"EdgeGivenColor", [](CZvImage& m) { m.EdgeGivenColor(1, kWhite); }},
      {"EdgeInColor", [](CZvImage& m) { m.EdgeInColor(10); }},
      {"ColorFilterStripesHorizontal", [](CZvImage& m) { m.ColorFilterStripesHorizontal(kWhite); }},
      {"ColorFilterStripesVertical", [](CZvImage& m) { m.ColorFilterStripesVertical(kWhite); }},
      {"ColorFilterHighDensity", [](CZvImage& m) { m.ColorFilterHighDensity(kWhite); }},
      {"ColorFilterMediumDensity", [](CZvImage& m) { m.ColorFilterMediumDensity(kWhite); }},
      {"ColorFilterLowDensity", [](CZvImage& m) { m.ColorFilterLowDensity(kWhite); }},
      {"ReducedImageTranslucent", [](CZvImage& m) { m.ReducedImageTranslucent(10); }},
      {"ReducedImageKaleidoscope", [](CZvImage& m) { m.ReducedImageKaleidoscope(10); }},
      {"ReducedImageWoven", [](CZvImage& m) { m.ReducedImageWoven(10); }},
      {"GradientLeftToRightBlackBase", [](CZvImage& m) { m.GradientLeftToRightBlackBase(kBlue, kWhite, 0.5); }},
      {"GradientLeftToRightWhiteBase", [](CZvImage& m) { m.GradientLeftToRightWhiteBase(kBlue, kWhite, 0.5); }},
      {"GradientTopToBottomBlackBase", [](CZvImage& m) { m.GradientTopToBottomBlackBase(kBlue, kWhite, 0.5); }},
      {"GradientTopToBottomWhiteBase", [](CZvImage& m) { m.GradientTopToBottomWhiteBase(kBlue, kWhite, 0.5); }},
      {"GradientCircleBlackBase", [](CZvImage& m) { m.GradientCircleBlackBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"GradientCircleWhiteBase", [](CZvImage& m) { m.GradientCircleWhiteBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"GradientCenterToLeftRightBlackBase",
       [](CZvImage& m) { m.GradientCenterToLeftRightBlackBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"GradientCenterToLeftRightWhiteBase",
       [](CZvImage& m) { m.GradientCenterToLeftRightWhiteBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"GradientCenterToTopBottomBlackBase",
       [](CZvImage& m) { m.GradientCenterToTopBottomBlackBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"GradientCenterToTopBottomWhiteBase",
       [](CZvImage& m) { m.GradientCenterToTopBottomWhiteBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"GradientSquareBlackBase", [](CZvImage& m) { m.GradientSquareBlackBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"GradientSquareWhiteBase", [](CZvImage& m) { m.GradientSquareWhiteBase(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"FadeOutRight", [](CZvImage& m) { m.FadeOutRight(kBlue, kWhite, 0.5); }},
      {"FadeOutLeft", [](CZvImage& m) { m.FadeOutLeft(kBlue, kWhite, 0.5); }},
      {"FadeOutDown", [](CZvImage& m) { m.FadeOutDown(kBlue, kWhite, 0.5); }},
      {"FadeOutUp", [](CZvImage& m) { m.FadeOutUp(kBlue, kWhite, 0.5); }},
      {"FadeOutCircle", [](CZvImage& m) { m.FadeOutCircle(kBlue, kWhite, 2000, 1500, 1.0); }},
      {"TwoColorFilter", [](CZvImage& m) { m.TwoColorFilter(255, 255, 255, 0, 0, 255); }},
      {"SingleHueFilter", [](CZvImage& m) { m.SingleHueFilter(0); }},
      {"HueGradientHorizontal", [](CZvImage& m) { m.HueGradientHorizontal(10, 0); }},
      {"HueGradientVertical", [](CZvImage& m) { m.HueGradientVertical(10, 0); }},
      {"HueGradientLeftDiagonal", [](CZvImage& m) { m.HueGradientLeftDiagonal(10, 0); }},
      {"HueGradientRightDiagonal", [](CZvImage& m) { m.HueGradientRightDiagonal(10, 0); }},
      {"HueGradientConcentric", [](CZvImage& m) { m.HueGradientConcentric(10, 0); }},
      {"HueGradientRotation", [](CZvImage& m) { m.HueGradientRotation(5, 0); }},
      {"NoiseDotsGrid", [](CZvImage& m) { m.NoiseDotsGrid(255, 255, 255, 10, 10, 1, 1); }},
      {"NoiseDotsRandom", [](CZvImage& m) { m.NoiseDotsRandom(255, 255, 255, 1, 1, 10); }},
      {"RemoveNoiseMedian", [](CZvImage& m) { m.RemoveNoiseMedian(); }},
      {"NoiseFullColor", [](CZvImage& m) { m.NoiseFullColor(50); }},
      {"NoiseFullGray", [](CZvImage& m) { m.NoiseFullGray(50); }},
  };
  return routines;
}

// Registers one benchmark per routine during static initialization; Routines() builds its list on
// this first call, so no other global has to be ready first.
const bool kRegistered = [] {
  for (const auto& [name, routine] : Routines()) {
    // Structured bindings cannot be captured by a lambda before C++20, so the routine is copied
    // into a plain local that the lambda captures by value and keeps after this loop ends.
    const Routine run = routine;
    // Each name is the routine's own with a BM_ prefix, so BlindsVertical becomes
    // BM_BlindsVertical; the temporary string lasts until RegisterBenchmark returns.
    benchmark::RegisterBenchmark((std::string("BM_") + name).c_str(), [run](benchmark::State& state) {
      // Fetched before the timed loop, so making the 4000 × 3000 picture during the first
      // benchmark run is not timed.
      CZvImage& photo = Photo();
      // Every iteration calls the routine on the same picture with no reset between calls, and the
      // time reported is wall-clock in milliseconds.
      for (auto _ : state) run(photo);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  // Never read; it only gives the registering lambda a place to run.
  return true;
}();

}  // namespace
