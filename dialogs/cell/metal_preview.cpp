#include "dialogs/cell/metal_preview.h"

#include "effects/core/metal_tone_curve.h"

namespace zv {

PreviewImage PreviewMetal(const PreviewImage& region, int strength, bool grey) {
  const fx::ToneCurve curve = fx::ScaledMetalCurve(strength);
  return MapPixels(region, [&](int r, int g, int b, int* outR, int* outG, int* outB) {
    if (grey) {
      // (0.11 B + 0.59 G) + 0.30 R: some greys come out one lower.
      const int v = PreviewChannel(0.11 * b + 0.59 * g + 0.30 * r);
      r = g = b = v;
    }
    *outR = curve[std::size_t(r)];
    *outG = curve[std::size_t(g)];
    *outB = curve[std::size_t(b)];
  });
}

}  // namespace zv
