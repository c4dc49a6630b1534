// Glass and pyramid previews. The glass window is gathered through the
// mirrored sample of the effect core (about the cell's corner, not the
// region's edge); a window position that none of the four candidates reaches
// keeps what its slot held, and a slot never filled takes the region's pixel
// nearest to its position, as the effects do.
#include "dialogs/cell/glass_previews.h"

#include <algorithm>
#include <vector>

#include "effects/cell/glass_tiles.h"
#include "effects/core/cell_machinery.h"

namespace zv {
namespace {

using fx::CellPolygon;

}  // namespace

// Works on a copy, so an unknown shape, a cell side below 1 or an empty region gives the region
// back unchanged.
CellRegion PreviewGlass(const CellRegion& region, int shape, int cellWidth, int cellLength) {
  CellRegion out = region;
  const int cw = cellWidth, cl = cellLength;
  if (shape < 0 || shape > 2 || cw < 1 || cl < 1 || region.width <= 0 || region.height <= 0) return out;
  int firstRow, rowStep, windowFrom, windowTo, filledRows, corners;
  CPoint f1[6], f2[6];
  switch (shape) {
    case 0:
      firstRow = 0, rowStep = cl, windowFrom = 0, windowTo = cl - 1, filledRows = cl, corners = 3;
      break;
    case 1:
      firstRow = -cl, rowStep = cl, windowFrom = -2 * cl, windowTo = -1, filledRows = cl + cl / 2, corners = 4;
      break;
    default:
      // For cl = 10, hexagons start at row -3, step 12 rows, take window rows -10 to 9 and fill 16
      // rows.
      firstRow = -(cl / 3), rowStep = (4 * cl) / 3 - 1, windowFrom = -cl, windowTo = cl - 1,
      filledRows = cl + (2 * cl) / 3, corners = 6;
      break;
  }
  // Hexagons with cl = 1 get a step of 1 - 1 = 0, which would never end the row loop.
  if (rowStep < 1) return out;
  // This is the window rows times twice the cell width: 10 × 2 × 10 = 200 for triangles with cw =
  // cl = 10.
  const int t = (windowTo - windowFrom + 1) * 2 * cw;
  fx::SampleWindow window(t);
  const fx::PixelView src = region.View(), dst = out.View();
  // Both loops run one cell past the bottom and right edges, so cells cut by those edges are
  // painted too.
  for (int Y = firstRow; Y < region.height + cl; Y += rowStep)
    for (int X = 0; X < region.width + cw; X += cw) {
      switch (shape) {
        case 0: {
          const CPoint a[] = {{X, Y}, {X + cw, Y}, {X + cw / 2, Y + cl}};
          // With its apex up at (X, Y), this triangle fills the gap left of the upright one and
          // shares that triangle's left edge.
          const CPoint b[] = {{X, Y}, {X + cw / 2, Y + cl}, {X - cw / 2, Y + cl}};
          std::copy(a, a + 3, f1), std::copy(b, b + 3, f2);
          break;
        }
        case 1: {
          const CPoint a[] = {{X + cw / 2, Y}, {X + cw, Y + cl / 2}, {X + cw / 2, Y + cl}, {X, Y + cl / 2}};
          // The second diamond is the first one moved half a cell left and half a cell down.
          const CPoint b[] = {{X, Y + cl / 2}, {X + cw / 2, Y + cl}, {X, Y + cl + cl / 2}, {X - cw / 2, Y + cl}};
          std::copy(a, a + 4, f1), std::copy(b, b + 4, f2);
          break;
        }
        default: {
          const CPoint a[] = {{X + cw / 2, Y},           {X + cw, Y + cl / 3}, {X + cw, Y + (2 * cl) / 3},
                              {X + cw / 2, Y + cl},      {X, Y + (2 * cl) / 3}, {X, Y + cl / 3}};
          // Each second corner is the first one moved cw/2 left and 2cl/3 down: for cw = 10 and cl
          // = 9, the corner (5, Y) becomes (0, Y + 6).
          for (int n = 0; n < 6; ++n) f1[n] = a[n], f2[n] = CPoint{a[n].x - cw / 2, a[n].y + (2 * cl) / 3};
          break;
        }
      }
      const CellPolygon first(f1, corners), second(f2, corners);
      fx::PaintGlassTile(src, dst, window, first, second, X, Y, cw, windowFrom, windowTo, filledRows);
    }
  return out;
}

CellRegion PreviewPyramid(const CellRegion& region, int tileWidth, int tileLength, int centerX, int centerY) {
  CellRegion out = region;
  const int tw = tileWidth, tl = tileLength;
  if (tw < 2 || tl < 2 || region.width <= 0 || region.height <= 0) return out;
  // Tile rows step by half a tile, so each row of diamonds fits into the notches of the row above.
  const int half = tl / 2;
  const fx::PixelView src = region.View(), dst = out.View();
  std::vector<BYTE> values;
  for (int yt = -tl; yt < region.height; yt += half) {
    // C++ division keeps the sign of the dividend: for tl = 40, rows -40, 0 and 40 give m = 0,
    // while rows -20 and 20 give 1 and -1; either way the row starts half a tile off.
    const int m = (yt / -half) % 2;
    for (int xt = m * (tw / 2) - tw; xt < region.width; xt += tw) {
      const CPoint p1{xt + tw / 2, yt}, p2{xt + tw, yt + half}, p3{xt + tw / 2, yt + tl}, p4{xt, yt + half};
      // centerY is measured upward from the tile's bottom row, yt + tl.
      const CPoint apex{xt + centerX, yt + tl - centerY};
      const CPoint v1[] = {p1, p2, apex}, v2[] = {p2, p3, apex}, v3[] = {p3, p4, apex}, v4[] = {p4, p1, apex};
      const CellPolygon facet[4] = {CellPolygon(v1, 3), CellPolygon(v2, 3), CellPolygon(v3, 3), CellPolygon(v4, 3)};
      fx::SortPyramidTile(src, dst, facet, xt, yt, tw, tl, values);
    }
  }
  return out;
}

}  // namespace zv
