// Speed of the texture effects (sprays, sand, oil painting, piles and
// streaks, cut and block glass, lattice patterns, soft light) on a
// 4000 × 3000 photo-like picture, each at its dialog's default values.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "image/zv_image.h"

namespace {

using Effect = std::function<void(CZvImage&)>;

// Builds one 4000 × 3000 photo-like picture per benchmark and applies the effect to that same
// picture on every iteration; nothing puts the picture back, so from the second iteration on each
// effect works on its own earlier result.
void RunEffect(benchmark::State& state, const Effect& effect) {
  std::unique_ptr<CZvImage> image(zvbench::NewPhotoPicture(4000, 3000));
  // Only the effect call is inside the timed loop; making the picture before it is not timed.
  for (auto _ : state) effect(*image);
}

// Each entry pairs the name a benchmark is registered under with the call it times, its arguments
// fixed at the values listed; a name need not match the method, as BM_PatternHoneycomb calls
// PatternSphere with 16 and 1.1 where BM_PatternSphere passes 20 and 16.0 / 20, that is 0.8.
const struct {
  const char* name;
  Effect effect;
} kEffects[] = {
    {"BM_SprayUniform", [](CZvImage& m) { m.SprayUniform(10); }},
    {"BM_SprayHorizontal", [](CZvImage& m) { m.SprayHorizontal(10); }},
    {"BM_SprayVertical", [](CZvImage& m) { m.SprayVertical(10); }},
    {"BM_SprayRisingRight", [](CZvImage& m) { m.SprayRisingRight(10); }},
    {"BM_SprayRisingLeft", [](CZvImage& m) { m.SprayRisingLeft(10); }},
    {"BM_SprayAngle", [](CZvImage& m) { m.SprayAngle(10, 0); }},
    {"BM_SprayMoveRightToLeft", [](CZvImage& m) { m.SprayMoveRightToLeft(10); }},
    {"BM_SprayMoveLeftToRight", [](CZvImage& m) { m.SprayMoveLeftToRight(10); }},
    {"BM_SprayMoveTopToBottom", [](CZvImage& m) { m.SprayMoveTopToBottom(10); }},
    {"BM_SprayMoveBottomToTop", [](CZvImage& m) { m.SprayMoveBottomToTop(10); }},
    {"BM_SprayMoveFromCentre", [](CZvImage& m) { m.SprayMoveFromCentre(10); }},
    {"BM_SprayMoveFromPoint", [](CZvImage& m) { m.SprayMoveFromPoint(10, 1000, 2000); }},
    {"BM_SprayOutline", [](CZvImage& m) { m.SprayOutline(10, 10); }},
    {"BM_SprayWhite", [](CZvImage& m) { m.SprayWhite(10); }},
    {"BM_ArtSandPicture", [](CZvImage& m) { m.ArtSandPicture(100); }},
    {"BM_ArtSandMonoWhite", [](CZvImage& m) { m.ArtSandMonoWhite(100, RGB(255, 255, 255)); }},
    {"BM_ArtSandMonoBlack", [](CZvImage& m) { m.ArtSandMonoBlack(100, RGB(255, 255, 255)); }},
    {"BM_ArtOilPaint", [](CZvImage& m) { m.ArtOilPaint(1, 10); }},
    {"BM_ArtOilPaintRadius5", [](CZvImage& m) { m.ArtOilPaint(5, 10); }},
    {"BM_StreakHorizontal", [](CZvImage& m) { m.StreakHorizontal(10, 1); }},
    {"BM_StreakVerticalBand10", [](CZvImage& m) { m.StreakVertical(10, 10); }},
    {"BM_PileRowsForward", [](CZvImage& m) { m.PileRowsForward(10, 100 * 0.1, 1, true); }},
    {"BM_PileColumnsDownBand10", [](CZvImage& m) { m.PileColumnsDown(10, 100 * 0.1, 10, true); }},
    {"BM_BrightPileRowsBackward", [](CZvImage& m) { m.BrightPileRowsBackward(10, 100 * 0.1, 1, false); }},
    {"BM_BrightPileColumnsUp", [](CZvImage& m) { m.BrightPileColumnsUp(10, 100 * 0.1, 1, true); }},
    {"BM_GlassCutBoth", [](CZvImage& m) { m.GlassCutBoth(10); }},
    {"BM_GlassCutHorizontal", [](CZvImage& m) { m.GlassCutHorizontal(10); }},
    {"BM_GlassCutVertical", [](CZvImage& m) { m.GlassCutVertical(10); }},
    {"BM_GlassBlock", [](CZvImage& m) { m.GlassBlock(10); }},
    {"BM_PatternDisc", [](CZvImage& m) { m.PatternDisc(20, 16.0 / 20, 0, 0, 0); }},
    {"BM_PatternSphere", [](CZvImage& m) { m.PatternSphere(20, 5, 50, 16.0 / 20, 0, 0, 0, 0); }},
    {"BM_PatternRaised", [](CZvImage& m) { m.PatternRaised(20, 5, 50, 16.0 / 20); }},
    {"BM_PatternFiguredSphere", [](CZvImage& m) { m.PatternFiguredSphere(20, 5, 50, 16.0 / 20, 0, 0, 0, 0); }},
    {"BM_PatternFiguredDisc", [](CZvImage& m) { m.PatternFiguredDisc(20, 16.0 / 20, 0, 0, 0); }},
    {"BM_PatternHoneycomb", [](CZvImage& m) { m.PatternSphere(16, 5, 50, 1.1, 0, 0, 0, 0); }},
    {"BM_Pearl", [](CZvImage& m) { m.Pearl(10); }},
    {"BM_Haze", [](CZvImage& m) { m.Haze(10); }},
    {"BM_Dull", [](CZvImage& m) { m.Dull(10); }},
    {"BM_SoftGlow", [](CZvImage& m) { m.SoftGlow(10); }},
};

// Runs during static initialization, before main, and registers one benchmark per table entry in
// table order; kEffects is defined earlier in this same file, so it is already built when this
// runs.
const bool kRegistered = [] {
  // The extra argument e.effect reaches RunEffect as its second parameter each time the benchmark
  // runs, and every registration reports wall-clock time in milliseconds.
  for (const auto& e : kEffects)
    benchmark::RegisterBenchmark(e.name, RunEffect, e.effect)->Unit(benchmark::kMillisecond)->UseRealTime();
  // The value is never read; the constant exists only so the registering lambda has somewhere to
  // run.
  return true;
}();

}  // namespace
