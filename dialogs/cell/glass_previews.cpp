// Glass and pyramid previews. The glass window is gathered through the
// mirrored sample of the effect core (about the cell's corner, not the
// region's edge); a window position that none of the four candidates reaches
// keeps what its slot held, and a slot never filled takes the region's pixel
// nearest to its position, as the effects do.
#include "dialogs/cell/glass_previews.h"

#include <algorithm>
#include <vector>

#include "effects/core/cell_machinery.h"

namespace zv {
namespace {

using fx::CellPolygon;
using fx::RowMembership;

}  // namespace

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
      firstRow = -(cl / 3), rowStep = (4 * cl) / 3 - 1, windowFrom = -cl, windowTo = cl - 1,
      filledRows = cl + (2 * cl) / 3, corners = 6;
      break;
  }
  if (rowStep < 1) return out;
  const int t = (windowTo - windowFrom + 1) * 2 * cw;
  fx::SampleWindow window(t);
  BYTE* blue = window.blue();
  BYTE* green = window.green();
  BYTE* red = window.red();
  const fx::PixelView src = region.View();
  for (int Y = firstRow; Y < region.height + cl; Y += rowStep)
    for (int X = 0; X < region.width + cw; X += cw) {
      int k = 0;
      for (int j = windowFrom; j <= windowTo; ++j)
        for (int i = -cw; i < cw; ++i) window.Take(src, k++, X, Y, i, j);
      fx::CountSortCellBytes(blue, t);
      fx::CountSortCellBytes(green, t);
      fx::CountSortCellBytes(red, t);
      switch (shape) {
        case 0: {
          const CPoint a[] = {{X, Y}, {X + cw, Y}, {X + cw / 2, Y + cl}};
          const CPoint b[] = {{X, Y}, {X + cw / 2, Y + cl}, {X - cw / 2, Y + cl}};
          std::copy(a, a + 3, f1), std::copy(b, b + 3, f2);
          break;
        }
        case 1: {
          const CPoint a[] = {{X + cw / 2, Y}, {X + cw, Y + cl / 2}, {X + cw / 2, Y + cl}, {X, Y + cl / 2}};
          const CPoint b[] = {{X, Y + cl / 2}, {X + cw / 2, Y + cl}, {X, Y + cl + cl / 2}, {X - cw / 2, Y + cl}};
          std::copy(a, a + 4, f1), std::copy(b, b + 4, f2);
          break;
        }
        default: {
          const CPoint a[] = {{X + cw / 2, Y},           {X + cw, Y + cl / 3}, {X + cw, Y + (2 * cl) / 3},
                              {X + cw / 2, Y + cl},      {X, Y + (2 * cl) / 3}, {X, Y + cl / 3}};
          for (int n = 0; n < 6; ++n) f1[n] = a[n], f2[n] = CPoint{a[n].x - cw / 2, a[n].y + (2 * cl) / 3};
          break;
        }
      }
      const CellPolygon first(f1, corners), second(f2, corners);
      for (int y = std::max(Y, 0); y <= std::min(Y + filledRows - 1, region.height - 1); ++y) {
        RowMembership in1(first, y), in2(second, y);
        const int rowStart = (y - Y) * 2 * cw;
        for (int x = std::max(X - cw, 0); x <= std::min(X + cw - 1, region.width - 1); ++x) {
          const int at = rowStart + (x - (X - cw));
          int from;
          if (in1.Contains(x))
            from = at;
          else if (in2.Contains(x))
            from = t - 1 - at;
          else
            continue;
          BYTE* d = out.At(x, y);
          d[0] = blue[from], d[1] = green[from], d[2] = red[from];
        }
      }
    }
  return out;
}

CellRegion PreviewPyramid(const CellRegion& region, int tileWidth, int tileLength, int centerX, int centerY) {
  CellRegion out = region;
  const int tw = tileWidth, tl = tileLength;
  if (tw < 2 || tl < 2 || region.width <= 0 || region.height <= 0) return out;
  const int n = tw * tl, half = tl / 2;
  // Facets F1..F4, each with blue, green and red.
  std::vector<BYTE> values(std::size_t(12) * n);
  auto channel = [&](int facet, int c) { return values.data() + std::size_t(facet * 3 + c) * n; };
  for (int yt = -tl; yt < region.height; yt += half) {
    const int m = (yt / -half) % 2;
    for (int xt = m * (tw / 2) - tw; xt < region.width; xt += tw) {
      const CPoint p1{xt + tw / 2, yt}, p2{xt + tw, yt + half}, p3{xt + tw / 2, yt + tl}, p4{xt, yt + half};
      const CPoint apex{xt + centerX, yt + tl - centerY};
      const CPoint v1[] = {p1, p2, apex}, v2[] = {p2, p3, apex}, v3[] = {p3, p4, apex}, v4[] = {p4, p1, apex};
      const CellPolygon facet[4] = {CellPolygon(v1, 3), CellPolygon(v2, 3), CellPolygon(v3, 3), CellPolygon(v4, 3)};
      const int ya = std::max(yt, 0), yb = std::min(yt + tl - 1, region.height - 1);
      const int xa = std::max(xt, 0), xb = std::min(xt + tw - 1, region.width - 1);
      int count[4] = {0, 0, 0, 0};
      for (int y = ya; y <= yb; ++y) {
        RowMembership in[4] = {{facet[0], y}, {facet[1], y}, {facet[2], y}, {facet[3], y}};
        for (int x = xa; x <= xb; ++x) {
          bool inside[4];
          for (int f = 0; f < 4; ++f) inside[f] = in[f].Contains(x);
          int f = -1;
          for (int test : {0, 3, 1, 2})
            if (inside[test]) {
              f = test;
              break;
            }
          if (f < 0) continue;
          const BYTE* s = region.At(x, y);
          for (int c = 0; c < 3; ++c) channel(f, c)[count[f]] = s[c];
          ++count[f];
        }
      }
      // Sorting all n entries with the unused ones at 255 leaves those at the
      // end: the gathered values sorted, then 255.
      for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 3; ++c) {
          std::fill(channel(f, c) + count[f], channel(f, c) + n, BYTE(255));
          fx::CountSortCellBytes(channel(f, c), count[f]);
        }
      int next[4] = {0, 0, 0, 0};
      auto lay = [&](int f, int x, int y) {
        BYTE* d = out.At(x, y);
        for (int c = 0; c < 3; ++c) d[c] = channel(f, c)[next[f]];
        ++next[f];
      };
      for (int y = ya; y <= yb; ++y) {
        RowMembership in1(facet[0], y), in4(facet[3], y);
        for (int x = xa; x <= xb; ++x) {
          const bool one = in1.Contains(x), four = in4.Contains(x);
          if (one)
            lay(0, x, y);
          else if (four)
            lay(3, x, y);
        }
      }
      for (int y = yb; y >= ya; --y) {
        RowMembership in2(facet[1], y), in3(facet[2], y);
        for (int x = xa; x <= xb; ++x) {
          const bool two = in2.Contains(x), three = in3.Contains(x);
          if (two)
            lay(1, x, y);
          else if (three)
            lay(2, x, y);
        }
      }
    }
  }
  return out;
}

}  // namespace zv
