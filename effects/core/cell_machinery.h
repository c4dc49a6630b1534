// What the cell effects share: the regular lattice of rows 0.87 × side apart
// with its triangle, diamond and hexagon cells, polygon cells as small span
// tables, the cell average, the shaded cell value and the sample window of
// the mirrored sample.
//
// Integer quotients and remainders truncate toward zero (C++ `/` and `%`);
// the lattice and stagger formulas rely on that at negative positions, so no
// floor helper is used anywhere here.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/core/pixel_view.h"
#include "platform/win_types.h"

namespace zv::fx {

// ---- the regular lattice ---------------------------------------------------

// The lattice of side s (s >= 2) over a width × height picture, with k + the
// extra columns and c + the extra rows of points. t = trunc(0.87 × s) is the
// row distance, t0 = trunc(0.87 × s − s) the height of row 0's left and right
// points; k counts x = −s, 0, s, … below the width, c counts y = −s, −s + t,
// −s + 2t, … below the height.
class RegularLattice {
 public:
  RegularLattice(int side, int width, int height, int extraColumns, int extraRows);

  int side, t, t0, k, c;
  int columns, rows;

  CPoint A(int r, int i) const { return a_[Index(r, i)]; }
  CPoint L(int r, int i) const { return l_[Index(r, i)]; }
  CPoint R(int r, int i) const { return r_[Index(r, i)]; }

 private:
  std::size_t Index(int r, int i) const { return std::size_t(r) * columns + i; }
  std::vector<CPoint> a_, l_, r_;
};

// ---- polygon cells ----------------------------------------------------------

// One polygon cell (up to eight vertices) cut row by row with the program's
// polygon rule (platform/polygon_region.h: even-odd, horizontal edges
// ignored, each edge covering its rows half-open and crossing at the ceiling
// of its intercept), so cells, masks and previews agree on every pixel and
// two cells that share an edge own each pixel of it once. Nothing is
// allocated: the edges live in the object and a row's crossings in the
// caller's array.
class CellPolygon {
 public:
  static constexpr int kMaxVertices = 8;

  CellPolygon() = default;
  CellPolygon(const CPoint* vertices, int count);

  // The crossings of row y, ascending (an even number, at most
  // kMaxVertices); the pixels inside are [xs[0], xs[1]), [xs[2], xs[3]), ….
  int Crossings(int y, int* xs) const;
  bool Contains(int x, int y) const;

 private:
  struct Edge {
    int x0, y0, x1, y1;  // y0 < y1
  };
  Edge edges_[kMaxVertices];
  int count_ = 0;
};

// Membership along one row of one cell for columns visited left to right.
class RowMembership {
 public:
  RowMembership(const CellPolygon& cell, int y) : n_(cell.Crossings(y, xs_)) {}
  // x must not decrease between calls.
  bool Contains(int x) {
    while (next_ < n_ && xs_[next_] <= x) {
      inside_ = !inside_;
      ++next_;
    }
    return inside_;
  }

