// Speed of drawing: a photo shown reduced, and one mosaic cell repainted at
// 1:1 in a large picture.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/bench_support.h"
#include "image/zv_image.h"

namespace {

// At scale 0.25 the 4000 × 3000 picture draws to exactly 1000 × 750, the canvas size.
void BM_DrawResultReduced(benchmark::State& state) {
  CZvImage* image = zvbench::NewNoisePicture(4000, 3000);
  QImage canvas(1000, 750, QImage::Format_RGB32);
  for (auto _ : state) {
    // The painter is made inside the loop, so starting and ending the painting are timed too.
    QPainter dc(&canvas);
    image->DrawResult(dc, 0.25f);
  }
  delete image;
}
BENCHMARK(BM_DrawResultReduced)->Unit(benchmark::kMillisecond);

void BM_DrawResultOneCell(benchmark::State& state) {
  const int side = int(state.range(0));
  CZvImage* image = zvbench::NewNoisePicture(side, side);
  QImage canvas(side, side, QImage::Format_RGB32);
  // A 64 × 64 cell. For side 4000 it spans 2000 to 2064 across and 1333 to 1397 down.
  const CRect cell{side / 2, side / 3, side / 2 + 64, side / 3 + 64};
  for (auto _ : state) {
    QPainter dc(&canvas);
    image->DrawResult(dc, 1.0f, &cell);
  }
  delete image;
}
// Reported in microseconds, since only one small cell is drawn per run.
BENCHMARK(BM_DrawResultOneCell)->Arg(4000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
