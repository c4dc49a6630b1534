// Bead and circle mosaics: round cells on a staggered grid of pitch 2r. Each
// cell takes the average of a disc of positions around its centre and paints
// a disc (beads, shaded by the distance from the centre) or its square
// (the circles' background). Cells are handled one after another; a later
// cell overwrites what an earlier one painted.
#include <algorithm>
#include <cmath>

#include "effects/core/cell_machinery.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

using zv::fx::CellSums;
using zv::fx::PixelView;

namespace {

// The positions (x0 + dx, y0 + dy), dx and dy in −r..r, with dx² + dy² < limit
// (every position when limit is negative), rows dy outer, columns dx inner,
// clipped to the picture: fn(p, dx, dy) with p the pixel's bytes.
template <class Fn>
void ForDisc(const PixelView& v, int x0, int y0, int r, long long limit, Fn&& fn) {
  const int ya = std::max(y0 - r, 0), yb = std::min(y0 + r, v.height - 1);
  const int xa = std::max(x0 - r, 0), xb = std::min(x0 + r, v.width - 1);
  for (int y = ya; y <= yb; ++y) {
    const long long dy = y - y0;
    BYTE* row = v.Row(y);
    for (int x = xa; x <= xb; ++x) {
      const long long dx = x - x0;
      if (limit >= 0 && dx * dx + dy * dy >= limit) continue;
      fn(row + 3 * x, int(dx), int(dy));
    }
  }
}

CellSums DiscSums(const PixelView& src, int x0, int y0, int r, long long limit) {
  CellSums sums;
  ForDisc(src, x0, y0, r, limit, [&](const BYTE* p, int, int) { sums.Add(p); });
  return sums;
}

long long Square(long long v) { return v * v; }

// One bead: the average of the disc of radius r, painted over the disc of
// radius r + q (cut to the bead's square) and shaded by the distance.
void Bead(const PixelView& src, const PixelView& dst, int x0, int y0, int r, int q, double light, double shade) {
  double avg[3];
  DiscSums(src, x0, y0, r, Square(r)).Averages(avg);
  ForDisc(dst, x0, y0, r, Square(r + q), [&](BYTE* p, int dx, int dy) {
    zv::fx::PaintShaded(p, avg, light, shade, std::sqrt(double(dx * dx + dy * dy)));
  });
}

// The single layer: rows from −r, every 2r, staggered by r from 3r on.
void SingleLayer(const PixelView& src, const PixelView& dst, int r, double light, double shade, int q, int pitch) {
  for (int y0 = -r; y0 < src.height + 2 * r; y0 += 2 * r) {
    zv::RowStep step(pitch);
    for (int x0 = r * ((y0 / (2 * r)) % 2); x0 < src.width + 2 * r; x0 += 2 * r) Bead(src, dst, x0, y0, r, q, light, shade);
  }
}

}  // namespace

void CZvImage::MosaicBeadsSingle(int radius, double light, double shade, int squareness) {
  if (radius < 1) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  if (dst.Empty() || src.Empty()) return;
  SingleLayer(src, dst, radius, light, shade, squareness, 2 * radius);
}

void CZvImage::MosaicBeadsDouble(int radius, double light, double shade, int squareness) {
  if (radius < 1) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  if (dst.Empty() || src.Empty()) return;
  const int r = radius;
  for (int y0 = 0; y0 < height + 2 * r; y0 += 2 * r) {
    zv::RowStep step(r);
    for (int x0 = r / 2; x0 < width + 2 * r; x0 += 2 * r) Bead(src, dst, x0, y0, r, 0, light, shade);
  }
  SingleLayer(src, dst, r, light, shade, squareness, r);
}

void CZvImage::MosaicCircle(int radius, int squareness) {
  if (radius < 1) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  if (dst.Empty() || src.Empty()) return;
  const int r = radius;
  const long long limit = Square(r + squareness);
  // Background squares, each in the average of its enlarged disc.
  for (int y0 = -r; y0 < height + 2 * r; y0 += 2 * r) {
    zv::RowStep step(2 * r);
    for (int x0 = r * (((y0 / (2 * r)) % 2) - 1); x0 < width + 2 * r; x0 += 2 * r) {
      BYTE m[3];
      DiscSums(src, x0, y0, r, limit).Quotients(m);
      ForDisc(dst, x0, y0, r, -1, [&](BYTE* p, int, int) { p[0] = m[0], p[1] = m[1], p[2] = m[2]; });
    }
  }
  // The circles.
  for (int y0 = 0; y0 < height + 2 * r; y0 += 2 * r) {
    zv::RowStep step(2 * r);
    for (int x0 = r * ((y0 / (2 * r)) % 2); x0 < width + 2 * r; x0 += 2 * r) {
      BYTE m[3];
      DiscSums(src, x0, y0, r, limit).Quotients(m);
      ForDisc(dst, x0, y0, r, limit, [&](BYTE* p, int, int) { p[0] = m[0], p[1] = m[1], p[2] = m[2]; });
    }
  }
}
