// Colour filters and hue gradients: the two-colour filter blends two
// colours by luma; the others keep each pixel's luma and chroma and give it
// a hue that is fixed or depends on the position. The hue of a position is
// looked up in a table of sines and cosines built for the routine's range
// of hues (the same values as computing them per pixel). Rows are
// independent and run on all cores.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "effects/core/constants.h"
#include "effects/core/hue_model.h"
#include "effects/core/luma.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"

namespace {

using zv::fx::HueTable;
using zv::fx::PixelView;

// trunc(position × interval × 0.1 + base)
int HueAt(double position, int interval, int base) { return zv::TruncToInt(position * interval * 0.1 + base); }

// hueOf(x, row) gives the hue of each pixel; lo .. hi bound the hues it gives.
template <class HueOf>
void Recolour(CZvImage& image, long long lo, long long hi, HueOf hueOf) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(image);
  const HueTable table(lo, hi);
  zv::fx::ParallelRows(src.height, [&](int r) {
    for (int x = 0; x < src.width; ++x) zv::fx::ApplyHue(src.At(x, r), table(hueOf(x, r)), out.At(x, r));
  });
}

// A linear gradient over integer positions first .. last.
template <class PositionOf>
void LinearHue(CZvImage& image, int interval, int base, long long first, long long last, PositionOf positionOf) {
  const long long a = HueAt(double(first), interval, base);
  const long long b = HueAt(double(last), interval, base);
  Recolour(image, std::min(a, b), std::max(a, b),
           [&](int x, int r) { return HueAt(double(positionOf(x, r)), interval, base); });
}

}  // namespace

void CZvImage::TwoColorFilter(BYTE lightRed, BYTE lightGreen, BYTE lightBlue, BYTE darkRed, BYTE darkGreen,
                              BYTE darkBlue) {
  const PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(*this);
  const double light[3] = {double(lightBlue), double(lightGreen), double(lightRed)};
  const double dark[3] = {double(darkBlue), double(darkGreen), double(darkRed)};
  zv::fx::ParallelRows(src.height, [&](int r) {
    for (int x = 0; x < src.width; ++x) {
      const BYTE* p = src.At(x, r);
      BYTE* o = out.At(x, r);
      const double y = zv::fx::LumaRGB(p[2], p[1], p[0]);
      for (int c = 0; c < 3; ++c) o[c] = BYTE(zv::ClampByte((light[c] * y + dark[c] * (255 - y)) * (1.0 / 255)));
    }
  });
}

void CZvImage::SingleHueFilter(short hue) {
  Recolour(*this, hue, hue, [hue](int, int) { return int(hue); });
}

void CZvImage::HueGradientHorizontal(int interval, int baseHue) {
  LinearHue(*this, interval, baseHue, 0, height - 1, [](int, int r) { return r; });
}

void CZvImage::HueGradientVertical(int interval, int baseHue) {
  LinearHue(*this, interval, baseHue, 0, width - 1, [](int x, int) { return x; });
}

void CZvImage::HueGradientLeftDiagonal(int interval, int baseHue) {
  LinearHue(*this, interval, baseHue, 0, (long long)width + height - 2, [](int x, int r) { return x + r; });
}

void CZvImage::HueGradientRightDiagonal(int interval, int baseHue) {
  LinearHue(*this, interval, baseHue, 1 - (long long)height, width - 1, [](int x, int r) { return x - r; });
}

void CZvImage::HueGradientConcentric(int interval, int baseHue) {
  const int cx = width / 2, cy = height / 2;
  // The farthest pixel is a corner.
  const double far = std::sqrt(double(std::max(cx, width - 1 - cx)) * std::max(cx, width - 1 - cx) +
                               double(std::max(cy, height - 1 - cy)) * std::max(cy, height - 1 - cy));
  LinearHue(*this, interval, baseHue, 0, (long long)far + 1, [cx, cy](int x, int r) {
    const double dx = cx - x, dy = cy - r;
    return zv::TruncToInt(std::sqrt(dx * dx + dy * dy));
  });
}

void CZvImage::HueGradientRotation(int turns5, int baseHue) {
  const int cx = width / 2, cy = height / 2;
  const long long a = HueAt(-360.0, turns5, baseHue), b = HueAt(360.0, turns5, baseHue);
  Recolour(*this, std::min(a, b) - 1, std::max(a, b) + 1, [cx, cy, turns5, baseHue](int x, int r) {
    const double angle = (x == cx && r == cy) ? 0.0 : std::atan2(double(cx - x), double(cy - r)) * 360 / zv::fx::kPiWritten;
    return zv::TruncToInt(turns5 * angle * 0.1 + baseHue);
  });
}
