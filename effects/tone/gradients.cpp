// Two-colour gradients: a ramp from colour 1 to colour 2 scaled by each
// pixel's luma (black base), or the same on the inverted picture with
// inverted colours (white base). Rows are independent and run on all cores.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "effects/core/luma.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "effects/core/ramp.h"

namespace {

using zv::fx::PixelView;
using zv::fx::RampMix;

// kBlack multiplies each ramp value by luma / 255, so black pixels stay black; kWhite runs the
// same product on inverted colours and inverted luma and then inverts the result, so white pixels
// stay white.
enum class Base { kBlack, kWhite };

// The channels blue, green, red of a colour, inverted for the white base.
struct Channels {
  // Channel values in blue, green, red order, the byte order of a pixel. For the white base each
  // one is already 255 minus the colour's channel.
  double v[3];
  Channels(COLORREF c, Base base) {
    // COLORREF holds red in bits 0–7, green in 8–15 and blue in 16–23, so this reorders it to B,
    // G, R. For example 0x0000FF (pure red) gives {0, 0, 255}, and {255, 255, 0} for the white
    // base.
    const int bgr[3] = {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)};
    for (int i = 0; i < 3; ++i) v[i] = base == Base::kWhite ? 255 - bgr[i] : bgr[i];
  }
};

// mixAt(x, r) gives the ramp's mix at each pixel.
template <class MixAt>
void Gradient(CZvImage& image, COLORREF color2, COLORREF color1, Base base, MixAt mixAt) {
  // An empty source returns here, before the result view is taken.
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(image);
  const Channels c1(color1, base), c2(color2, base);
  // Each row reads only the source and writes only its own result row. mixAt is called from
  // several threads at once, so it must only read what it captures.
  zv::fx::ParallelRows(src.height, [&](int r) {
    for (int x = 0; x < src.width; ++x) {
      const RampMix mix = mixAt(x, r);
      const BYTE* p = src.At(x, r);
      BYTE* o = out.At(x, r);
      const double y = zv::fx::LumaRGB(p[2], p[1], p[0]);
      for (int c = 0; c < 3; ++c) {
        const double ramp = mix.Of(c1.v[c], c2.v[c]);
        // Black base, ramp 200, luma 128: 200 × 128 / 255 ≈ 100.4. White base with the same
        // colour: the ramp is 55, giving 255 − 55 × 127 / 255 ≈ 227.6. Luma 0 gives the ramp's own
        // colour there, and luma 255 stays white.
        const double v = base == Base::kBlack ? ramp * y * (1.0 / 255) : 255 - ramp * (255 - y) * (1.0 / 255);
        o[c] = BYTE(zv::ClampByte(v));
      }
    }
  });
}

void LeftToRight(CZvImage& m, COLORREF color2, COLORREF color1, double bias, Base base) {
  // LeftToRightMix depends on x alone, so each column's mix is worked out once rather than once
  // per pixel. A width of zero or less gives an empty table and no loop steps.
  std::vector<RampMix> columns(m.width > 0 ? m.width : 0);
  for (int x = 0; x < m.width; ++x) columns[x] = zv::fx::LeftToRightMix(bias, m.width, x);
  // The lambda refers to columns, which stays alive until Gradient has returned.
  Gradient(m, color2, color1, base, [&](int x, int) { return columns[x]; });
}

void TopToBottom(CZvImage& m, COLORREF color2, COLORREF color1, double bias, Base base) {
  const int h = m.height;
  Gradient(m, color2, color1, base, [=](int, int r) { return zv::fx::TopToBottomMix(bias, h, r); });
}

void Circle(CZvImage& m, COLORREF color2, COLORREF color1, int cx, int cy, double bias, Base base) {
  // Worked out once per call and captured by value for every row.
  const long long reach = zv::fx::CircleReach(m.width, m.height, cx, cy);
  Gradient(m, color2, color1, base, [=](int x, int r) {
    // Subtracting in long long keeps cx − x from overflowing int when cx lies far outside the
    // picture.
    const double dx = double(cx - (long long)x), dy = double(cy - (long long)r);
    return zv::fx::DistanceMix(std::sqrt(dx * dx + dy * dy), reach, bias);
  });
}

