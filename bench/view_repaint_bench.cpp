// Repainting the mosaic view while a build places cells: invalidating one
// 50 × 50 cell of a 5000 × 5000 mosaic must cost about a cell, not a pane.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/pixmonde_doc.h"
#include "app/rqv_view.h"
#include "bench/bench_support.h"
#include "image/zv_image.h"

namespace {

using zvbench::EnsureApplication;

// The doc member is declared first, so it is built before the view and destroyed after it.
struct MosaicPane {
  explicit MosaicPane(bool fit) {
    doc.m_pBackground = new CZvImage;
    CZvImage& mosaic = *doc.m_pBackground;
    mosaic.width = mosaic.height = 5000;
    mosaic.bytesPerPixel = 3;
    mosaic.resultPixels = mosaic.AllocBuffer();
    view.resize(1000, 800);
    view.show();
    view.OnInitialUpdate();
    if (fit) view.FitToWindow();
    // Lets the shown view lay out and paint once before any timing starts.
    QCoreApplication::processEvents();
  }
  CPixmondeDoc doc;
  CRQVView view;
};

void Repaint(benchmark::State& state, bool fit, bool wholePane) {
  EnsureApplication();
  MosaicPane pane(fit);
  // A 50 × 50 cell spanning x 500–550 and y 100–150.
  const CRect cell{500, 100, 550, 150};  // inside the pane at both scales
  for (auto _ : state) {
    if (wholePane)
      pane.view.InvalidateAll();
    else
      pane.view.InvalidatePictureRect(cell);
    // Processing events inside the loop makes the paint that the invalidation asks for part of
    // each timed iteration.
    QCoreApplication::processEvents();
  }
}

void BM_MosaicViewCellRepaintFitted(benchmark::State& state) { Repaint(state, true, false); }
void BM_MosaicViewCellRepaintActualSize(benchmark::State& state) { Repaint(state, false, false); }
// The whole-pane case gives the cost that a cell repaint is compared with.
void BM_MosaicViewWholePaneRepaintFitted(benchmark::State& state) { Repaint(state, true, true); }

}  // namespace

BENCHMARK(BM_MosaicViewCellRepaintFitted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MosaicViewCellRepaintActualSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MosaicViewWholePaneRepaintFitted)->Unit(benchmark::kMicrosecond);
