/*
 * Builds the directional edge kernels as n × n grids of +1, −1 and 0, plus a row-mirrored copy for
 * buffers stored bottom row first.
 */
#include "sketch/edge_kernel.h"

namespace zv {

std::optional<EdgeKernel> DirectionalEdgeKernel(int direction, int sensitivity, int strength) {
  const int s = sensitivity, t = strength;
  if (direction < 0 || direction > 8 || direction == 4 || s < 1 || s > 5 || t < 1 || t > s)
    return std::nullopt;
  // The radio's cell in the 3 × 3 grid, as a step from the centre cell.
  const int dr = direction / 3 - 1, dc = direction % 3 - 1;
  EdgeKernel k;
  k.size = 2 * s + 1;
  k.weights.assign(std::size_t(k.size) * k.size, 0);
  const auto at = [&](int r, int c) -> short& { return k.weights[std::size_t(r) * k.size + c]; };
  // Only the t outermost steps i = s − t + 1 .. s are set. For s = 3 and t = 2, the cells 2 and 3
  // steps along the direction get +1 and their mirror cells get −1, so the entries sum to 0.
  for (int i = s - t + 1; i <= s; ++i) {
    at(s + i * dr, s + i * dc) = 1;
    at(s - i * dr, s - i * dc) = -1;
  }
  return k;
}

std::optional<EdgeKernel> DirectionalEdgeKernelBottomUp(int direction, int sensitivity, int strength) {
  std::optional<EdgeKernel> k = DirectionalEdgeKernel(direction, sensitivity, strength);
  if (!k) return k;
  const int n = k->size;
  // n is odd, so n / 2 swaps leave the middle row in place.
  for (int r = 0; r < n / 2; ++r)
    for (int c = 0; c < n; ++c)
      std::swap(k->weights[std::size_t(r) * n + c], k->weights[std::size_t(n - 1 - r) * n + c]);
  return k;
}

}  // namespace zv
