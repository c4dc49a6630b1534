// Glass and pyramid tiles. A glass tile samples a 2a-wide window around its
// origin through the mirrored sample, sorts each channel, and paints facet 1
// with the sorted values in scan order and facet 2 with them reversed. A
// pyramid tile is a diamond cut into four triangles meeting at the apex; each
// triangle gets back its own pixels sorted, the lower two filled from the
// bottom row up, the upper two from the top row down. Tiles are handled one
// after another and later tiles win on shared pixels.
#include <algorithm>
#include <vector>

#include "effects/cell/glass_tiles.h"
#include "effects/core/border_rules.h"
#include "effects/core/cell_machinery.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

using zv::fx::CellPolygon;
using zv::fx::PixelView;

namespace {

struct GlassShape {
  int firstRow, rowStep;   // tile origin rows: firstRow, + rowStep, … while < height + b
  int sampleFrom, sampleTo;  // sample rows dy (inclusive)
  int paintRows;
  CPoint facet1[6];
  int corners;
  CPoint facet2Shift;  // hexagons: facet 2 is facet 1 moved; else unused
  bool shifted;
};

void RunGlass(CZvImage& m, int a, int b, const GlassShape& shape, const CPoint* facet2) {
  const PixelView dst = zv::fx::ResultView(m), src = zv::fx::SourceView(m);
  if (dst.Empty() || src.Empty()) return;
  const int n = (shape.sampleTo - shape.sampleFrom + 1) * 2 * a;
  zv::fx::SampleWindow window(n);
  CPoint f1[6], f2[6];
  for (int y0 = shape.firstRow; y0 < m.height + b; y0 += shape.rowStep) {
    zv::RowStep step(b);
    for (int x0 = 0; x0 < m.width + a; x0 += a) {
      for (int i = 0; i < shape.corners; ++i) {
        f1[i] = CPoint{x0 + shape.facet1[i].x, y0 + shape.facet1[i].y};
        f2[i] = shape.shifted ? CPoint{f1[i].x + shape.facet2Shift.x, f1[i].y + shape.facet2Shift.y}
                              : CPoint{x0 + facet2[i].x, y0 + facet2[i].y};
      }
      const CellPolygon first(f1, shape.corners), second(f2, shape.corners);
      zv::fx::PaintGlassTile(src, dst, window, first, second, x0, y0, a, shape.sampleFrom, shape.sampleTo,
                             shape.paintRows);
    }
  }
}

bool HasSource(const CZvImage& m) { return m.sourcePixels && m.width > 0 && m.height > 0; }

}  // namespace

void CZvImage::GlassTriangles(int a, int b) {
  if (a < 1 || b < 1 || !HasSource(*this)) return;
  GlassShape shape{0, b, 0, b - 1, b, {{0, 0}, {a, 0}, {a / 2, b}}, 3, {}, false};
  const CPoint facet2[] = {{0, 0}, {a / 2, b}, {-(a / 2), b}};
  RunGlass(*this, a, b, shape, facet2);
}

void CZvImage::GlassDiamonds(int a, int b) {
  if (a < 1 || b < 1 || !HasSource(*this)) return;
  GlassShape shape{-b, b, -2 * b, -1, b + b / 2, {{a / 2, 0}, {a, b / 2}, {a / 2, b}, {0, b / 2}}, 4, {}, false};
  const CPoint facet2[] = {{0, b / 2}, {a / 2, b}, {0, b + b / 2}, {-(a / 2), b}};
  RunGlass(*this, a, b, shape, facet2);
}

void CZvImage::GlassHexagons(int a, int b) {
  if (a < 1 || b < 2 || !HasSource(*this)) return;
  GlassShape shape{-(b / 3),
                   (4 * b) / 3 - 1,
                   -b,
                   b - 1,
                   b + (2 * b) / 3,
                   {{a / 2, 0}, {a, b / 3}, {a, (2 * b) / 3}, {a / 2, b}, {0, (2 * b) / 3}, {0, b / 3}},
                   6,
                   {-(a / 2), (2 * b) / 3},
                   true};
  RunGlass(*this, a, b, shape, nullptr);
}

void CZvImage::GlassPyramid(int a, int b, int apexX, int apexY) {
  if (a < 2 || b < 2 || !HasSource(*this)) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  std::vector<BYTE> values;
  const int half = b / 2;
  for (int y0 = -b; y0 < height; y0 += half) {
    zv::RowStep step(half);
    for (int x0 = (a / 2) * ((y0 / -half) % 2) - a; x0 < width; x0 += a) {
      const CPoint p{x0 + apexX, y0 + apexY};
      const CPoint bottom{x0 + a / 2, y0}, right{x0 + a, y0 + b / 2}, top{x0 + a / 2, y0 + b}, left{x0, y0 + b / 2};
      const CPoint v1[] = {bottom, right, p}, v2[] = {right, top, p}, v3[] = {top, left, p}, v4[] = {left, bottom, p};
      const CellPolygon facet[4] = {CellPolygon(v1, 3), CellPolygon(v2, 3), CellPolygon(v3, 3), CellPolygon(v4, 3)};
      zv::fx::SortPyramidTile(src, dst, facet, x0, y0, a, b, values);
    }
  }
}
