// Fade-outs: each channel a weighted mean of the picture and the colour,
// without luma. Rows are independent and run on all cores.
#include <cmath>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "effects/core/ramp.h"

namespace {

using zv::fx::PixelView;
using zv::fx::RampMix;

// mixAt(x, r) gives the mix at each pixel; colourFirst puts the colour at
// the start of the ramp (value a) and the picture at its end.
template <class MixAt>
void Fade(CZvImage& image, COLORREF color, bool colourFirst, MixAt mixAt) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(image);
  const double bgr[3] = {double((color >> 16) & 255), double((color >> 8) & 255), double(color & 255)};
  zv::fx::ParallelRows(src.height, [&](int r) {
    for (int x = 0; x < src.width; ++x) {
      const RampMix mix = mixAt(x, r);
      const BYTE* p = src.At(x, r);
      BYTE* o = out.At(x, r);
      for (int c = 0; c < 3; ++c) {
        const double v = colourFirst ? mix.Of(bgr[c], p[c]) : mix.Of(p[c], bgr[c]);
        o[c] = BYTE(zv::ClampByte(v));
      }
    }
  });
}

void Across(CZvImage& m, COLORREF color, double bias, bool colourFirst) {
  std::vector<RampMix> columns(m.width > 0 ? m.width : 0);
  for (int x = 0; x < m.width; ++x) columns[x] = zv::fx::LeftToRightMix(bias, m.width, x);
  Fade(m, color, colourFirst, [&](int x, int) { return columns[x]; });
}

void Along(CZvImage& m, COLORREF color, double bias, bool colourFirst) {
  const int h = m.height;
  Fade(m, color, colourFirst, [=](int, int r) { return zv::fx::TopToBottomMix(bias, h, r); });
}

}  // namespace

void CZvImage::FadeOutRight(COLORREF color, COLORREF, double bias) { Across(*this, color, bias, false); }
void CZvImage::FadeOutLeft(COLORREF color, COLORREF, double bias) { Across(*this, color, bias, true); }
void CZvImage::FadeOutDown(COLORREF color, COLORREF, double bias) { Along(*this, color, bias, false); }
void CZvImage::FadeOutUp(COLORREF color, COLORREF, double bias) { Along(*this, color, bias, true); }

void CZvImage::FadeOutCircle(COLORREF color, COLORREF, int cx, int cy, double bias) {
  const long long reach = zv::fx::CircleReach(width, height, cx, cy);
  Fade(*this, color, false, [=](int x, int r) {
    const double dx = double(cx - (long long)x), dy = double(cy - (long long)r);
    return zv::fx::DistanceMix(std::sqrt(dx * dx + dy * dy), reach, bias);
  });
}
