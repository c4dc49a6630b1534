// Lattice patterns and polygon mosaics on the preview region. The regular
// lattice of the effects serves as it is: its rows count downward here, so
// its first row lies above the region and its cells start at the region's
// top-left corner.
#include "dialogs/cell/pattern_previews.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/core/cell_machinery.h"
#include "image/zv_image.h"
#include "platform/crt_rand.h"

namespace zv {
namespace {

using fx::CellPolygon;
using fx::CellSums;
using fx::LatticeCell;
using fx::RegularLattice;
using fx::RowMembership;

// ---- patterns -------------------------------------------------------------------

enum class Inside { Average, ShadedAverage, ShadedOwn, Keep };

// The five public pattern previews differ only in the rule they pass to Pattern.
struct PatternRule {
  // Fills the whole output with the background before any disc is drawn.
  bool startsWithBackground;
  // What the pixels inside a disc receive.
  Inside inside;
  bool outsideBackground;  // the cell outside the disc takes the background
  bool fromHighlight;      // the shading's distance: from the highlight, else the centre
};

// The differences are squared in long long, so large coordinates cannot overflow int.
double Distance(int ax, int ay, int x, int y) {
  const long long dx = ax - x, dy = ay - y;
  return std::sqrt(double(dx * dx + dy * dy));
}

// Draws one disc per hexagonal lattice cell, centred on the cell's mean vertex, with radius
// interval × ratio. Pixels of the cell outside the disc keep what out holds, or take the
// background when outsideBackground is set. Pixels inside follow rule.inside. Colours are written
// in blue, green, red order, as in Fill and the d[] writes.
CellRegion Pattern(const CellRegion& region, int interval, int shading, int brightness, double ratio, BYTE red,
                   BYTE green, BYTE blue, int light, const PatternRule& rule) {
  CellRegion out = region;
  if (rule.startsWithBackground) out.Fill(blue, green, red);
  // Below an interval of 2, or on an empty region, only the optional background fill is returned.
  if (interval < 2 || region.width <= 0 || region.height <= 0) return out;
  const double radius = interval * ratio;
  const RegularLattice lat(interval, region.width, region.height, 3, 2);
  fx::ForEachHexagonCell(lat, lat.k + 1, [](int) {}, [&](const LatticeCell& c) {
    const CellPolygon cell(c.v, c.count);
    BYTE avg[3] = {0, 0, 0};
    // Only the two averaging rules need the cell mean, summed over the cell's runs clipped to the
    // region.
    if (rule.inside == Inside::Average || rule.inside == Inside::ShadedAverage) {
      CellSums sums;
      fx::ForEachCellRun(cell, c.left, c.bottom, c.right, c.top, region.width, region.height,
                         [&](int y, int x0, int x1) { sums.AddRun(region.At(x0, y), x1 - x0 + 1); });
      sums.Quotients(avg);
    }
    // The cell centre is the truncated mean of the first six vertices.
    const CPoint* p = c.v;
    int cx = 0, cy = 0;
    for (int i = 0; i < 6; ++i) cx += p[i].x, cy += p[i].y;
    cx /= 6;
    cy /= 6;
    // The highlight: the centre with two corners, by the light position.
    static constexpr int kCorners[7][2] = {{-1, -1}, {0, 1}, {0, 5}, {5, 4}, {3, 4}, {2, 3}, {1, 2}};
    int hx = cx, hy = cy;
    if (light >= 1 && light <= 6) {
      const CPoint a = p[kCorners[light][0]], b = p[kCorners[light][1]];
      hx = (cx + a.x + b.x) / 3;
      hy = (cy + a.y + b.y) / 3;
    }
    fx::ForEachCellRun(cell, c.left, c.bottom, c.right, c.top, region.width, region.height,
                       [&](int y, int x0, int x1) {
                         for (int x = x0; x <= x1; ++x) {
                           BYTE* d = out.At(x, y);
                           const double dist = Distance(cx, cy, x, y);
                           // A pixel exactly at the radius counts as outside the disc.
                           if (!(dist < radius)) {
                             if (rule.outsideBackground) d[0] = blue, d[1] = green, d[2] = red;
                             continue;
                           }
                           // Keep leaves the picture inside the disc; the figured disc relies on
                           // this.
                           if (rule.inside == Inside::Keep) continue;
                           if (rule.inside == Inside::Average) {
                             d[0] = avg[0], d[1] = avg[1], d[2] = avg[2];
                             continue;
                           }
                           // Shade grows linearly with distance from the highlight or the centre.
                           // Shading 5 at distance 4 gives 20, so a channel of 100 with brightness
                           // 50 becomes 130.
                           const int shade =
                               TruncToInt(shading * (rule.fromHighlight ? Distance(hx, hy, x, y) : dist));
                           // For ShadedOwn, d still holds the region's pixel, because neither rule
                           // using ShadedOwn starts with the background.
                           const BYTE* base = rule.inside == Inside::ShadedAverage ? avg : d;
                           BYTE v[3];
                           for (int ch = 0; ch < 3; ++ch) {
                             const long long value = (long long)base[ch] + brightness - shade;
                             // Each channel is clamped to 0..255.
                             v[ch] = BYTE(value < 0 ? 0 : (value > 255 ? 255 : value));
                           }
                           d[0] = v[0], d[1] = v[1], d[2] = v[2];
                         }
                       });
  });
  return out;
}

// ---- polygon mosaics ----------------------------------------------------------

// Fills the cell's pixels inside the region with their integer average.
void FillCell(const CellRegion& s, CellRegion& o, const LatticeCell& c) {
  // Two passes over the same clipped runs: all sums first, then the writes. The average therefore
  // reads only s, never partly written output.
  const CellPolygon cell(c.v, c.count);
  CellSums sums;
  fx::ForEachCellRun(cell, c.left, c.bottom, c.right, c.top, s.width, s.height,
                     [&](int y, int x0, int x1) { sums.AddRun(s.At(x0, y), x1 - x0 + 1); });
  BYTE avg[3];
  sums.Quotients(avg);
  fx::ForEachCellRun(cell, c.left, c.bottom, c.right, c.top, s.width, s.height, [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
      BYTE* d = o.At(x, y);
      d[0] = avg[0], d[1] = avg[1], d[2] = avg[2];
    }
  });
}

}  // namespace

