/*
 * Builds cone kernel weights as 8 minus the rounded distance from the centre cell, and sums them
 * for the divisor.
 */
#include "effects/core/cone_kernels.h"

#include <cmath>

namespace zv::fx {

std::vector<short> ConeKernel(int level) {
  if (level < 1 || level > 5) return {};
  const int n = 2 * level + 1;
  std::vector<short> weights(std::size_t(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // No distance that occurs ends in exactly .5.
      const double d = std::sqrt(double((r - level) * (r - level) + (c - level) * (c - level)));
      weights[std::size_t(r) * n + c] = short(8 - int(std::round(d)));
    }
  return weights;
}

int ConeDivisor(int level) {
  int sum = 0;
  // Level 1 has a centre of 8, four sides of 7 and four corners of 8 − round(√2) = 7, so 64.
  for (short w : ConeKernel(level)) sum += w;
  return sum;
}

}  // namespace zv::fx
