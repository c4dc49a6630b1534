/*
 * Sorts pixel colours within one tile of the glass or pyramid effect and writes them back into the
 * tile's facets. PaintGlassTile fills a SampleWindow from the source, sorts each colour channel on
 * its own, then paints the facet `first` from the sorted values in scan order and the facet
 * `second` from them in reverse. SortPyramidTile collects each facet's own pixels into per-channel
 * blocks of `values`, sorts each block, and hands them back to the same facet. Both functions
 * paint only the part of the tile that lies inside `dst`.
 */
#include "effects/cell/glass_tiles.h"

#include <algorithm>

namespace zv::fx {

void PaintGlassTile(const PixelView& src, const PixelView& dst, SampleWindow& window, const CellPolygon& first,
                    const CellPolygon& second, int x0, int y0, int a, int sampleFrom, int sampleTo, int paintRows) {
  const int n = window.size();
  BYTE* blue = window.blue();
  BYTE* green = window.green();
  BYTE* red = window.red();
  int k = 0;
  for (int dy = sampleFrom; dy <= sampleTo; ++dy)
    for (int dx = -a; dx < a; ++dx) window.Take(src, k++, x0, y0, dx, dy);
  CountSortCellBytes(blue, n);
  CountSortCellBytes(green, n);
  CountSortCellBytes(red, n);
  // Painting is clipped to the picture, so rows or columns of the tile that fall outside it take
  // no values.
  const int ya = std::max(y0, 0), yb = std::min(y0 + paintRows - 1, dst.height - 1);
  const int xa = std::max(x0 - a, 0), xb = std::min(x0 + a - 1, dst.width - 1);
  for (int y = ya; y <= yb; ++y) {
    RowMembership in1(first, y), in2(second, y);
    for (int x = xa; x <= xb; ++x) {
      // This is the same row-major index, counted from the tile's row y0. For example, with a = 3,
      // y = y0 + 1 and x = x0 − 3, at = 6.
      const int at = (y - y0) * 2 * a + (x - x0 + a);
      int from;
      // A pixel that lies inside both facets takes the value for `first`.
      if (in1.Contains(x)) {
        from = at;
      } else if (in2.Contains(x)) {
        // The second facet reads the window mirrored. For example, with n = 36, at = 0 reads slot
        // 35.
        from = n - 1 - at;
      } else {
        // A pixel in neither facet keeps its current result bytes.
        continue;
      }
      BYTE* p = dst.At(x, y);
      p[0] = blue[from];
      p[1] = green[from];
      p[2] = red[from];
    }
  }
}

void SortPyramidTile(const PixelView& src, const PixelView& dst, const CellPolygon (&facet)[4], int x0, int y0,
                     int a, int b, std::vector<BYTE>& values) {
  const int cells = a * b;
  // Facets in the order 1, 2, 3, 4; each with blue, green, red. The entries
  // beyond a facet's count hold 255, so sorting leaves them at the end.
  values.assign(std::size_t(12) * cells, BYTE(255));
  // Each facet and channel has a block of `cells` bytes at (3f + c) · cells. For example, with
  // cells = 20, facet 1's green starts at offset 80.
  auto channel = [&](int f, int c) { return values.data() + std::size_t(f * 3 + c) * cells; };
  int count[4] = {0, 0, 0, 0};
  const int ya = std::max(y0, 0), yb = std::min(y0 + b - 1, dst.height - 1);
  const int xa = std::max(x0, 0), xb = std::min(x0 + a - 1, dst.width - 1);
  for (int y = ya; y <= yb; ++y) {
    RowMembership in[4] = {{facet[0], y}, {facet[1], y}, {facet[2], y}, {facet[3], y}};
    for (int x = xa; x <= xb; ++x) {
      bool inside[4];
      for (int f = 0; f < 4; ++f) inside[f] = in[f].Contains(x);
      int f = -1;
      // A pixel inside several facets is counted for only one of them, tested in the order 0, 3,
      // 1, 2.
      for (int test : {0, 3, 1, 2})
        if (inside[test]) {
          f = test;
          break;
        }
      if (f < 0) continue;
      const BYTE* s = src.At(x, y);
      for (int c = 0; c < 3; ++c) channel(f, c)[count[f]] = s[c];
      ++count[f];
    }
  }
  for (int f = 0; f < 4; ++f)
    for (int c = 0; c < 3; ++c) CountSortCellBytes(channel(f, c), count[f]);
  // next[f] is facet f's read position; each painted pixel takes the next sorted value.
  int next[4] = {0, 0, 0, 0};
  auto paint = [&](int f, int x, int y) {
    BYTE* d = dst.At(x, y);
    for (int c = 0; c < 3; ++c) d[c] = channel(f, c)[next[f]];
    ++next[f];
  };
  for (int y = ya; y <= yb; ++y) {
    RowMembership in1(facet[0], y), in4(facet[3], y);
    for (int x = xa; x <= xb; ++x) {
      const bool one = in1.Contains(x), four = in4.Contains(x);
      if (one)
        paint(0, x, y);
      else if (four)
        paint(3, x, y);
    }
  }
  // This pass runs upward, so facets 2 and 3 hand out their first sorted values to the tile's last
  // row.
  for (int y = yb; y >= ya; --y) {
    RowMembership in2(facet[1], y), in3(facet[2], y);
    for (int x = xa; x <= xb; ++x) {
      const bool two = in2.Contains(x), three = in3.Contains(x);
      if (two)
        paint(1, x, y);
      else if (three)
        paint(2, x, y);
    }
  }
}

}  // namespace zv::fx
