// Preview refresh of the light, button, metal, spray, moving-spray, washi,
// pile and roll dialogs: a 300 × 300 pane of a photo at each dialog's start
// values (the light diffusion, behind its check box, at its start values too).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "dialogs/cell/button_preview.h"
#include "dialogs/cell/light_diffusion_preview.h"
#include "dialogs/cell/light_source_preview.h"
#include "dialogs/cell/metal_preview.h"
#include "dialogs/cell/pile_preview.h"
#include "dialogs/cell/roll_preview.h"
#include "dialogs/cell/spray_move_preview.h"
#include "dialogs/cell/spray_preview.h"
#include "dialogs/cell/washi_preview.h"
#include "image/zv_image.h"

namespace {

// A function-local static, built on the first call and then shared by every benchmark in the run.
// The temporary photo is freed once ResultRegion has produced the 300 × 300 pane.
const zv::PreviewImage& Pane() {
  static const zv::PreviewImage pane = [] {
    std::unique_ptr<CZvImage> photo(zvbench::NewPhotoPicture(300, 300));
    return zv::ResultRegion(*photo, 0, 0, 300, 300);
  }();
  return pane;
}

// The pane is taken by reference and never rebuilt. Each iteration's returned image is created and
// destroyed inside the loop, and DoNotOptimize on its pixel data keeps the call alive.
void TimePreview(benchmark::State& state, const std::function<zv::PreviewImage(const zv::PreviewImage&)>& preview) {
  const zv::PreviewImage& pane = Pane();
  for (auto _ : state) benchmark::DoNotOptimize(preview(pane).pixels.data());
}

// Start values of the spray dialog's sliders by mode.
int SprayStart1(int mode) {
  // Mode 3 gives 100, mode 11 gives 1, and any mode not listed, such as 5, gives 10.
  switch (mode) {
    case 3: case 20: case 21: return 100;
    case 11: return 1;
    case 16: case 17: return 50;
    case 18: case 19: return 1;
    default: return 10;
  }
}
// Mode 18 gives -50, mode 8 gives 0, and every other mode gives 10.
int SprayStart2(int mode) { return mode == 18 ? -50 : (mode == 8 ? 0 : 10); }

void BM_SprayDialog(benchmark::State& state) {
  const int mode = int(state.range(0));
  TimePreview(state, [mode](const zv::PreviewImage& p) {
    // The mode is captured by value, so each registered run calls PreviewSprayMode with its own
    // start values.
    return zv::PreviewSprayMode(mode, p, SprayStart1(mode), SprayStart2(mode), 0xFFFFFF);
  });
}
// DenseRange(0, 28) registers 29 runs, one for each mode from 0 to 28.
BENCHMARK(BM_SprayDialog)->DenseRange(0, 28)->Unit(benchmark::kMillisecond);

void BM_MetalDialog(benchmark::State& state) {
  TimePreview(state, [](const zv::PreviewImage& p) { return zv::PreviewMetal(p, 70, true); });
}
BENCHMARK(BM_MetalDialog)->Unit(benchmark::kMillisecond);

void BM_ButtonDialog(benchmark::State& state) {
  TimePreview(state, [](const zv::PreviewImage& p) { return zv::PreviewButton(p, 15, 128, 128); });
}
BENCHMARK(BM_ButtonDialog)->Unit(benchmark::kMillisecond);

void BM_LightSourceDialog(benchmark::State& state) {
  // The centre, 150 and 150, is the middle of the pane. The pane's diagonal is 300√2 ≈ 424, and
  // 212 and 21 are about half and a twentieth of it.
  TimePreview(state, [](const zv::PreviewImage& p) { return zv::PreviewSphere(p, 150, 150, 212, 21, 255, 255, 255); });
}
BENCHMARK(BM_LightSourceDialog)->Unit(benchmark::kMillisecond);

void BM_SprayMoveDialog(benchmark::State& state) {
  TimePreview(state, [](const zv::PreviewImage& p) { return zv::PreviewSprayMove(p, 0, 0, 0, 10); });
}
BENCHMARK(BM_SprayMoveDialog)->Unit(benchmark::kMillisecond);

void BM_WashiDialog(benchmark::State& state) {
  TimePreview(state, [](const zv::PreviewImage& p) { return zv::PreviewWashi(p, 3, 24, 10); });
}
BENCHMARK(BM_WashiDialog)->Unit(benchmark::kMillisecond);

void BM_PileDialog(benchmark::State& state) {
  const int mode = int(state.range(0));
  // The second argument is 10 for modes 4 to 7 and 100 otherwise. Of the registered modes, only 4
  // gets 10.
  TimePreview(state, [mode](const zv::PreviewImage& p) { return zv::PreviewPileMode(mode, p, 10, mode >= 4 && mode <= 7 ? 10 : 100, 100, true); });
}
BENCHMARK(BM_PileDialog)->Arg(0)->Arg(4)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_RollDialog(benchmark::State& state) {
  TimePreview(state, [](const zv::PreviewImage& p) { return zv::PreviewRollHorizontal(p, 0.1, 0.0, 0); });
}
BENCHMARK(BM_RollDialog)->Unit(benchmark::kMillisecond);

void BM_LightDiffusionDialog(benchmark::State& state) {
  // The third argument is passed as a value-initialised {}.
  TimePreview(state, [](const zv::PreviewImage& p) { return zv::PreviewDiffuse(p, 20, {}, 255); });
}
BENCHMARK(BM_LightDiffusionDialog)->Unit(benchmark::kMillisecond);

}  // namespace
