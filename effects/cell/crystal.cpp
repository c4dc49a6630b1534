// Crystal mosaics: diamonds of half-diagonal r, each in the average of its
// whole square and shaded by |dx| + |dy|. Pass 1 lays rows 2r apart; pass 2
// lays rows r apart, from the top down (Up) or the bottom up (Down), and its
// later diamonds cover earlier ones.
#include <algorithm>
#include <cstdlib>

#include "effects/core/cell_machinery.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

using zv::fx::PixelView;

namespace {

void Diamond(const PixelView& src, const PixelView& dst, int x0, int y0, int r, double light, double shade) {
  const int ya = std::max(y0 - r, 0), yb = std::min(y0 + r, src.height - 1);
  const int xa = std::max(x0 - r, 0), xb = std::min(x0 + r, src.width - 1);
  if (ya > yb || xa > xb) return;
  zv::fx::CellSums sums;
  for (int y = ya; y <= yb; ++y) sums.AddRun(src.At(xa, y), xb - xa + 1);
  double avg[3];
  sums.Averages(avg);
  for (int y = ya; y <= yb; ++y) {
    const int dy = std::abs(y - y0);
    // |dx| <= r − |dy|
    const int xl = std::max(xa, x0 - (r - dy)), xr = std::min(xb, x0 + (r - dy));
    for (int x = xl; x <= xr; ++x) zv::fx::PaintShaded(dst.At(x, y), avg, light, shade, double(std::abs(x - x0) + dy));
  }
}

void Row(const PixelView& src, const PixelView& dst, int y0, int firstX, int r, double light, double shade) {
  zv::RowStep step(r);
  for (int x0 = firstX; x0 < src.width + 2 * r; x0 += 2 * r) Diamond(src, dst, x0, y0, r, light, shade);
}

void FirstPass(const PixelView& src, const PixelView& dst, int r, double light, double shade) {
  for (int y0 = -r; y0 < src.height + 2 * r; y0 += 2 * r) Row(src, dst, y0, -r * (((y0 / (2 * r)) % 2) + 1), r, light, shade);
}

int SecondPassFirstX(int y0, int r) { return -r * ((y0 / (2 * r)) % 2); }

}  // namespace

void CZvImage::MosaicCrystalUp(int radius, double light, double shade) {
  if (radius < 1) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  if (dst.Empty() || src.Empty()) return;
  const int r = radius;
  FirstPass(src, dst, r, light, shade);
  for (int y0 = height - 1 + 2 * r - (height % r); y0 >= -r; y0 -= r) Row(src, dst, y0, SecondPassFirstX(y0, r), r, light, shade);
}

void CZvImage::MosaicCrystalDown(int radius, double light, double shade) {
  if (radius < 1) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  if (dst.Empty() || src.Empty()) return;
  const int r = radius;
  FirstPass(src, dst, r, light, shade);
  for (int y0 = -r; y0 < height + 2 * r; y0 += r) Row(src, dst, y0, SecondPassFirstX(y0, r), r, light, shade);
}
