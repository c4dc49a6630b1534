// The shaded cells of the mosaic previews. Every cell is a mean area and a
// paint area around a position; the mean comes from the unprocessed copy as
// real numbers (0 when the mean area misses the region), and each painted
// pixel of the paint area gets mean + light − shade × h, truncated and
// clamped, h being the cell's height at that pixel. Later cells paint over
// earlier ones.
#include "dialogs/cell/cell_mosaic_previews.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "effects/core/cell_machinery.h"
#include "image/zv_image.h"

namespace zv {
namespace {

using fx::CellSums;

// The means over the rectangle x0..x1 × y0..y1 (inclusive) cut to the region,
// taking the positions for which in(dx, dy) holds, dx and dy from (cx, cy).
template <class In>
void Means(const CellRegion& s, int cx, int cy, int x0, int y0, int x1, int y1, In&& in, double mean[3]) {
  CellSums sums;
  const int xa = std::max(x0, 0), xb = std::min(x1, s.width - 1);
  const int ya = std::max(y0, 0), yb = std::min(y1, s.height - 1);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x)
      if (in(x - cx, y - cy)) sums.Add(s.At(x, y));
  sums.Averages(mean);
}

// Paints the positions of the rectangle cut to the region for which
// height(dx, dy, &h) says they belong to the cell, rows from the top.
template <class Height>
void PaintCell(CellRegion& o, int cx, int cy, int x0, int y0, int x1, int y1, const double mean[3], double light,
               double shade, Height&& height) {
  const int xa = std::max(x0, 0), xb = std::min(x1, o.width - 1);
  const int ya = std::max(y0, 0), yb = std::min(y1, o.height - 1);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      double h = 0.0;
      if (height(x - cx, y - cy, &h)) fx::PaintShaded(o.At(x, y), mean, light, shade, h);
    }
}

long long Sq(long long v) { return v * v; }

void Bead(const CellRegion& s, CellRegion& o, int cx, int cy, int r, int q, double light, double shade) {
  double mean[3];
  const long long rr = Sq(r), qq = Sq(q);
  Means(s, cx, cy, cx - r, cy - r, cx + r, cy + r, [&](int dx, int dy) { return Sq(dx) + Sq(dy) < rr; }, mean);
  PaintCell(o, cx, cy, cx - r, cy - r, cx + r, cy + r, mean, light, shade, [&](int dx, int dy, double* h) {
    if (Sq(dx) + Sq(dy) >= qq) return false;
    *h = std::sqrt(double(Sq(dx) + Sq(dy)));
    return true;
  });
}

// A diamond cell: the mean of its whole square, painted over the diamond by
// the city-block distance.
void Diamond(const CellRegion& s, CellRegion& o, int cx, int cy, int r, double light, double shade) {
  double mean[3];
  Means(s, cx, cy, cx - r, cy - r, cx + r, cy + r, [](int, int) { return true; }, mean);
  PaintCell(o, cx, cy, cx - r, cy - r, cx + r, cy + r, mean, light, shade, [&](int dx, int dy, double* h) {
    const int d = std::abs(dx) + std::abs(dy);
    *h = d;
    return d <= r;
  });
}

// The crystals' rows of pass 2 begin at 0 or −r by the quotient cy ÷ 2r.
void CrystalRow(const CellRegion& s, CellRegion& o, int cy, int r, double light, double shade) {
  const int cx0 = (cy / (2 * r)) % 2 == 0 ? 0 : -r;
  for (int cx = cx0; cx < s.width + 2 * r; cx += 2 * r) Diamond(s, o, cx, cy, r, light, shade);
}

void CrystalFirstPass(const CellRegion& s, CellRegion& o, int r, double light, double shade) {
  for (int cy = -r; cy < s.height + 2 * r; cy += 2 * r) {
    const int cx0 = (cy / (2 * r)) % 2 == 0 ? -r : -2 * r;
    for (int cx = cx0; cx < s.width + 2 * r; cx += 2 * r) Diamond(s, o, cx, cy, r, light, shade);
  }
}

// The weave types' heights by the radio index; i and j are the square grid's
// row and column numbers from 1.
double TwillHeight(int mode, int type, int dx, int dy, int i, int j) {
  const double sx = double(dx) * dx, sy = double(dy) * dy;
  switch (type) {
    case 0: return -dx;
    case 1: return dx;
    case 2: return dy;
    case 3: return -dy;
    case 4: return std::abs(dx);
    case 5: return -std::abs(dx);
    case 6: return std::abs(dy);
    case 7: return -std::abs(dy);
    case 8:
      if (mode == 1) return sx - sy;
      return (i % 2) == (j % 2) ? sx - sy : sy - sx;
    case 9:
      if (mode == 1) return sy - sx;
      return (i % 3 == 0) == (j % 3 == 0) ? sx - sy : sy - sx;
    case 10: return std::sqrt(sx + sy);
    case 11: return std::abs(dx) + std::abs(dy);
    default: return 0.0;
  }
}

