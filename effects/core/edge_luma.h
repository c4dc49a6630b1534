// The brightness the edge effects compare: red weighs 0.33 there, not the
// 0.30 of the ordinary luma, so the weights add up to 1.03. Added in the
// order (0.11 B + 0.59 G) + 0.33 R.
#pragma once

namespace zv::fx {

inline double EdgeLumaBGR(double r, double g, double b) { return 0.11 * b + 0.59 * g + 0.33 * r; }

}  // namespace zv::fx
