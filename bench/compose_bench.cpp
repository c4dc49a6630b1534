// Speed of compose mode on a 4000 × 3000 picture: the source dialog's
// preview of a state fitted into its 300 × 300 pane, entering the mode,
// and one mask-tool drag with the repaint's recomposition.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "bench/bench_support.h"
#include "image/zv_image.h"
#include "platform/polygon_region.h"

namespace {

void BM_ComposeSourcePreview300(benchmark::State& state) {
  CZvImage* image = zvbench::NewPhotoPicture(4000, 3000);
  QImage pane(300, 300, QImage::Format_RGB32);
  const float scale = std::min(300.0f / 4000.0f, 300.0f / 3000.0f);
  for (auto _ : state) {
    QPainter dc(&pane);
    image->DrawResult(dc, scale);
  }
  delete image;
}
BENCHMARK(BM_ComposeSourcePreview300)->Unit(benchmark::kMillisecond);

// Mask 128, the picture into the overlay, the blend.
void BM_ComposeEnter(benchmark::State& state) {
  CZvImage* image = zvbench::NewPhotoPicture(4000, 3000);
  for (auto _ : state) {
    image->FillMask(128);
    image->CopyResultToOverlay();
    image->Compose();
  }
  delete image;
}
BENCHMARK(BM_ComposeEnter)->Unit(benchmark::kMillisecond);

// Tool 4 (circular gradient) and tool 9 (merged ellipse), then the
// recomposition of the next repaint.
void BM_ComposeMaskTool(benchmark::State& state) {
  CZvImage* image = zvbench::NewPhotoPicture(4000, 3000);
  image->CopyResultToOverlay();
  image->FillMask(128);
  const zv::PolygonRegion ellipse = zv::PolygonRegion::FromEllipse(CRect{500, 400, 3500, 2600});
  for (auto _ : state) {
    if (state.range(0) == 4)
      image->MaskCircularGradient(2000, 1500, 3000, 2500, 0, 255);
    else
      image->MergeMaskFromRegion(ellipse);
    image->RecomposeIfChanged();
  }
  delete image;
}
BENCHMARK(BM_ComposeMaskTool)->Arg(4)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
