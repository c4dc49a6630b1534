// Speed of the tile chooser on a large tile list: a build of 53 × 53 cells
// calls it 2809 times, once per cell.
#include <benchmark/benchmark.h>

#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "platform/crt_rand.h"

namespace {

void BM_ChooseTileRGB(benchmark::State& state) {
  const int tiles = 1000, d = 3, dd = d * d, columns = 53, rows = 53;
  zvbench::EnsureApplication();  // the document keeps a dialog
  CPixmondeDoc doc;
  doc.m_shapeGrid = d;
  doc.m_columns = columns;
  doc.m_rows = rows;
  crt::srand(12345);
  for (int i = 0; i < tiles * dd; ++i) {
    doc.m_tileMeanR.push_back(crt::rand() % 256);
    doc.m_tileMeanG.push_back(crt::rand() % 256);
    doc.m_tileMeanB.push_back(crt::rand() % 256);
  }
  doc.m_tileEnabled.assign(tiles, 1);
  doc.m_tileUseCounts.assign(tiles, 0);
  for (int i = 0; i < columns * rows * dd; ++i) {
    doc.m_cellMeanR.push_back(crt::rand() % 256);
    doc.m_cellMeanG.push_back(crt::rand() % 256);
    doc.m_cellMeanB.push_back(crt::rand() % 256);
  }
  const int cells = columns * rows;
  crt::srand(0);
  int step = 0;
  for (auto _ : state) {
    const int t = doc.ChooseTileRGB(step % columns, (step / columns) % rows, step % cells, cells);
    ++doc.m_tileUseCounts[t];
    benchmark::DoNotOptimize(t);
    if (++step % cells == 0) doc.m_candidates.clear();
  }
}
BENCHMARK(BM_ChooseTileRGB)->Unit(benchmark::kMicrosecond);

}  // namespace
