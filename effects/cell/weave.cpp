// Weave mosaics: cells of side 2r + 1 in the average of their square, shaded
// by one of twelve functions of the offset (dx, dy) from the centre. The
// square routine lays the squares edge to edge (neighbours share a row or
// column, the later wins); the diagonal routine paints diamonds |dx| + |dy|
// <= r in rows r apart, alternate rows shifted by r.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "effects/core/cell_machinery.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

using zv::fx::PixelView;

namespace {

// The shading function of code `type` at offset (dx, dy). twist is the
// square routine's choice between dx² − dy² and dy² − dx² for codes 1 and 6
// (true: dy² − dx²). An unknown code shades nothing.
double Shade(int type, int dx, int dy, bool twist) {
  const double x = dx, y = dy;
  switch (type) {
    case 1:
    case 6: return twist ? y * y - x * x : x * x - y * y;
    case 2: return std::abs(x);
    case 3: return -std::abs(x);
    case 4: return x;
    case 5: return -x;
    case 7: return std::abs(y);
    case 8: return -std::abs(y);
    case 9: return y;
    case 10: return -y;
    case 11: return std::sqrt(double(dx * dx + dy * dy));
    case 12: return double(std::abs(dx) + std::abs(dy));
    default: return 0.0;
  }
}

// The average of the square around (x0, y0); 0 when none of it lies inside.
void SquareAverage(const PixelView& src, int x0, int y0, int r, double avg[3]) {
  zv::fx::CellSums sums;
  const int ya = std::max(y0 - r, 0), yb = std::min(y0 + r, src.height - 1);
  const int xa = std::max(x0 - r, 0), xb = std::min(x0 + r, src.width - 1);
  if (xa <= xb)
    for (int y = ya; y <= yb; ++y) sums.AddRun(src.At(xa, y), xb - xa + 1);
  sums.Averages(avg);
}

// Paints the positions of the cell's square (dy outer, dx inner) that keep()
// accepts, clipped to the picture.
template <class Keep>
void PaintCell(const PixelView& dst, int x0, int y0, int r, const double avg[3], double light, double shade, int type,
               bool twist, Keep&& keep) {
  const int ya = std::max(y0 - r, 0), yb = std::min(y0 + r, dst.height - 1);
  const int xa = std::max(x0 - r, 0), xb = std::min(x0 + r, dst.width - 1);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      const int dx = x - x0, dy = y - y0;
      if (!keep(dx, dy)) continue;
      zv::fx::PaintShaded(dst.At(x, y), avg, light, shade, Shade(type, dx, dy, twist));
    }
}

}  // namespace

void CZvImage::MosaicWeaveSquare(int radius, double light, double shade, int type) {
  if (radius < 1) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  if (dst.Empty() || src.Empty()) return;
  const int r = radius;
  int rowNumber = 0;
  for (int y0 = 0; y0 < height + 2 * r; y0 += 2 * r) {
    zv::RowStep step(2 * r);
    ++rowNumber;
    int cellNumber = 0;
    for (int x0 = r / 2; x0 < width + 2 * r; x0 += 2 * r) {
      ++cellNumber;
      // 編目１ alternates like a checkerboard; 編目２ turns the cells whose
      // row and cell numbers differ in being multiples of 3.
      bool twist = false;
      if (type == 1) twist = rowNumber % 2 != cellNumber % 2;
      if (type == 6) twist = (rowNumber % 3 == 0) != (cellNumber % 3 == 0);
      double avg[3];
      SquareAverage(src, x0, y0, r, avg);
      PaintCell(dst, x0, y0, r, avg, light, shade, type, twist, [](int, int) { return true; });
    }
  }
}

void CZvImage::MosaicWeaveDiagonal(int radius, double light, double shade, int type) {
  if (radius < 1) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  if (dst.Empty() || src.Empty()) return;
  const int r = radius;
  for (int y0 = 0; y0 < height + 2 * r; y0 += r) {
    zv::RowStep step(r);
    for (int x0 = r * ((y0 / r) % 2); x0 < width + 2 * r; x0 += 2 * r) {
      double avg[3];
      SquareAverage(src, x0, y0, r, avg);
      // 編目２ is dy² − dx² throughout in this routine.
      PaintCell(dst, x0, y0, r, avg, light, shade, type, type == 6,
                [r](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= r; });
    }
  }
}