 private:
  int xs_[CellPolygon::kMaxVertices];
  int n_;
  int next_ = 0;
  bool inside_ = false;
};

// fn(y, x0, x1) for each run of pixels x0..x1 (inclusive) of the cell that
// lies in the rectangle [left, right] × [bottom, top] and inside the picture;
// rows upward, runs left to right.
template <class Fn>
void ForEachCellRun(const CellPolygon& cell, int left, int bottom, int right, int top, int width, int height,
                    Fn&& fn) {
  if (left < 0) left = 0;
  if (bottom < 0) bottom = 0;
  if (right > width - 1) right = width - 1;
  if (top > height - 1) top = height - 1;
  int xs[CellPolygon::kMaxVertices];
  for (int y = bottom; y <= top; ++y) {
    const int n = cell.Crossings(y, xs);
    for (int i = 0; i + 1 < n; i += 2) {
      const int x0 = xs[i] > left ? xs[i] : left;
      const int x1 = xs[i + 1] - 1 < right ? xs[i + 1] - 1 : right;
      if (x0 <= x1) fn(y, x0, x1);
    }
  }
}

// ---- lattice cells ----------------------------------------------------------

struct LatticeCell {
  CPoint v[6];
  int count;                     // vertices used
  int left, bottom, right, top;  // the box whose pixels are tested, bounds included
  int r, i;                      // lattice row and column of the cell
};

// The hexagons of the lattice (k + 2 or more columns, c + 2 rows): pass 1
// the even lattice rows r = 0, 2, … (⌈c ÷ 2⌉ of them) with i = 0, 3, 6, …,
// pass 2 the odd rows (⌊c ÷ 2⌋) with i = 1, 4, 7, …, each while i is below
// columnBound. Hexagon (r, i) has the vertices A[r][i], L[r][i], A[r+2][i],
// A[r+2][i+1], R[r][i+1], A[r][i+1] and the box rows A[r][i].y..A[r+2][i].y,
// columns L[r][i].x..R[r][i+1].x. The bound k + 1 paints every pixel once;
// the lattice must then have at least k + 2 columns.
// onRow(r) runs before each lattice row's cells, onCell(cell) for each cell.
template <class RowFn, class CellFn>
void ForEachHexagonCell(const RegularLattice& lat, int columnBound, RowFn&& onRow, CellFn&& onCell) {
  for (int pass = 0; pass < 2; ++pass) {
    const int rowCount = pass == 0 ? (lat.c + 1) / 2 : lat.c / 2;
    for (int n = 0; n < rowCount; ++n) {
      const int r = 2 * n + pass;
      onRow(r);
      for (int i = pass; i < columnBound; i += 3) {
        LatticeCell cell{{lat.A(r, i), lat.L(r, i), lat.A(r + 2, i), lat.A(r + 2, i + 1), lat.R(r, i + 1),
                          lat.A(r, i + 1)},
                         6,
                         lat.L(r, i).x,
                         lat.A(r, i).y,
                         lat.R(r, i + 1).x,
                         lat.A(r + 2, i).y,
                         r,
                         i};
        onCell(cell);
      }
    }
  }
}

// The triangles of the lattice (k + 2 columns, c + 1 rows): rows r = 0..c − 1,
// in each i = 0..k, first the downward triangle A[r][i], L[r][i], R[r][i],
// then the upward one A[r][i], A[r][i+1], R[r][i].
template <class RowFn, class CellFn>
void ForEachTriangleCell(const RegularLattice& lat, RowFn&& onRow, CellFn&& onCell) {
  for (int r = 0; r < lat.c; ++r) {
    onRow(r);
    for (int i = 0; i <= lat.k; ++i) {
      const CPoint a = lat.A(r, i), l = lat.L(r, i), rr = lat.R(r, i), a1 = lat.A(r, i + 1);
      onCell(LatticeCell{{a, l, rr}, 3, l.x, a.y, rr.x, l.y, r, i});
      onCell(LatticeCell{{a, a1, rr}, 3, a.x, a.y, a1.x, rr.y, r, i});
    }
  }
}

// The diamonds of the lattice (k + 2 columns, c + 1 rows): pass 1 the even
// rows (⌈c ÷ 2⌉) with i = 1..k and the vertices A[r][i], L[r][i], R[r+1][i−1],
// R[r][i]; pass 2 the odd rows (⌊c ÷ 2⌋) with i = 0..k and A[r][i], L[r][i],
// R[r+1][i], R[r][i].
template <class RowFn, class CellFn>
void ForEachDiamondCell(const RegularLattice& lat, RowFn&& onRow, CellFn&& onCell) {
  for (int pass = 0; pass < 2; ++pass) {
    const int rowCount = pass == 0 ? (lat.c + 1) / 2 : lat.c / 2;
    for (int n = 0; n < rowCount; ++n) {
      const int r = 2 * n + pass;
      onRow(r);
      for (int i = pass == 0 ? 1 : 0; i <= lat.k; ++i) {
        const CPoint a = lat.A(r, i), l = lat.L(r, i), rr = lat.R(r, i);
        const CPoint top = pass == 0 ? lat.R(r + 1, i - 1) : lat.R(r + 1, i);
        onCell(LatticeCell{{a, l, top, rr}, 4, l.x, a.y, rr.x, top.y, r, i});
      }
    }
  }
}

// ---- cell average and shaded value -------------------------------------------

// Channel sums (64-bit: a cell may cover a whole large picture) and the
// number of pixels summed.
struct CellSums {
  std::int64_t blue = 0, green = 0, red = 0, count = 0;

  void Add(const BYTE* p) {
    blue += p[0];
    green += p[1];
    red += p[2];
    ++count;
  }
  void AddRun(const BYTE* p, int pixels) {
    for (int i = 0; i < pixels; ++i, p += 3) {
      blue += p[0];
      green += p[1];
      red += p[2];
    }
    count += pixels;
  }
  // The averages as real numbers (all 0 for an empty cell).
  void Averages(double avg[3]) const {
    if (count == 0) {
      avg[0] = avg[1] = avg[2] = 0.0;
      return;
    }
    avg[0] = double(blue) / double(count);
    avg[1] = double(green) / double(count);
    avg[2] = double(red) / double(count);
  }
  // The integer quotients sum div count, blue, green, red (0 when empty);
  // the same bytes as the averages truncated.
  void Quotients(BYTE out[3]) const {
    if (count == 0) {
      out[0] = out[1] = out[2] = 0;
      return;
    }
    out[0] = BYTE(blue / count);
    out[1] = BYTE(green / count);
    out[2] = BYTE(red / count);
  }
};

// average + light − shade × f, truncated and clamped to a byte.
inline BYTE ShadedValue(double average, double light, double shade, double f) {
  return BYTE(ClampByte(average + light - shade * f));
}

// Paints the three shaded channels of one pixel.
inline void PaintShaded(BYTE* p, const double avg[3], double light, double shade, double f) {
  p[0] = ShadedValue(avg[0], light, shade, f);
  p[1] = ShadedValue(avg[1], light, shade, f);
  p[2] = ShadedValue(avg[2], light, shade, f);
}

// ---- the sample window of the mirrored sample --------------------------------

// Three byte arrays (blue, green, red) of slots that a window fills with the
// mirrored sample. A slot that none of the four candidates reaches keeps what
// it held (the routine may have sorted the arrays in place since); a slot that
// was never filled takes the picture's pixel nearest to its sample position
// instead, so nothing undefined is ever read.
class SampleWindow {
 public:
  explicit SampleWindow(int slots);

  void Take(const PixelView& src, int slot, int cx, int cy, int dx, int dy);

  int size() const { return int(filled_.size()); }
  BYTE* blue() { return b_.data(); }
  BYTE* green() { return g_.data(); }
  BYTE* red() { return r_.data(); }

 private:
  std::vector<BYTE> b_, g_, r_;
  std::vector<bool> filled_;
};

// ---- byte sorting ---------------------------------------------------------------

// values[first..last] ascending, by the cell effects' quicksort (middle
// pivot, the left part by recursion, the right part by the loop).
void QuickSortCellBytes(BYTE* values, int first, int last);
// values[0..count − 1] ascending by counting; the same bytes as any sort.
void CountSortCellBytes(BYTE* values, int count);

}  // namespace zv::fx
