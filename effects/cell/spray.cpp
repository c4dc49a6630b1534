// The sprays: every result pixel takes the source pixel at a drawn offset,
// found by the spray's mirror fallback. The members differ only in how the
// offset (dx columns, dy buffer rows) follows from the numbers drawn for the
// pixel; the draws are made pixel by pixel in raster order from buffer row 0.
//
// Every member draws the same count of numbers for every pixel, whatever it
// then does with them, so the draws of row y begin at y × width × that
// count: bands of rows run on all cores, each drawing from its own copy of
// the seeded generator moved on to its first row, and the shared generator
// is left where drawing them all in order would have left it.
#include <algorithm>
#include <cmath>

#include "effects/core/border_rules_spray.h"
#include "effects/core/constants.h"
#include "effects/core/luma.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "effects/core/spray_offsets.h"
#include "image/zv_image.h"
#include "platform/crt_rand.h"

namespace {

using zv::fx::DrawSprayOffset;
using zv::fx::PixelView;

void White(BYTE* d) { d[0] = d[1] = d[2] = 255; }

void Copy(BYTE* d, const BYTE* s) {
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

// Rows handed to a thread at a time.
constexpr int kBandRows = 16;

// The frame every spray shares: the draws are seeded and pixel(x, y, dst,
// src, draws) runs for each result pixel, drawing exactly drawsPerPixel
// numbers from `draws`, which then stands where the raster order from
// buffer row 0 would have it.
template <class Pixel>
void ForEachSprayPixel(CZvImage& image, int range, int drawsPerPixel, Pixel pixel) {
  if (range < 1 || !image.sourcePixels) return;
  const PixelView dst = zv::fx::ResultView(image);
  if (dst.Empty()) return;
  const PixelView src = zv::fx::SourceView(image);
  zv::fx::SeedSprayDraws();
  const crt::Generator start(crt::State());
  const unsigned long long drawsPerRow = (unsigned long long)drawsPerPixel * unsigned(dst.width);
  zv::fx::ParallelBandsStepped(dst.height, kBandRows, 1, [&](int first, int end) {
    crt::Generator draws = start;
    draws.Discard(drawsPerRow * unsigned(first));
    for (int y = first; y < end; ++y)
      for (int x = 0; x < dst.width; ++x) pixel(x, y, dst, src, draws);
  });
  crt::Generator after = start;
  after.Discard(drawsPerRow * unsigned(dst.height));
  crt::srand(after.State());
}

// The common offset spray: offset(x, y, dx, dy, draws) draws the pixel's
// `drawsPerPixel` numbers and sets its offset; the pixel then takes the
// mirror fallback's source pixel.
template <class Offset>
void Spray(CZvImage& image, int range, int drawsPerPixel, Offset offset) {
  ForEachSprayPixel(image, range, drawsPerPixel,
                    [&](int x, int y, const PixelView& dst, const PixelView& src, crt::Generator& draws) {
    int dx = 0, dy = 0;
    offset(x, y, dx, dy, draws);
    int sx, sy;
    if (!zv::fx::SprayMirrorFallback(x, y, dx, dy, dst.width, dst.height, sx, sy)) return;
    Copy(dst.At(x, y), src.At(sx, sy));
  });
}

// A line through the origin: the offset d runs along the axis the line is
// steeper on, the other axis follows by the slope (or its inverse),
// truncated. An infinite slope has inverse 0.
void AlongSlope(int d, double slope, bool infinite, int& dx, int& dy) {
  if (infinite || std::fabs(slope) >= 1) {
    const double inverse = infinite ? 0.0 : 1 / slope;
    dy = d;
    dx = zv::TruncToInt(d * inverse);
  } else {
    dx = d;
    dy = zv::TruncToInt(d * slope);
  }
}

// Moves every pixel away from (cx, cy) along the line through it, by the
// drawn offset scaled with the pixel's distance over maxDist.
void MoveFrom(CZvImage& image, int range, int cx, int cy, int maxDist) {
  Spray(image, range, 1, [=](int x, int y, int& dx, int& dy, crt::Generator& draws) {
    const int d = DrawSprayOffset(draws, range);
    const int rx = cx - x, ry = cy - y;
    if (rx == 0 && ry == 0) return;
    const int dist = int(std::sqrt(double(rx) * rx + double(ry) * ry));
    const int s = maxDist == 0 ? 0 : int((long long)d * dist / maxDist);
    if (rx == 0)
      AlongSlope(s, 0.0, true, dx, dy);
    else
      AlongSlope(s, double(ry) / double(rx), false, dx, dy);
  });
}

int CornerDistance(long long dx, long long dy) { return int(std::sqrt(double(dx * dx + dy * dy))); }

}  // namespace

void CZvImage::SprayUniform(int range) {
  Spray(*this, range, 2, [range](int, int, int& dx, int& dy, crt::Generator& draws) {
    dy = DrawSprayOffset(draws, range);
    dx = DrawSprayOffset(draws, range);
  });
}

void CZvImage::SprayHorizontal(int range) {
  Spray(*this, range, 1, [range](int, int, int& dx, int&, crt::Generator& draws) { dx = DrawSprayOffset(draws, range); });
}

void CZvImage::SprayVertical(int range) {
  Spray(*this, range, 1, [range](int, int, int&, int& dy, crt::Generator& draws) { dy = DrawSprayOffset(draws, range); });
}

void CZvImage::SprayRisingRight(int range) {
  Spray(*this, range, 1, [range](int, int, int& dx, int& dy, crt::Generator& draws) { dx = dy = DrawSprayOffset(draws, range); });
}

void CZvImage::SprayRisingLeft(int range) {
  Spray(*this, range, 1, [range](int, int, int& dx, int& dy, crt::Generator& draws) {
    dy = DrawSprayOffset(draws, range);
    dx = -dy;
  });
}

void CZvImage::SprayAngle(int range, int angle) {
  const double theta = angle * zv::fx::kPiWritten * 0.005555555555555556;
  const double t = std::tan(theta);
  Spray(*this, range, 1, [range, t](int, int, int& dx, int& dy, crt::Generator& draws) {
    AlongSlope(DrawSprayOffset(draws, range), t, false, dx, dy);
  });
}

void CZvImage::SprayMoveLeftToRight(int range) {
  const int w = width;
  Spray(*this, range, 1, [range, w](int x, int, int& dx, int&, crt::Generator& draws) {
    dx = DrawSprayOffset(draws, range) * x / w;
  });
}

void CZvImage::SprayMoveRightToLeft(int range) {
  const int w = width;
  Spray(*this, range, 1, [range, w](int x, int, int& dx, int&, crt::Generator& draws) {
    dx = DrawSprayOffset(draws, range) * (w - x) / w;
  });
}

void CZvImage::SprayMoveBottomToTop(int range) {
  const int h = height;
  Spray(*this, range, 1, [range, h](int, int y, int&, int& dy, crt::Generator& draws) {
    dy = DrawSprayOffset(draws, range) * y / h;
  });
}

void CZvImage::SprayMoveTopToBottom(int range) {
  const int h = height;
  Spray(*this, range, 1, [range, h](int, int y, int&, int& dy, crt::Generator& draws) {
    dy = DrawSprayOffset(draws, range) * (h - y) / h;
  });
}

void CZvImage::SprayMoveFromCentre(int range) {
  const int cx = width / 2, cy = height / 2;
  MoveFrom(*this, range, cx, cy, CornerDistance(cx, cy));
}

void CZvImage::SprayMoveFromPoint(int range, int px, int py) {
  const long long w = width, h = height;
  int maxDist = CornerDistance(px, py);
  maxDist = std::max(maxDist, CornerDistance(w - px, py));
  maxDist = std::max(maxDist, CornerDistance(px, h - py));
  maxDist = std::max(maxDist, CornerDistance(w - px, h - py));
  MoveFrom(*this, range, px, py, maxDist);
}

void CZvImage::SprayOutline(int range, int sensitivity) {
  ForEachSprayPixel(*this, range, 2, [&](int x, int y, const PixelView& dst, const PixelView& src, crt::Generator& draws) {
    const int d1 = DrawSprayOffset(draws, range);
    const int d2 = DrawSprayOffset(draws, range);
    BYTE* d = dst.At(x, y);
    const int sy = y + d1, sx = x + d2;
    if (sy < 0 || sy >= dst.height || sx < 0 || sx >= dst.width) {
      White(d);
      return;
    }
    const BYTE* s = src.At(sx, sy);
    const double yp = zv::fx::LumaBGR(d[2], d[1], d[0]);
    const double yq = zv::fx::LumaBGR(s[2], s[1], s[0]);
    if (yp > yq + sensitivity)
      Copy(d, s);
    else
      White(d);
  });
}

void CZvImage::SprayWhite(int range) {
  ForEachSprayPixel(*this, range, 3, [&](int x, int y, const PixelView& dst, const PixelView& src, crt::Generator& draws) {
    const int d1 = DrawSprayOffset(draws, range);
    const int d2 = DrawSprayOffset(draws, range);
    const int p = draws();
    BYTE* d = dst.At(x, y);
    if (p % 2 == 0) {
      White(d);
      return;
    }
    int sx, sy;
    if (!zv::fx::SprayMirrorFallback(x, y, d2, d1, dst.width, dst.height, sx, sy)) return;
    Copy(d, src.At(sx, sy));
  });
}
