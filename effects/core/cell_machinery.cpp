/*
 * Builds the regular lattice's point tables, cuts polygon cells into sorted row crossings, fills
 * sample-window slots through the mirrored sample, and sorts cell bytes. A lattice is built once
 * by its constructor and afterwards only read. Contains rests on Crossings, which recomputes a
 * row's crossings on each call.
 */
#include "effects/core/cell_machinery.h"

#include <algorithm>
#include <cstring>

#include "effects/core/border_rules.h"
#include "platform/polygon_region.h"

namespace zv::fx {

RegularLattice::RegularLattice(int s, int width, int height, int extraColumns, int extraRows)
    : side(s), t(int(0.87 * s)), t0(int(0.87 * s - s)), k(0), c(0) {
  for (int x = -s; x < width; x += s) ++k;
  for (int y = -s; y < height; y += t) ++c;
  columns = k + extraColumns;
  rows = c + extraRows;
  const std::size_t n = std::size_t(columns) * rows;
  a_.resize(n);
  l_.resize(n);
  r_.resize(n);
  const int h = s / 2;
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < columns; ++i) {
      const std::size_t at = Index(r, i);
      // Row 0's apexes sit at y = −s; its left and right points step by s from (−s − s/2, t0),
      // each left point being the previous right point.
      if (r == 0) {
        a_[at] = CPoint{-s + i * s, -s};
        if (i == 0) {
          l_[at] = CPoint{-s - h, t0};
          r_[at] = CPoint{h - s, t0};
        } else {
          l_[at] = r_[at - 1];
          r_[at] = CPoint{r_[at - 1].x + s, r_[at - 1].y};
        }
      } else {
        // Even rows take their apexes from the left points above, odd rows from the right points,
        // so alternate rows shift by half a side.
        a_[at] = r % 2 == 0 ? l_[Index(r - 1, i)] : r_[Index(r - 1, i)];
        if (i == 0) {
          l_[at] = CPoint{a_[at].x - h, a_[at].y + t};
          r_[at] = CPoint{a_[at].x + h, a_[at].y + t};
        } else {
          l_[at] = r_[at - 1];
          r_[at] = CPoint{l_[at].x + s, l_[at].y};
        }
      }
    }
}

CellPolygon::CellPolygon(const CPoint* v, int count) {
  for (int i = 0; i < count && i < kMaxVertices; ++i) {
    const CPoint a = v[i], b = v[(i + 1) % count];
    if (a.y == b.y) continue;  // horizontal edges cross no row
    // Stored with y0 < y1 so Crossings can test the half-open span [y0, y1).
    edges_[count_++] = a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y};
  }
}

int CellPolygon::Crossings(int y, int* xs) const {
  int n = 0;
  for (int e = 0; e < count_; ++e) {
    const Edge& edge = edges_[e];
    if (y < edge.y0 || y >= edge.y1) continue;
    const long long x = PolygonEdgeCrossing(edge.x0, edge.y0, edge.x1, edge.y1, y);
    // Insertion into the sorted crossings.
    int j = n++;
    for (; j > 0 && xs[j - 1] > x; --j) xs[j] = xs[j - 1];
    xs[j] = int(x);
  }
  // An odd count drops the last crossing so the rest pair up into runs.
  return n & ~1;
}

bool CellPolygon::Contains(int x, int y) const {
  int xs[kMaxVertices];
  const int n = Crossings(y, xs);
  int at = 0;
  while (at < n && xs[at] <= x) ++at;
  return at % 2 == 1;
}

SampleWindow::SampleWindow(int slots) : b_(slots), g_(slots), r_(slots), filled_(slots, false) {}

void SampleWindow::Take(const PixelView& src, int slot, int cx, int cy, int dx, int dy) {
  int x, y;
  // A filled slot keeps its bytes; only an unfilled one takes the clamped position.
  if (!MirroredSample(cx, cy, dx, dy, src.width, src.height, x, y)) {
    if (filled_[slot]) return;
    x = std::clamp(cx + dx, 0, src.width - 1);
    y = std::clamp(cy + dy, 0, src.height - 1);
  }
  const BYTE* p = src.At(x, y);
  b_[slot] = p[0];
  g_[slot] = p[1];
  r_[slot] = p[2];
  filled_[slot] = true;
}

void QuickSortCellBytes(BYTE* values, int first, int last) {
  while (first < last) {
    const BYTE pivot = values[(first + last) / 2];
    int i = first - 1, j = last + 1;
    while (true) {
      do ++i;
      while (values[i] < pivot);
      do --j;
      while (values[j] > pivot);
      if (i >= j) break;
      std::swap(values[i], values[j]);
    }
    // After partitioning, values[first..i − 1] hold no byte above the pivot and values[j +
    // 1..last] none below.
    QuickSortCellBytes(values, first, i - 1);
    first = j + 1;
  }
}

void CountSortCellBytes(BYTE* values, int count) {
  int histogram[256] = {};
  for (int i = 0; i < count; ++i) ++histogram[values[i]];
  BYTE* out = values;
  for (int v = 0; v < 256; ++v) {
    std::memset(out, v, std::size_t(histogram[v]));
    out += histogram[v];
  }
}

}  // namespace zv::fx
