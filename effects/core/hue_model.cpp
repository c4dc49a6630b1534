/*
 * Recolours pixels to a fixed hue while keeping their luma and chroma. The sine, cosine and green
 * factor of every hue in a range are cached, so each is computed once.
 */
#include "effects/core/hue_model.h"

#include <algorithm>
#include <cmath>

#include "effects/core/constants.h"
#include "effects/core/luma.h"

namespace zv::fx {

namespace {
double Clamp255(double v) { return v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v); }
}  // namespace

HueAxes AxesOfHue(int hue) {
  const double theta = kPiWritten * hue * 0.005555555555555556;
  HueAxes a;
  a.sine = std::sin(theta);
  a.cosine = std::cos(theta);
  a.green = -0.3 * a.sine - 0.11 * a.cosine;
  return a;
}

void ApplyHue(const BYTE* in, const HueAxes& axes, BYTE* out) {
  const double r = in[2], g = in[1], b = in[0];
  const double y = Clamp255(LumaRGB(r, g, b));
  const double u = ColourDiffBlue(r, g, b);
  const double v = RedDiffRGB(r, g, b);
  const double c = Clamp255(std::sqrt(u * u + v * v));
  out[2] = BYTE(ClampByte(y + c * axes.sine));
  out[0] = BYTE(ClampByte(y + c * axes.cosine));
  out[1] = BYTE(ClampByte(y + c * axes.green * 1.6949152542372883));
}

HueTable::HueTable(long long lo, long long hi) : lo_(lo) {
  // A table only for spans the dialogs can produce; wider ones compute each hue.
  constexpr long long kMaxSpan = 1 << 20;
  // An inverted range, or a span of 2^20 or more, leaves the table empty, so operator() falls back
  // to AxesOfHue for every hue.
  if (hi < lo || hi - lo >= kMaxSpan) return;
  axes_.resize(std::size_t(hi - lo + 1));
  // For example, lo −10 and hi 10 give 21 entries, with hue −10 at index 0.
  for (long long h = lo; h <= hi; ++h) axes_[std::size_t(h - lo)] = AxesOfHue(int(h));
}

}  // namespace zv::fx
