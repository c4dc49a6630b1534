// Luma and colour differences, each named by the order in which its terms
// are added: every addition is rounded to a double and the sum is usually
// truncated, so the order shows in the result (grey 128 gives 127 under
// LumaRGB and 128 under LumaBGR). Never use one for another.
#pragma once

namespace zv::fx {

// (0.30 R + 0.59 G) + 0.11 B
inline double LumaRGB(double r, double g, double b) { return 0.30 * r + 0.59 * g + 0.11 * b; }
// (0.11 B + 0.59 G) + 0.30 R
inline double LumaBGR(double r, double g, double b) { return 0.11 * b + 0.59 * g + 0.30 * r; }
// (0.59 G + 0.30 R) + 0.11 B
inline double LumaGRB(double r, double g, double b) { return 0.59 * g + 0.30 * r + 0.11 * b; }

// The colour differences of the hue, saturation and brightness shift:
// R − Y as (0.70 R − 0.59 G) − 0.11 B and B − Y as 0.89 B − (0.30 R + 0.59 G).
inline double RedDiffRGB(double r, double g, double b) { return 0.70 * r - 0.59 * g - 0.11 * b; }
inline double BlueDiffBRG(double r, double g, double b) { return 0.89 * b - (0.30 * r + 0.59 * g); }

}  // namespace zv::fx