// A rectangle cell of the cylinders and its cylinder height.
void Cylinder(const CellRegion& s, CellRegion& o, int x0, int y0, int w, int l, double light, double shade,
              bool roundAcross) {
  double mean[3];
  Means(s, x0, y0, x0, y0, x0 + w - 1, y0 + l - 1, [](int, int) { return true; }, mean);
  PaintCell(o, x0, y0, x0, y0, x0 + w - 1, y0 + l - 1, mean, light, shade, [&](int c, int k, double* h) {
    *h = roundAcross ? std::abs(c - w / 2) : std::abs(k - l / 2);
    return true;
  });
}

// A chocolate bar: truncated means, the flat fill, then the four sides.
void Bar(const CellRegion& s, CellRegion& o, int x0, int y0, int w, int l, int d, int lighten, int darken) {
  CellSums sums;
  const int xa = std::max(x0, 0), xb = std::min(x0 + w - 1, s.width - 1);
  const int ya = std::max(y0, 0), yb = std::min(y0 + l - 1, s.height - 1);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) sums.Add(s.At(x, y));
  if (sums.count == 0) return;
  double avg[3];
  sums.Averages(avg);
  const int mean[3] = {int(avg[0]), int(avg[1]), int(avg[2])};
  auto set = [&](int c, int k, int delta) {
    const int x = x0 + c, y = y0 + k;
    if (!o.Inside(x, y)) return;
    BYTE* p = o.At(x, y);
    for (int ch = 0; ch < 3; ++ch) p[ch] = BYTE(ClampByte(mean[ch] + delta));
  };
  for (int k = 0; k < l; ++k)
    for (int c = 0; c < w; ++c) set(c, k, 0);
  for (int k = 0; k < l; ++k)
    for (int c = 0; c < d; ++c) set(c, k, lighten);
  for (int k = 0; k < l; ++k)
    for (int c = w - d - 1; c <= w - 1; ++c) set(c, k, -darken);
  for (int k = 0; k < d; ++k)
    for (int c = 0; c <= w - 2 - k; ++c) set(c, k, lighten);
  for (int sIndex = 0; sIndex < d; ++sIndex)
    for (int c = sIndex; c <= w - 1; ++c) set(c, l - 1 - sIndex, -darken);
}

}  // namespace

CellRegion PreviewBeads(const CellRegion& region, int radius, double light, double shade, int squareness,
                        bool twoLayers) {
  CellRegion out = region;
  const int r = radius;
  if (r < 1) return out;
  if (twoLayers)
    for (int cy = 0; cy < region.height + 2 * r; cy += 2 * r)
      for (int cx = r / 2; cx < region.width + 2 * r; cx += 2 * r) Bead(region, out, cx, cy, r, r, light, shade);
  for (int cy = -r; cy < region.height + 2 * r; cy += 2 * r) {
    const int cx0 = (cy / (2 * r)) % 2 != 0 ? r : 0;
    for (int cx = cx0; cx < region.width + 2 * r; cx += 2 * r)
      Bead(region, out, cx, cy, r, r + squareness, light, shade);
  }
  return out;
}

CellRegion PreviewCrystalUp(const CellRegion& region, int radius, double light, double shade) {
  CellRegion out = region;
  const int r = radius;
  if (r < 1) return out;
  CrystalFirstPass(region, out, r, light, shade);
  for (int cy = -r; cy < region.height + 2 * r; cy += r) CrystalRow(region, out, cy, r, light, shade);
  return out;
}

CellRegion PreviewCrystalDown(const CellRegion& region, int radius, double light, double shade) {
  CellRegion out = region;
  const int r = radius;
  if (r < 1) return out;
  CrystalFirstPass(region, out, r, light, shade);
  for (int cy = region.height + 2 * r - 1 - region.height % r; cy >= -r; cy -= r)
    CrystalRow(region, out, cy, r, light, shade);
  return out;
}

