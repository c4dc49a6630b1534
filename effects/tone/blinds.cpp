// Blinds: stripes of a brightness ramp added to every channel. The stripe
// position of a pixel is an integer that moves by −1, 0 or +1 from one
// column to the next, so each row keeps a running remainder and looks the
// shade up in a table of the period's offsets.
#include <algorithm>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"

namespace {

using zv::fx::PixelView;

// Stripe position p = dx × x + base(row); base is never negative.
struct Geometry {
  int dx;
  int (*base)(int row, int width, int height);
};

constexpr Geometry kVertical{1, [](int, int, int) { return 0; }};
constexpr Geometry kHorizontal{0, [](int row, int, int height) { return height - 1 - row; }};
constexpr Geometry kLeftDiagonal{1, [](int row, int, int) { return row; }};
constexpr Geometry kRightDiagonal{-1, [](int row, int width, int) { return width - 1 + row; }};

// d for every remainder that the positions of this picture can reach,
// limited to ±256 (beyond that every byte clamps alike).
std::vector<int> Shades(int period, double amount, int width, int height) {
  const int count = int(std::min<long long>(period, (long long)width + height));
  std::vector<int> d(count);
  for (int m = 0; m < count; ++m) d[m] = std::clamp(zv::TruncToInt((m - period / 2) * amount), -256, 256);
  return d;
}

// One pass from `in` to `out` (they may be the same buffer: each pixel
// reads only itself).
void Pass(const PixelView& in, const PixelView& out, int period, double amount, Geometry g) {
  const std::vector<int> d = Shades(period, amount, in.width, in.height);
  zv::fx::ParallelRows(in.height, [&](int y) {
    const BYTE* s = in.Row(y);
    BYTE* o = out.Row(y);
    int m = g.base(y, in.width, in.height) % period;
    for (int x = 0; x < in.width; ++x, s += 3, o += 3) {
      const int shade = d[m];
      o[0] = BYTE(zv::ClampByte(s[0] + shade));
      o[1] = BYTE(zv::ClampByte(s[1] + shade));
      o[2] = BYTE(zv::ClampByte(s[2] + shade));
      m += g.dx;
      if (m == period) m = 0;
      if (m < 0) m = period - 1;
    }
  });
}

void OneDirection(CZvImage& image, int period, double amount, Geometry g) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  Pass(src, zv::fx::ResultView(image), period, amount, g);
}

void TwoDirections(CZvImage& image, int period, double amount1, double amount2, Geometry g1, Geometry g2) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  Pass(src, src, period, amount1, g1);
  Pass(src, zv::fx::ResultView(image), period, amount2, g2);
}

}  // namespace

void CZvImage::BlindsVertical(int period, double amount) { OneDirection(*this, period, amount, kVertical); }
void CZvImage::BlindsHorizontal(int period, double amount) { OneDirection(*this, period, amount, kHorizontal); }
void CZvImage::BlindsLeftDiagonal(int period, double amount) { OneDirection(*this, period, amount, kLeftDiagonal); }
void CZvImage::BlindsRightDiagonal(int period, double amount) { OneDirection(*this, period, amount, kRightDiagonal); }

void CZvImage::BlindsVerticalHorizontal(int period, double amount1, double amount2) {
  TwoDirections(*this, period, amount1, amount2, kVertical, kHorizontal);
}

void CZvImage::BlindsBothDiagonals(int period, double amount1, double amount2) {
  TwoDirections(*this, period, amount1, amount2, kLeftDiagonal, kRightDiagonal);
}
