// Pixel regions for cells and mask tools: a polygon filled with the
// alternate (even-odd) rule, a rectangle or an ellipse, held as half-open
// spans per row.
//
// Polygon rule, used by every caller so that neighbouring cells agree:
// horizontal edges are ignored; an edge covers the rows from its lower y up
// to but not including its higher y; on each covered row it crosses at the
// ceiling of its exact intercept (integer arithmetic only); a pixel is inside
// when the number of crossings at or left of it is odd. Two polygons that
// share an edge therefore own each pixel along it exactly once.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

namespace zv {

// Where the edge from (x0, y0) to (x1, y1), y0 < y1, crosses row y
// (y0 <= y < y1): the ceiling of its exact intercept. Every polygon of the
// program is cut with this one rule; the cell effects call it directly to
// build their small spans without allocating.
inline long long PolygonEdgeCrossing(long long x0, long long y0, long long x1, long long y1, long long y) {
  const long long num = (y - y0) * (x1 - x0), den = y1 - y0;
  return x0 + (num >= 0 ? (num + den - 1) / den : -((-num) / den));
}

class PolygonRegion {
 public:
  // The empty region.
  PolygonRegion() = default;
  explicit PolygonRegion(const std::vector<CPoint>& points);
  PolygonRegion(const CPoint* points, std::size_t count);

  // Columns left..right − 1 of rows top..bottom − 1; swapped corners are
  // put in order first.
  static PolygonRegion FromRect(CRect rect);
  // The ellipse inscribed in the box (corners as in FromRect): the pixels
  // whose centres lie inside or on it.
  static PolygonRegion FromEllipse(CRect box);

  bool Contains(int x, int y) const;
  bool IsEmpty() const { return xs_.empty(); }
  // The smallest rectangle holding every pixel of the region; (0, 0, 0, 0)
  // when empty.
  CRect Bounds() const { return bounds_; }

  // fn(y, x0, x1) for every span of pixels x0..x1 − 1 of row y, rows upward,
  // spans left to right.
  template <class Fn>
  void ForEachSpan(Fn&& fn) const {
    const int rows = int(rowStart_.size()) - 1;
    for (int r = 0; r < rows; ++r)
      for (int i = rowStart_[r]; i < rowStart_[r + 1]; i += 2) fn(top_ + r, xs_[i], xs_[i + 1]);
  }

 private:
  // Adds row y's spans (pairs of [x0, x1)); rows must arrive in order.
  void BeginRows(int top, int rows);
  void AddSpan(int x0, int x1);
  void EndRow();
  void Finish();

  int top_ = 0;
  std::vector<int> rowStart_;  // rows + 1 offsets into xs_
  std::vector<int> xs_;        // x0, x1 pairs, non-empty, sorted, disjoint
  CRect bounds_;
};

}  // namespace zv
