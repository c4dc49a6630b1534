// Speed of the cell effects on a 4000 × 3000 photo-like picture, each at its
// dialog's default values, plus the heavy settings: the rank filter at the
// largest radius and the random polygons at the finest grid.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "image/zv_image.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
// 細かさ runs from min(w, h) div 25 to min(w, h) div 2 and starts in the middle.
constexpr int kFinest = 3000 / 2;
constexpr int kDefaultFineness = (3000 / 25 + 3000 / 2) / 2;

void TimeCell(benchmark::State& state, const std::function<void(CZvImage&)>& run) {
  std::unique_ptr<CZvImage> image(zvbench::NewPhotoPicture(kWidth, kHeight));
  for (auto _ : state) run(*image);
}

#define ZV_CELL_BENCH(name, call) \
  BENCHMARK_CAPTURE(TimeCell, name, [](CZvImage& m) { call; })->Unit(benchmark::kMillisecond)

ZV_CELL_BENCH(BeadsSingle, m.MosaicBeadsSingle(10, 100, 10.0, 0));
ZV_CELL_BENCH(BeadsDouble, m.MosaicBeadsDouble(10, 100, 10.0, 0));
ZV_CELL_BENCH(Circle, m.MosaicCircle(10, 0));
ZV_CELL_BENCH(CrystalUp, m.MosaicCrystalUp(10, 100, 10.0));
ZV_CELL_BENCH(CrystalDown, m.MosaicCrystalDown(10, 100, 10.0));
ZV_CELL_BENCH(RankFilterR3, m.RankFilter(3, 24));
ZV_CELL_BENCH(RankFilterR7, m.RankFilter(7, 112));
ZV_CELL_BENCH(GlassTriangles, m.GlassTriangles(10, 10));
ZV_CELL_BENCH(GlassDiamonds, m.GlassDiamonds(10, 10));
ZV_CELL_BENCH(GlassHexagons, m.GlassHexagons(10, 10));
ZV_CELL_BENCH(GlassPyramid, m.GlassPyramid(40, 40, 20, 20));
ZV_CELL_BENCH(RandomTriangles, m.MosaicRandomTriangles(kDefaultFineness, kDefaultFineness * kHeight / kWidth));
ZV_CELL_BENCH(RandomQuads, m.MosaicRandomQuads(kDefaultFineness, kDefaultFineness * kHeight / kWidth));
ZV_CELL_BENCH(RandomTrianglesFinest, m.MosaicRandomTriangles(kFinest, kFinest * kHeight / kWidth));
ZV_CELL_BENCH(RandomQuadsFinest, m.MosaicRandomQuads(kFinest, kFinest * kHeight / kWidth));
ZV_CELL_BENCH(Triangles, m.MosaicTriangles(20));
ZV_CELL_BENCH(Diamonds, m.MosaicDiamonds(20));
ZV_CELL_BENCH(Hexagons, m.MosaicHexagons(20));
ZV_CELL_BENCH(WeaveSquare, m.MosaicWeaveSquare(10, 100, 10.0, 5));
ZV_CELL_BENCH(WeaveDiagonal, m.MosaicWeaveDiagonal(10, 100, 10.0, 5));
ZV_CELL_BENCH(ChocolateHorizontal, m.MosaicChocolateFeedHorizontal(50, 40, 10, 50, 50, 1));
ZV_CELL_BENCH(ChocolateVertical, m.MosaicChocolateFeedVertical(50, 40, 10, 50, 50, 1));
ZV_CELL_BENCH(CylinderHorizontal, m.MosaicCylinderFeedHorizontal(100, 50, 100, 5.0, false, 1));
ZV_CELL_BENCH(CylinderVertical, m.MosaicCylinderFeedVertical(100, 50, 100, 5.0, false, 1));
ZV_CELL_BENCH(HexagonHue, m.HueGradientHexagonRotation(20, 5, 0));

}  // namespace
