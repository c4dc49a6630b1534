#include "dialogs/cell/metal_preview.h"

#include "effects/core/metal_tone_curve.h"

namespace zv {

PreviewImage PreviewMetal(const PreviewImage& region, int strength, bool grey) {
  const fx::ToneCurve t = fx::ScaledMetalCurve(strength);
  return MapPixels(region, [&](int r, int g, int b, int* outR, int* outG, int* outB) {
    if (grey) {
      // Blue and green first, then red: some greys come out one lower.
      double v = 0.11 * b + 0.59 * g;
      v = v + 0.30 * r;
      r = g = b = PreviewChannel(v);
    }
    *outR = t[r], *outG = t[g], *outB = t[b];
  });
}

}  // namespace zv
