// Preview refresh of the cell and texture dialogs at their start values:
// each whole refresh of a dialog (thumbnail and a 300 × 300 preview pane) on
// a 4000 × 3000 photo-like picture, and each preview alone on a 300 × 300
// region (the random polygons at the start fineness of that picture seen
// through a 300-pixel pane). Goal: 30 ms each.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "bench/preview_bench_support.h"
#include "dialogs/cell/cell_mosaic_dlgs.h"
#include "dialogs/cell/glass_texture_dlgs.h"
#include "dialogs/cell/pattern_dlgs.h"
#include "dialogs/cell/cell_mosaic_previews.h"
#include "dialogs/cell/glass_previews.h"
#include "dialogs/cell/pattern_previews.h"
#include "dialogs/cell/texture_previews.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/ui_seam.h"

namespace {

// Side of the square pane in pixels: the preview region is kPane × kPane, and Refresh passes the
// same value to TimeDialogRefresh, so both kinds of benchmark work on one pane size.
constexpr int kPane = 300;

// Builds the region once from a kPane × kPane photo. Rows go in upside down: region row y takes
// picture row kPane - 1 - y. Each copy is 3 × 300 = 900 bytes, three bytes per pixel.
zv::CellRegion PhotoRegion() {
  // The unique_ptr frees the photo when the function returns; by then every row has been copied
  // into the region.
  std::unique_ptr<CZvImage> picture(zvbench::NewPhotoPicture(kPane, kPane));
  zv::CellRegion region(kPane, kPane);
  // Rows are copied one at a time and the source row is found with Stride() rather than the width,
  // so the picture's row length may be longer than 900 bytes. For example, y = 0 reads row 299.
  for (int y = 0; y < kPane; ++y)
    std::memcpy(region.At(0, y), picture->resultPixels + std::size_t(kPane - 1 - y) * picture->Stride(), 3 * kPane);
  return region;
}

// The region is built before the loop, so only the preview call is timed. Building the returned
// region is part of each iteration, and DoNotOptimize keeps the call from being dropped.
void TimePreview(benchmark::State& state, const std::function<zv::CellRegion(const zv::CellRegion&)>& preview) {
  const zv::CellRegion region = PhotoRegion();
  for (auto _ : state) benchmark::DoNotOptimize(preview(region));
}

// Wraps the call expression in a captureless lambda whose parameter is named r. BENCHMARK_CAPTURE
// reports it as TimePreview/name.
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
// The rows argument is kAcross × 3000 / 4000. kAcross itself is 300 × 810 / 4000 = 60.75, which
// integer division truncates to 60.
ZV_PREVIEW_BENCH(RandomTriangles, zv::PreviewRandomPolygons(r, kAcross, kAcross * 3000 / 4000, false));
ZV_PREVIEW_BENCH(Pyramid, zv::PreviewPyramid(r, 40, 40, 20, 20));
// PreviewGlass takes its shape as the first argument. Shapes 0 and 2 are the two timed here, under
// the names GlassTriangles and GlassHexagons.
ZV_PREVIEW_BENCH(GlassTriangles, zv::PreviewGlass(r, 0, 10, 10));
ZV_PREVIEW_BENCH(GlassHexagons, zv::PreviewGlass(r, 2, 10, 10));
// The kernel and its side length of 11 are passed together.
ZV_PREVIEW_BENCH(MoltenMetal, zv::PreviewMoltenMetal(r, zv::fx::PyramidKernel11, 11, 472, 1, 70, true));
ZV_PREVIEW_BENCH(Illustration, zv::PreviewIllustration(r, 50, 31));
ZV_PREVIEW_BENCH(Painting, zv::PreviewRankFilter(r, 3, 24));

// Forwards the dialog type, the setup and kPane to zvbench::TimeDialogRefresh.
template <class Dlg>
void Refresh(benchmark::State& state, const std::function<void(Dlg&)>& setup) {
  zvbench::TimeDialogRefresh<Dlg>(state, setup, kPane);
}

// An empty {} is a default-constructed std::function, meaning no setup: the dialog is timed as it
// is constructed.
void BM_CellRefreshBeads(benchmark::State& state) { Refresh<CBeadsDlg>(state, {}); }
void BM_CellRefreshCrystal(benchmark::State& state) { Refresh<CCrystalDlg>(state, {}); }
void BM_CellRefreshTwill(benchmark::State& state) { Refresh<CTwillDlg>(state, {}); }
void BM_CellRefreshCylinder(benchmark::State& state) { Refresh<CCylinderDlg>(state, {}); }
void BM_CellRefreshChocolate(benchmark::State& state) { Refresh<CChocolateDlg>(state, {}); }
void BM_CellRefreshCircles(benchmark::State& state) { Refresh<CCircleMosaicDlg>(state, {}); }
// The setup lambda writes fields of the dialog before the refresh is timed. Here it sets m_mode to
// 1.
void BM_CellRefreshPatternSphere(benchmark::State& state) { Refresh<CPatternDlg>(state, [](CPatternDlg& d) { d.m_mode = 1; }); }
void BM_CellRefreshHexagons(benchmark::State& state) { Refresh<CPolygonMosaicDlg>(state, [](CPolygonMosaicDlg& d) { d.m_mode = 2; }); }
// The comma operators chain four assignments in one statement. The limits 120 and 1500 are 3000 /
// 25 and 3000 / 2, and their midpoint, 810, is the start value that kAcross also uses.
void BM_CellRefreshRandomTriangles(benchmark::State& state) { Refresh<CRandomPolygonDlg>(state, [](CRandomPolygonDlg& d) {
    d.m_imageWidth = 4000, d.m_imageHeight = 3000, d.m_finenessMin = 120, d.m_finenessMax = 1500;
  }); }
void BM_CellRefreshPyramid(benchmark::State& state) { Refresh<CPyramidDlg>(state, {}); }
// No setup is given, while the preview benchmarks time two glass shapes separately.
void BM_CellRefreshGlass(benchmark::State& state) { Refresh<CGlassDlg>(state, {}); }
void BM_CellRefreshMoltenMetal(benchmark::State& state) { Refresh<CLiquidDlg>(state, [](CLiquidDlg& d) { d.m_mode = 0; }); }
void BM_CellRefreshPainting(benchmark::State& state) { Refresh<CPaintingDlg>(state, {}); }

// Times are reported in milliseconds, the unit of the 30 ms goal.
BENCHMARK(BM_CellRefreshBeads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshCrystal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshTwill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshCylinder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshChocolate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshCircles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshPatternSphere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshHexagons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshRandomTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshPyramid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshGlass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshMoltenMetal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellRefreshPainting)->Unit(benchmark::kMillisecond);

}  // namespace
