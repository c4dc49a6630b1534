/*
 * Turns positions into ramp weights and divisors, and finds the largest corner distance that
 * distance ramps divide by.
 */
#include "effects/core/ramp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zv::fx {

RampMix LinearMix(double w1, double w2) {
  const double sum = w1 + w2;
  const double divisor = std::trunc(sum);
  if (divisor != 0) return {w1, w2, divisor};
  // Weights 0.4 and 0.3: trunc(0.7) is 0, so 0.7 itself divides.
  if (sum > 0) return {w1, w2, sum};
  // Reached with a zero or negative sum: weights 0 and −0.5 give b, others a.
  if (w1 == 0 && w2 != 0) return {0, 1, 1};
  return {1, 0, 1};
}

// Width 5, bias 0.5, column 4: weights 0 and 2, divisor 2, so b exactly.
RampMix LeftToRightMix(double bias, int width, int x) { return LinearMix(bias * (width - 1 - x), (1 - bias) * x); }

RampMix TopToBottomMix(double bias, int height, int row) {
  return LinearMix(bias * row, (1 - bias) * (height - 1 - row));
}

RampMix DistanceMix(double distance, long long farthest, double bias) {
  if (farthest == 0) return {1, 0, 1};
  const double reach = double(farthest);
  const double d = distance / bias;
  return {reach - d, d, reach};
}

long long CircleReach(int width, int height, int cx, int cy) {
  const long long xs[2] = {0, width - 1LL}, ys[2] = {0, height - 1LL};
  double best = 0;
  for (long long xc : xs)
    for (long long yc : ys) {
      const double dx = double(cx - xc), dy = double(cy - yc);
      best = std::max(best, std::sqrt(dx * dx + dy * dy));
    }
  // Truncated: corner offsets 3 and 4 give 5, offsets 1 and 1 give 1.
  return (long long)best;
}

long long SquareReach(int width, int height, int cx, int cy) {
  const long long xs[2] = {0, width - 1LL}, ys[2] = {0, height - 1LL};
  long long best = 0;
  for (long long xc : xs)
    for (long long yc : ys) best = std::max(best, std::max(std::llabs(cx - xc), std::llabs(cy - yc)));
  return best;
}

// Size 10, c 3: max(3, 6) = 6.
long long BandReach(int size, int c) { return std::max(std::llabs(c), std::llabs(c - (size - 1LL))); }

}  // namespace zv::fx
