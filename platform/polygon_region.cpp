// Scanline rasteriser for polygon, rectangle and ellipse regions.
#include "platform/polygon_region.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace zv {

namespace {

using i64 = std::int64_t;

// Quotients rounded toward minus and plus infinity; den > 0.
i64 FloorDiv(i64 num, i64 den) { return num >= 0 ? num / den : -((-num + den - 1) / den); }
i64 CeilDiv(i64 num, i64 den) { return num >= 0 ? (num + den - 1) / den : -((-num) / den); }

int ClampInt(i64 v) { return int(std::clamp<i64>(v, INT_MIN, INT_MAX)); }

// An edge with its ends ordered by y (y0 < y1); it covers rows y0..y1 − 1.
struct Edge {
  i64 x0, y0, x1, y1;
};

}  // namespace

void PolygonRegion::BeginRows(int top, int rows) {
  top_ = top;
  rowStart_.clear();
  xs_.clear();
  rowStart_.reserve(std::size_t(rows) + 1);
  rowStart_.push_back(0);
}

void PolygonRegion::AddSpan(int x0, int x1) {
  if (x1 <= x0) return;
  const int rowBegin = rowStart_.back();
  if (int(xs_.size()) > rowBegin && xs_.back() == x0) {
    xs_.back() = x1;  // touches the previous span of the row
    return;
  }
  xs_.push_back(x0);
  xs_.push_back(x1);
}

void PolygonRegion::EndRow() { rowStart_.push_back(int(xs_.size())); }

void PolygonRegion::Finish() {
  // Drop empty rows at both ends so that Bounds() is tight.
  const int rows = int(rowStart_.size()) - 1;
  int first = 0;
  while (first < rows && rowStart_[first + 1] == rowStart_[first]) ++first;
  int last = rows;
  while (last > first && rowStart_[last] == rowStart_[last - 1]) --last;
  if (first >= last) {
    *this = PolygonRegion();
    return;
  }
  rowStart_.erase(rowStart_.begin() + last + 1, rowStart_.end());
  rowStart_.erase(rowStart_.begin(), rowStart_.begin() + first);
  top_ += first;
  int left = INT_MAX, right = INT_MIN;
  for (std::size_t r = 0; r + 1 < rowStart_.size(); ++r) {
    if (rowStart_[r] == rowStart_[r + 1]) continue;
    left = std::min(left, xs_[rowStart_[r]]);
    right = std::max(right, xs_[rowStart_[r + 1] - 1]);
  }
  bounds_ = CRect{left, top_, right, top_ + int(rowStart_.size()) - 1};
}

PolygonRegion::PolygonRegion(const std::vector<CPoint>& points) : PolygonRegion(points.data(), points.size()) {}

PolygonRegion::PolygonRegion(const CPoint* points, std::size_t count) {
  std::vector<Edge> edges;
  edges.reserve(count);
  i64 top = 0, bottom = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CPoint a = points[i];
    const CPoint b = points[(i + 1) % count];
    if (a.y == b.y) continue;  // horizontal edges cross no row
    Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y};
    if (edges.empty()) {
      top = e.y0;
      bottom = e.y1;
    } else {
      top = std::min(top, e.y0);
      bottom = std::max(bottom, e.y1);
    }
    edges.push_back(e);
  }
  if (edges.empty()) return;

  // Active edge walk: edges sorted by their first row join when the row
  // reaches it and leave once the row reaches their end.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  BeginRows(int(top), int(bottom - top));
  std::vector<const Edge*> active;
  std::vector<i64> crossings;
  std::size_t next = 0;
  for (i64 y = top; y < bottom; ++y) {
    while (next < edges.size() && edges[next].y0 == y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
    crossings.clear();
    for (const Edge* e : active)
      crossings.push_back(PolygonEdgeCrossing(e->x0, e->y0, e->x1, e->y1, y));
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) AddSpan(ClampInt(crossings[i]), ClampInt(crossings[i + 1]));
    EndRow();
  }
  Finish();
}

PolygonRegion PolygonRegion::FromRect(CRect rect) {
  PolygonRegion region;
  const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  if (left == right || top == bottom) return region;
  region.BeginRows(top, bottom - top);
  for (int y = top; y < bottom; ++y) {
    region.AddSpan(left, right);
    region.EndRow();
  }
  region.Finish();
  return region;
}

PolygonRegion PolygonRegion::FromEllipse(CRect box) {
  PolygonRegion region;
  const i64 l = std::min(box.left, box.right), r = std::max(box.left, box.right);
  const i64 t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
  const i64 w = r - l, h = b - t;
  if (w == 0 || h == 0) return region;
  // With doubled offsets from the centre, dx = 2x + 1 − (l + r) and
  // dy = 2y + 1 − (t + b), a pixel centre is inside when
  // dx² h² + dy² w² <= w² h². 128-bit products keep this exact.
  using i128 = __int128;
  const i128 whSq = i128(w) * w * h * h;
  region.BeginRows(int(t), int(h));
  for (i64 y = t; y < b; ++y) {
    const i64 dy = 2 * y + 1 - (t + b);
    const i128 rest = whSq - i128(dy) * dy * w * w;
    if (rest >= 0) {
      // m = the largest dx with dx² h² <= rest.
      i64 m = i64(std::sqrt(double(rest) / double(h * h)));
      while (m > 0 && i128(m) * m * h * h > rest) --m;
      while (i128(m + 1) * (m + 1) * h * h <= rest) ++m;
      const i64 x0 = CeilDiv(l + r - 1 - m, 2);
      const i64 x1 = FloorDiv(l + r - 1 + m, 2) + 1;
      region.AddSpan(ClampInt(x0), ClampInt(x1));
    }
    region.EndRow();
  }
  region.Finish();
  return region;
}

bool PolygonRegion::Contains(int x, int y) const {
  if (xs_.empty() || y < top_ || y >= top_ + int(rowStart_.size()) - 1) return false;
  const int r = y - top_;
  const auto begin = xs_.begin() + rowStart_[r];
  const auto end = xs_.begin() + rowStart_[r + 1];
  // Inside when an odd number of span edges lie at or left of x.
  return (std::upper_bound(begin, end, x) - begin) % 2 == 1;
}

}  // namespace zv
