// Chocolate-bar and cylinder mosaics: a × b rectangles in bands (rows for
// the horizontal feed, columns for the vertical one), each band pushed back by
// one feed-th of a rectangle more than the one before. A chocolate rectangle
// is filled with its truncated average and bevelled with light left and top
// strips and dark right and bottom strips, d pixels deep; the strips may reach
// into neighbouring rectangles. A cylinder rectangle is shaded by the distance
// from its middle column (across) or middle row.
#include <algorithm>
#include <cstdlib>

#include "effects/core/cell_machinery.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

using zv::fx::PixelView;

namespace {

// The rectangle with its corner at (x0, y0), clipped; false when empty.
bool Clip(const PixelView& v, int x0, int y0, int a, int b, int& xa, int& ya, int& xb, int& yb) {
  xa = std::max(x0, 0);
  ya = std::max(y0, 0);
  xb = std::min(x0 + a - 1, v.width - 1);
  yb = std::min(y0 + b - 1, v.height - 1);
  return xa <= xb && ya <= yb;
}

zv::fx::CellSums RectSums(const PixelView& src, int x0, int y0, int a, int b) {
  zv::fx::CellSums sums;
  int xa, ya, xb, yb;
  if (Clip(src, x0, y0, a, b, xa, ya, xb, yb))
    for (int y = ya; y <= yb; ++y) sums.AddRun(src.At(xa, y), xb - xa + 1);
  return sums;
}

// Columns x1..x2 of row y in one colour, clipped to the picture.
void PaintRun(const PixelView& dst, int y, int x1, int x2, const BYTE c[3]) {
  if (y < 0 || y >= dst.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, dst.width - 1);
  for (int x = x1; x <= x2; ++x) {
    BYTE* p = dst.At(x, y);
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
  }
}

struct Chocolate {
  const PixelView& src;
  const PixelView& dst;
  int a, b, d;
  int lighten, darken;

  void Bar(int x0, int y0) const {
    BYTE m[3], light[3], dark[3];
    RectSums(src, x0, y0, a, b).Quotients(m);
    for (int c = 0; c < 3; ++c) {
      light[c] = BYTE(zv::ClampByte(m[c] + lighten));
      dark[c] = BYTE(zv::ClampByte(m[c] - darken));
    }
    for (int y = y0; y < y0 + b; ++y) PaintRun(dst, y, x0, x0 + a - 1, m);
    for (int y = y0; y < y0 + b; ++y) PaintRun(dst, y, x0, x0 + d - 1, light);
    for (int y = y0; y < y0 + b; ++y) PaintRun(dst, y, x0 + a - d - 1, x0 + a - 1, dark);
    for (int i = 0; i < d && i < a; ++i) PaintRun(dst, y0 + i, x0 + i, x0 + a - 1, dark);
    for (int i = 0; i < d; ++i) PaintRun(dst, y0 + b - 1 - i, x0, x0 + a - 2 - i, light);
  }
};

struct Cylinder {
  const PixelView& src;
  const PixelView& dst;
  int a, b;
  double light, shade;
  bool across;

  void Rod(int x0, int y0) const {
    double avg[3];
    RectSums(src, x0, y0, a, b).Averages(avg);
    int xa, ya, xb, yb;
    if (!Clip(dst, x0, y0, a, b, xa, ya, xb, yb)) return;
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x) {
        const int f = across ? std::abs((x - x0) - a / 2) : std::abs((y - y0) - b / 2);
        zv::fx::PaintShaded(dst.At(x, y), avg, light, shade, double(f));
      }
  }
};

bool Usable(const CZvImage& m, int a, int b, int g) { return a >= 1 && b >= 1 && g >= 1 && m.sourcePixels && m.width > 0 && m.height > 0; }

}  // namespace

void CZvImage::MosaicChocolateFeedHorizontal(int a, int b, int depth, short lighten, short darken, int g) {
  if (!Usable(*this, a, b, g)) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  const Chocolate bar{src, dst, a, b, depth, lighten, darken};
  for (int y0 = 0; y0 < height; y0 += b) {
    zv::RowStep step(b);
    for (int x0 = -((a / g) * ((y0 / b) % g)); x0 < width; x0 += a) bar.Bar(x0, y0);
  }
}

void CZvImage::MosaicChocolateFeedVertical(int a, int b, int depth, short lighten, short darken, int g) {
  if (!Usable(*this, a, b, g)) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  const Chocolate bar{src, dst, a, b, depth, lighten, darken};
  const int pitch = zv::TruncToInt(double(a) * double(height) / double(width));
  for (int x0 = 0; x0 < width; x0 += a) {
    zv::RowStep step(pitch);
    for (int y0 = -(((x0 / a) % g) * (b / g)); y0 < height; y0 += b) bar.Bar(x0, y0);
  }
}

void CZvImage::MosaicCylinderFeedHorizontal(int a, int b, double light, double shade, bool across, int g) {
  if (!Usable(*this, a, b, g)) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  const Cylinder rod{src, dst, a, b, light, shade, across};
  for (int y0 = 0; y0 < height + b; y0 += b) {
    zv::RowStep step(b);
    for (int x0 = -((((y0 / b) % g) * a) / g); x0 < width + a; x0 += a) rod.Rod(x0, y0);
  }
}

void CZvImage::MosaicCylinderFeedVertical(int a, int b, double light, double shade, bool across, int g) {
  if (!Usable(*this, a, b, g)) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  const Cylinder rod{src, dst, a, b, light, shade, across};
  // A picture narrower than one rectangle has no whole column to divide by:
  // its pitch is the height.
  const int columns = width / a;
  const int pitch = columns == 0 ? height : zv::TruncToInt(double(height) / double(columns));
  for (int x0 = 0; x0 < width + a; x0 += a) {
    zv::RowStep step(pitch);
    for (int y0 = -(((x0 / a) % g) * (b / g)); y0 < height + b; y0 += b) rod.Rod(x0, y0);
  }
}
