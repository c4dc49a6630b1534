#include "effects/core/hue_model.h"

#include <cmath>

#include "effects/core/constants.h"

namespace zv::fx {
namespace {

// Above 255 gives 255; anything not ≥ 0 (NaN too) gives 0.
double Clamp255(double v) {
  if (!(v >= 0.0)) return 0.0;
  return v > 255.0 ? 255.0 : v;
}

BYTE Channel(double v) { return BYTE(std::trunc(Clamp255(v))); }

}  // namespace

LumaChroma LumaChromaOf(int blue, int green, int red) {
  const double b = blue, g = green, r = red;
  const double y = 0.11 * b + 0.59 * g + 0.30 * r;
  const double u = 0.89 * b - (0.59 * g + 0.30 * r);
  const double v = 0.7 * r - 0.59 * g - 0.11 * b;
  return LumaChroma{Clamp255(y), Clamp255(std::sqrt(u * u + v * v))};
}

void ColorAtHue(const LumaChroma& lc, int hue, BYTE* red, BYTE* green, BYTE* blue) {
  const double a = hue * kPiWritten * 0.005555555555555556;
  const double s = std::sin(a), c = std::cos(a);
  *red = Channel(std::trunc(lc.luma + lc.chroma * s));
  *green = Channel(std::trunc(lc.luma + lc.chroma * (-0.3 * s - 0.11 * c) * 1.6949152542372883));
  *blue = Channel(std::trunc(lc.luma + lc.chroma * c));
}

}  // namespace zv::fx
