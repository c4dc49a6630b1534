// Preview refresh of the cell and texture dialogs: each preview on a 300 ×
// 300 region of a photo-like picture at its dialog's start values (the
// random polygons at the start fineness of a 4000 × 3000 picture seen
// through a 300-pixel pane). Goal: 30 ms each.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "dialogs/cell/cell_mosaic_previews.h"
#include "dialogs/cell/glass_previews.h"
#include "dialogs/cell/pattern_previews.h"
#include "dialogs/cell/texture_previews.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"

namespace {

constexpr int kPane = 300;

zv::CellRegion PhotoRegion() {
  std::unique_ptr<CZvImage> picture(zvbench::NewPhotoPicture(kPane, kPane));
  zv::CellRegion region(kPane, kPane);
  for (int y = 0; y < kPane; ++y)
    std::memcpy(region.At(0, y), picture->resultPixels + std::size_t(kPane - 1 - y) * picture->Stride(), 3 * kPane);
  return region;
}

void TimePreview(benchmark::State& state, const std::function<zv::CellRegion(const zv::CellRegion&)>& preview) {
  const zv::CellRegion region = PhotoRegion();
  for (auto _ : state) benchmark::DoNotOptimize(preview(region));
}

#define ZV_PREVIEW_BENCH(name, call) \
  BENCHMARK_CAPTURE(TimePreview, name, [](const zv::CellRegion& r) { return call; })->Unit(benchmark::kMillisecond)

// 細かさ's start on 4000 × 3000 is (120 + 1500) / 2 = 810; the pane shows
// 300 × 810 / 4000 = 60 cells across and 45 down.
constexpr int kAcross = kPane * ((3000 / 25 + 3000 / 2) / 2) / 4000;

ZV_PREVIEW_BENCH(Beads, zv::PreviewBeads(r, 10, 100, 10.0, 0, false));
ZV_PREVIEW_BENCH(CrystalUp, zv::PreviewCrystalUp(r, 10, 100, 10.0));
ZV_PREVIEW_BENCH(Twill, zv::PreviewTwill(r, 0, 0, 10, 100, 10.0));
ZV_PREVIEW_BENCH(Cylinder, zv::PreviewCylinder(r, 100, 50, 100, 5.0, false, 1, true));
ZV_PREVIEW_BENCH(Chocolate, zv::PreviewChocolate(r, 50, 40, 10, 50, 50, 1, true));
ZV_PREVIEW_BENCH(Circles, zv::PreviewCircles(r, 10, 0));
ZV_PREVIEW_BENCH(PatternSphere, zv::PreviewPatternSphere(r, 20, 5, 50, 0.8, 0, 0, 0, 0));
ZV_PREVIEW_BENCH(Hexagons, zv::PreviewPolygonHexagons(r, 20));
ZV_PREVIEW_BENCH(RandomTriangles, zv::PreviewRandomPolygons(r, kAcross, kAcross * 3000 / 4000, false));
ZV_PREVIEW_BENCH(Pyramid, zv::PreviewPyramid(r, 40, 40, 20, 20));
ZV_PREVIEW_BENCH(GlassTriangles, zv::PreviewGlass(r, 0, 10, 10));
ZV_PREVIEW_BENCH(GlassHexagons, zv::PreviewGlass(r, 2, 10, 10));
ZV_PREVIEW_BENCH(MoltenMetal, zv::PreviewMoltenMetal(r, zv::fx::PyramidKernel11, 11, 472, 1, 70, true));
ZV_PREVIEW_BENCH(Illustration, zv::PreviewIllustration(r, 50, 31));
ZV_PREVIEW_BENCH(Painting, zv::PreviewRankFilter(r, 3, 24));

}  // namespace
