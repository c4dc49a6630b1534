// The hue model of the colour filters and hue gradients: a pixel keeps its
// luma Y and its chroma C = √(U² + V²) (U = B − Y, V = R − Y, both taken from
// the bytes themselves) and takes a new hue h in whole degrees, 0 on the
// blue axis and 90 on the red one:
//   θ = 3.14159265358979 × h × 0.005555555555555556
//   red = Y + C sin θ, blue = Y + C cos θ,
//   green = Y + C × (−0.3 sin θ − 0.11 cos θ) × 1.6949152542372883.
#pragma once

#include <vector>

#include "effects/core/luma.h"
#include "image/zv_image.h"

namespace zv::fx {

// B − Y = (0.89 B − 0.59 G) − 0.30 R; R − Y is luma.h's RedDiffRGB.
inline double ColourDiffBlue(double r, double g, double b) { return 0.89 * b - 0.59 * g - 0.30 * r; }

// What a hue contributes: sin θ, cos θ and the green factor
// −0.3 sin θ − 0.11 cos θ.
struct HueAxes {
  double sine = 0;
  double cosine = 0;
  double green = 0;
};

HueAxes AxesOfHue(int hue);

// Recolours one pixel (bytes blue, green, red) to the hue.
void ApplyHue(const BYTE* in, const HueAxes& axes, BYTE* out);

// The axes of every hue in lo .. hi, computed once; hues outside come from
// AxesOfHue directly.
class HueTable {
 public:
  HueTable(long long lo, long long hi);
  HueAxes operator()(int hue) const {
    const long long i = (long long)hue - lo_;
    return i >= 0 && i < (long long)axes_.size() ? axes_[std::size_t(i)] : AxesOfHue(hue);
  }

 private:
  long long lo_;
  std::vector<HueAxes> axes_;
};

}  // namespace zv::fx
