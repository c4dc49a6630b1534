// Lattice patterns: the hexagons of the regular lattice (k + 3 columns of
// points, c + 2 rows, the column bound k + 1 so every pixel is in one cell),
// each repainted with a disc around its centre. The disc test compares the
// distance with interval × radiusRatio as that product comes out in double
// precision; the shading subtracts trunc(shading × distance) per channel.
#include <cmath>
#include <optional>

#include "effects/core/cell_machinery.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

using zv::fx::CellSums;
using zv::fx::LatticeCell;
using zv::fx::PixelView;

// Inside sets what pixels within the disc become: the cell's average, that average minus shading,
// the pixel's own bytes minus shading, or unchanged.
enum class Inside { Average, ShadedAverage, ShadedOwn, Keep };
// Outside sets whether pixels beyond the disc take the background colour or keep their bytes.
enum class Outside { Background, Keep };

struct Pattern {
  Inside inside;
  Outside outside;
  int shading = 0;
  int brightness = 0;
  bool fromHighlight = false;  // the shading's distance: from the highlight, else the centre
  int light = 0;
};

double Distance(int ax, int ay, int x, int y) {
  // The squares are computed in long long so they cannot overflow int.
  const long long dx = ax - x, dy = ay - y;
  return std::sqrt(double(dx * dx + dy * dy));
}

// Clamps to 0..255.
BYTE ChannelByte(long long v) { return BYTE(v < 0 ? 0 : (v > 255 ? 255 : v)); }

void Paint(CZvImage& image, int interval, double radiusRatio, const BYTE background[3], const Pattern& p) {
  const bool averages = p.inside == Inside::Average || p.inside == Inside::ShadedAverage;
  // An interval below 2 does nothing. The averaging modes also need source pixels.
  if (interval < 2 || (averages && !image.sourcePixels)) return;
  const PixelView dst = zv::fx::ResultView(image);
  if (dst.Empty()) return;
  const PixelView src = zv::fx::SourceView(image);
  // For example, interval 10 with radiusRatio 0.4 gives a radius of 4.0.
  const double radius = interval * radiusRatio;
  const zv::fx::RegularLattice lat(interval, dst.width, dst.height, 3, 2);
  std::optional<zv::RowStep> step;
  zv::fx::ForEachHexagonCell(
      lat, lat.k + 1, [&](int) { step.emplace(lat.t); },
      [&](const LatticeCell& c) {
        const zv::fx::CellPolygon cell(c.v, c.count);
        BYTE avg[3] = {0, 0, 0};
        // The cell's pixels inside the picture are summed run by run, and the quotients give the
        // average per channel.
        if (averages) {
          CellSums sums;
          zv::fx::ForEachCellRun(cell, c.left, c.bottom, c.right, c.top, dst.width, dst.height,
                                 [&](int y, int x0, int x1) { sums.AddRun(src.At(x0, y), x1 - x0 + 1); });
          sums.Quotients(avg);
        }
        int cx = 0, cy = 0;
        // The centre is the integer mean of the six corners, truncated. For example, corner x
        // values summing to 65 give cx = 10.
        for (const CPoint& v : c.v) cx += v.x, cy += v.y;
        cx /= 6;
        cy /= 6;
        int hx = cx, hy = cy;
        // Light values 1..6 move the highlight to the mean of one edge's two corners and the
        // centre. Any other value leaves it at the centre.
        if (p.light >= 1 && p.light <= 6) {
          // Corners P1 and P2 for 1, P2 and P3 for 2, … P0 and P1 for 6.
          const CPoint a = c.v[p.light % 6], b = c.v[(p.light + 1) % 6];
          hx = (a.x + b.x + cx) / 3;
          hy = (a.y + b.y + cy) / 3;
        }
        zv::fx::ForEachCellRun(cell, c.left, c.bottom, c.right, c.top, dst.width, dst.height,
                               [&](int y, int x0, int x1) {
                                 for (int x = x0; x <= x1; ++x) {
                                   BYTE* d = dst.At(x, y);
                                   const double dist = Distance(cx, cy, x, y);
                                   // A distance equal to the radius counts as outside. If the
                                   // radius is not a number, the test fails for every pixel, so
                                   // all of them count as outside.
                                   if (!(dist < radius)) {
                                     if (p.outside == Outside::Background)
                                       d[0] = background[0], d[1] = background[1], d[2] = background[2];
                                     continue;
                                   }
                                   if (p.inside == Inside::Keep) continue;
                                   if (p.inside == Inside::Average) {
                                     d[0] = avg[0], d[1] = avg[1], d[2] = avg[2];
                                     continue;
                                   }
                                   const double shadeDist = p.fromHighlight ? Distance(hx, hy, x, y) : dist;
                                   // The shade is truncated toward zero. For example, shading 3 at
                                   // distance 2.5 gives 7.
                                   const int shade = zv::TruncToInt(p.shading * shadeDist);
                                   // ShadedOwn starts from the pixel's current result bytes.
                                   const BYTE* base = p.inside == Inside::ShadedAverage ? avg : d;
                                   for (int ch = 0; ch < 3; ++ch)
                                     d[ch] = ChannelByte((long long)base[ch] - shade + p.brightness);
                                 }
                               });
      });
}

}  // namespace

void CZvImage::PatternDisc(int interval, double radiusRatio, BYTE red, BYTE green, BYTE blue) {
  // The background is stored blue first, in the pixels' byte order.
  const BYTE background[3] = {blue, green, red};
  // Shading and brightness are 0 and unused here: the inside gets the plain average.
  Paint(*this, interval, radiusRatio, background, {Inside::Average, Outside::Background});
}

void CZvImage::PatternSphere(int interval, int shading, int brightness, double radiusRatio, BYTE red, BYTE green,
                             BYTE blue, PatternLightPos light) {
  const BYTE background[3] = {blue, green, red};
  // The shading distance is measured from the highlight chosen by `light`.
  Paint(*this, interval, radiusRatio, background,
        {Inside::ShadedAverage, Outside::Background, shading, brightness, true, light});
}

void CZvImage::PatternRaised(int interval, int shading, int brightness, double radiusRatio) {
  const BYTE none[3] = {0, 0, 0};
  // The shading distance is measured from the centre, and pixels outside the disc are left alone,
  // so the zero background is never written.
  Paint(*this, interval, radiusRatio, none, {Inside::ShadedOwn, Outside::Keep, shading, brightness, false, 0});
}

void CZvImage::PatternFiguredSphere(int interval, int shading, int brightness, double radiusRatio, BYTE red,
                                    BYTE green, BYTE blue, PatternLightPos light) {
  const BYTE background[3] = {blue, green, red};
  Paint(*this, interval, radiusRatio, background,
        {Inside::ShadedOwn, Outside::Background, shading, brightness, true, light});
}

void CZvImage::PatternFiguredDisc(int interval, double radiusRatio, BYTE red, BYTE green, BYTE blue) {
  const BYTE background[3] = {blue, green, red};
  // Pixels inside the disc keep their own bytes; only the outside is repainted.
  Paint(*this, interval, radiusRatio, background, {Inside::Keep, Outside::Background});
}