CellRegion PreviewTwill(const CellRegion& region, int mode, int type, int radius, double light, double shade) {
  CellRegion out = region;
  const int r = radius;
  if (r < 1) return out;
  int i = 0;
  for (int cy = 0; cy < region.height + 2 * r; cy += mode == 0 ? 2 * r : r) {
    ++i;
    const int cx0 = mode == 0 ? r / 2 : ((cy / r) % 2 == 0 ? 0 : r);
    int j = 0;
    for (int cx = cx0; cx < region.width + 2 * r; cx += 2 * r) {
      ++j;
      double mean[3];
      Means(region, cx, cy, cx - r, cy - r, cx + r, cy + r, [](int, int) { return true; }, mean);
      PaintCell(out, cx, cy, cx - r, cy - r, cx + r, cy + r, mean, light, shade, [&](int dx, int dy, double* h) {
        if (mode == 1 && std::abs(dx) + std::abs(dy) > r) return false;
        *h = TwillHeight(mode, type, dx, dy, i, j);
        return true;
      });
    }
  }
  return out;
}

CellRegion PreviewCylinder(const CellRegion& region, int cellWidth, int cellLength, double light, double shade,
                           bool roundAcross, int feed, bool feedAcross) {
  CellRegion out = region;
  const int w = cellWidth, l = cellLength, f = feed;
  if (w < 1 || l < 1 || f < 1) return out;
  if (feedAcross) {
    for (int y0 = 0; y0 < region.height + l; y0 += l) {
      const int a = y0 / l;
      for (int x0 = ((a % f) * w) / f - w; x0 < region.width + w; x0 += w)
        Cylinder(region, out, x0, y0, w, l, light, shade, roundAcross);
    }
  } else {
    for (int x0 = 0; x0 < region.width + w; x0 += w) {
      const int a = x0 / w;
      for (int y0 = (a % f) * (l / f) - l; y0 < region.height + l; y0 += l)
        Cylinder(region, out, x0, y0, w, l, light, shade, roundAcross);
    }
  }
  return out;
}

CellRegion PreviewChocolate(const CellRegion& region, int cellWidth, int cellLength, int depth, int lighten,
                            int darken, int feed, bool feedAcross) {
  CellRegion out = region;
  const int w = cellWidth, l = cellLength, f = feed;
  if (w < 1 || l < 1 || f < 1) return out;
  if (feedAcross) {
    for (int y0 = 0; y0 < region.height; y0 += l) {
      const int a = y0 / l;
      for (int x0 = (a % f) * (w / f) - w; x0 < region.width; x0 += w)
        Bar(region, out, x0, y0, w, l, depth, lighten, darken);
    }
  } else {
    for (int x0 = 0; x0 < region.width; x0 += w) {
      const int a = x0 / w;
      for (int y0 = (a % f) * (l / f) - l; y0 < region.height; y0 += l)
        Bar(region, out, x0, y0, w, l, depth, lighten, darken);
    }
  }
  return out;
}

CellRegion PreviewCircles(const CellRegion& region, int radius, int squareness) {
  CellRegion out = region;
  const int r = radius;
  if (r < 1) return out;
  const long long limit = Sq(r + squareness);
  auto inDisc = [&](int dx, int dy) { return Sq(dx) + Sq(dy) < limit; };
  auto tile = [&](int cx, int cy, bool square) {
    double mean[3];
    CellSums sums;
    const int xa = std::max(cx - r, 0), xb = std::min(cx + r, region.width - 1);
    const int ya = std::max(cy - r, 0), yb = std::min(cy + r, region.height - 1);
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x)
        if (inDisc(x - cx, y - cy)) sums.Add(region.At(x, y));
    // A square whose disc misses the region takes its own pixels' average
    // rather than black.
    if (square && sums.count == 0)
      for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) sums.Add(region.At(x, y));
    sums.Averages(mean);
    const BYTE value[3] = {BYTE(ClampByte(mean[0])), BYTE(ClampByte(mean[1])), BYTE(ClampByte(mean[2]))};
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x)
        if (square || inDisc(x - cx, y - cy)) {
          BYTE* p = out.At(x, y);
          p[0] = value[0], p[1] = value[1], p[2] = value[2];
        }
  };
  for (int cy = 0; cy < region.height + 2 * r; cy += 2 * r) {
    const int q = cy / (2 * r);
    for (int cx = q % 2 == 0 ? -r : 0; cx < region.width + 2 * r; cx += 2 * r) tile(cx, cy, true);
  }
  for (int cy = r; cy < region.height + 2 * r; cy += 2 * r) {
    const int q = cy / (2 * r);
    for (int cx = q % 2 == 0 ? 0 : r; cx < region.width + 2 * r; cx += 2 * r) tile(cx, cy, false);
  }
  return out;
}

}  // namespace zv