void CenterToLeftRight(CZvImage& m, COLORREF color2, COLORREF color1, int cx, double bias, Base base) {
  const long long reach = zv::fx::BandReach(m.width, cx);
  Gradient(m, color2, color1, base, [=](int x, int) {
    return zv::fx::DistanceMix(double(std::llabs(cx - (long long)x)), reach, bias);
  });
}

void CenterToTopBottom(CZvImage& m, COLORREF color2, COLORREF color1, int cy, double bias, Base base) {
  const long long reach = zv::fx::BandReach(m.height, cy);
  Gradient(m, color2, color1, base, [=](int, int r) {
    return zv::fx::DistanceMix(double(std::llabs(cy - (long long)r)), reach, bias);
  });
}

void Square(CZvImage& m, COLORREF color2, COLORREF color1, int cx, int cy, double bias, Base base) {
  const long long reach = zv::fx::SquareReach(m.width, m.height, cx, cy);
  Gradient(m, color2, color1, base, [=](int x, int r) {
    // Chebyshev distance gives square contours. With centre (10, 10) and pixel (13, 6) the
    // distance is max(3, 4) = 4.
    const long long d = std::max(std::llabs(cx - (long long)x), std::llabs(cy - (long long)r));
    return zv::fx::DistanceMix(double(d), reach, bias);
  });
}

}  // namespace

// Each public member passes color2 and color1 through in the same order and adds only the base.
void CZvImage::GradientLeftToRightBlackBase(COLORREF color2, COLORREF color1, double bias) {
  LeftToRight(*this, color2, color1, bias, Base::kBlack);
}
void CZvImage::GradientLeftToRightWhiteBase(COLORREF color2, COLORREF color1, double bias) {
  LeftToRight(*this, color2, color1, bias, Base::kWhite);
}
void CZvImage::GradientTopToBottomBlackBase(COLORREF color2, COLORREF color1, double bias) {
  TopToBottom(*this, color2, color1, bias, Base::kBlack);
}
void CZvImage::GradientTopToBottomWhiteBase(COLORREF color2, COLORREF color1, double bias) {
  TopToBottom(*this, color2, color1, bias, Base::kWhite);
}
void CZvImage::GradientCircleBlackBase(COLORREF color2, COLORREF color1, int cx, int cy, double bias) {
  Circle(*this, color2, color1, cx, cy, bias, Base::kBlack);
}
void CZvImage::GradientCircleWhiteBase(COLORREF color2, COLORREF color1, int cx, int cy, double bias) {
  Circle(*this, color2, color1, cx, cy, bias, Base::kWhite);
}
// Only cx places the band; the distance is measured along x alone.
void CZvImage::GradientCenterToLeftRightBlackBase(COLORREF color2, COLORREF color1, int cx, int, double bias) {
  CenterToLeftRight(*this, color2, color1, cx, bias, Base::kBlack);
}
void CZvImage::GradientCenterToLeftRightWhiteBase(COLORREF color2, COLORREF color1, int cx, int, double bias) {
  CenterToLeftRight(*this, color2, color1, cx, bias, Base::kWhite);
}
void CZvImage::GradientCenterToTopBottomBlackBase(COLORREF color2, COLORREF color1, int, int cy, double bias) {
  CenterToTopBottom(*this, color2, color1, cy, bias, Base::kBlack);
}
void CZvImage::GradientCenterToTopBottomWhiteBase(COLORREF color2, COLORREF color1, int, int cy, double bias) {
  CenterToTopBottom(*this, color2, color1, cy, bias, Base::kWhite);
}
void CZvImage::GradientSquareBlackBase(COLORREF color2, COLORREF color1, int cx, int cy, double bias) {
  Square(*this, color2, color1, cx, cy, bias, Base::kBlack);
}
void CZvImage::GradientSquareWhiteBase(COLORREF color2, COLORREF color1, int cx, int cy, double bias) {
  Square(*this, color2, color1, cx, cy, bias, Base::kWhite);
}