// Background everywhere, with each disc in its cell's average.
CellRegion PreviewPatternDisc(const CellRegion& region, int interval, double ratio, BYTE red, BYTE green, BYTE blue) {
  return Pattern(region, interval, 0, 0, ratio, red, green, blue, 0, {true, Inside::Average, false, false});
}

CellRegion PreviewPatternFiguredDisc(const CellRegion& region, int interval, double ratio, BYTE red, BYTE green,
                                     BYTE blue) {
  // The picture is kept inside the discs and the background is put between them.
  return Pattern(region, interval, 0, 0, ratio, red, green, blue, 0, {false, Inside::Keep, true, false});
}

CellRegion PreviewPatternSphere(const CellRegion& region, int interval, int shading, int brightness, double ratio,
                                BYTE red, BYTE green, BYTE blue, int light) {
  // Background first, then discs of the cell average, shaded from the highlight.
  return Pattern(region, interval, shading, brightness, ratio, red, green, blue, light,
                 {true, Inside::ShadedAverage, false, true});
}

CellRegion PreviewPatternFiguredSphere(const CellRegion& region, int interval, int shading, int brightness,
                                       double ratio, BYTE red, BYTE green, BYTE blue, int light) {
  // Each pixel's own colour is shaded inside the disc, and the background goes outside.
  return Pattern(region, interval, shading, brightness, ratio, red, green, blue, light,
                 {false, Inside::ShadedOwn, true, true});
}

CellRegion PreviewPatternRaised(const CellRegion& region, int interval, int shading, int brightness, double ratio) {
  // Nothing takes the background here, so the zero colour arguments are never used. Pixels outside
  // the discs keep the picture, and pixels inside are shaded from the centre.
  return Pattern(region, interval, shading, brightness, ratio, 0, 0, 0, 0, {false, Inside::ShadedOwn, false, false});
}

CellRegion PreviewPolygonTriangles(const CellRegion& region, int side) {
  CellRegion out = region;
  // A side below 2, or an empty region, returns a copy of the region.
  if (side < 2 || region.width <= 0 || region.height <= 0) return out;
  const RegularLattice lat(side, region.width, region.height, 2, 1);
  fx::ForEachTriangleCell(lat, [](int) {}, [&](const LatticeCell& c) { FillCell(region, out, c); });
  return out;
}

CellRegion PreviewPolygonDiamonds(const CellRegion& region, int side) {
  CellRegion out = region;
  if (side < 2 || region.width <= 0 || region.height <= 0) return out;
  const RegularLattice lat(side, region.width, region.height, 2, 1);
  fx::ForEachDiamondCell(lat, [](int) {}, [&](const LatticeCell& c) { FillCell(region, out, c); });
  return out;
}

CellRegion PreviewPolygonHexagons(const CellRegion& region, int side) {
  CellRegion out = region;
  if (side < 2 || region.width <= 0 || region.height <= 0) return out;
  // The column bound k + 1 (as the effect's) leaves no column and no notch
  // of the region outside the hexagons.
  const RegularLattice lat(side, region.width, region.height, 2, 2);
  fx::ForEachHexagonCell(lat, lat.k + 1, [](int) {}, [&](const LatticeCell& c) { FillCell(region, out, c); });
  return out;
}

CellRegion PreviewRandomPolygons(const CellRegion& region, int across, int down, bool quads) {
  CellRegion out = region;
  const int w = region.width, h = region.height;
  if (w <= 0 || h <= 0) return out;
  // Counts below 1 are raised to 1, so the divisions below stay defined.
  across = std::max(across, 1);
  down = std::max(down, 1);
  // Cell size is one more than the quotient, so the cells cover the region: w 100 and across 3
  // give cw 34, that is 102 pixels.
  const int cw = w / across + 1, ch = h / down + 1;
  // A grid of (across+2)×(down+2) points, one ring beyond each edge, stored column by column.
  std::vector<CPoint> points(std::size_t(across + 2) * (down + 2));
  auto P = [&](int c, int i) -> CPoint& { return points[std::size_t(c) * (down + 2) + i]; };
  // The fixed seed gives the same jitter on every redraw.
  crt::srand(0);
  for (int c = 0; c <= across + 1; ++c)
    for (int i = 0; i <= down + 1; ++i) {
      // Point (c, i) falls at a random spot in grid square (c−1, i−1). Column 0 therefore lies at
      // x −cw..−1, left of the region.
      const int x = -cw + c * cw + crt::rand() % cw;
      const int y = -ch + i * ch + crt::rand() % ch;
      P(c, i) = CPoint{x, y};
    }
  // Each square between four neighbouring points becomes one quadrilateral, or two triangles split
  // along the p10–p01 diagonal.
  for (int c = 0; c <= across; ++c)
    for (int i = 0; i <= down; ++i) {
      const CPoint p00 = P(c, i), p10 = P(c + 1, i), p11 = P(c + 1, i + 1), p01 = P(c, i + 1);
      CellPolygon polygon[2];
      int count;
      if (quads) {
        const CPoint q[] = {p00, p10, p11, p01};
        polygon[0] = CellPolygon(q, 4);
        count = 1;
      } else {
        const CPoint t1[] = {p10, p01, p11}, t2[] = {p00, p10, p01};
        polygon[0] = CellPolygon(t1, 3);
        polygon[1] = CellPolygon(t2, 3);
        count = 2;
      }
      // Every corner of the square lies less than two cells from p00, so this window, clipped to
      // the region, holds the whole polygon.
      const int xa = std::max(p00.x - 2 * cw, 0), xb = std::min(p00.x + 2 * cw - 1, w - 1);
      const int ya = std::max(p00.y - 2 * ch, 0), yb = std::min(p00.y + 2 * ch - 1, h - 1);
      // The owner of each window position: the first polygon that holds it.
      auto visit = [&](auto&& fn) {
        for (int y = ya; y <= yb; ++y) {
          // With quads, second is the same polygon as first and is never consulted.
          RowMembership first(polygon[0], y), second(polygon[count - 1], y);
          for (int x = xa; x <= xb; ++x) {
            if (first.Contains(x))
              fn(0, x, y);
            else if (count == 2 && second.Contains(x))
              fn(1, x, y);
          }
        }
      };
      CellSums sums[2];
      // The first pass sums each owned pixel into its polygon's totals, and the second pass writes
      // each polygon's clamped average.
      visit([&](int n, int x, int y) { sums[n].Add(region.At(x, y)); });
      BYTE avg[2][3];
      for (int n = 0; n < 2; ++n) {
        double a[3];
        sums[n].Averages(a);
        for (int ch3 = 0; ch3 < 3; ++ch3) avg[n][ch3] = BYTE(ClampByte(a[ch3]));
      }
      visit([&](int n, int x, int y) {
        BYTE* d = out.At(x, y);
        d[0] = avg[n][0], d[1] = avg[n][1], d[2] = avg[n][2];
      });
    }
  return out;
}

}  // namespace zv
