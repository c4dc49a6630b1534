// The directional edge kernels of the contour, ink and sketch effects: for a
// direction (the 3 × 3 radio grid, 中央 = 4 has none), a sensitivity s (the
// half-size, 1..5) and a strength t (1..s), an n × n kernel, n = 2s + 1, that
// weighs +1 the t outermost pixels on the named side of the centre and −1 as
// many on the opposite side. Divisor 1; the entries sum to 0.
#pragma once

#include <optional>
#include <vector>

namespace zv {

struct EdgeKernel {
  int size = 0;               // n = 2s + 1
  std::vector<short> weights;  // n × n, row by row
};

// Top-down: row 0 is the top row of the window as seen on screen (for the
// previews, which read their region top row first). Nothing for direction 4,
// a direction outside 0..8, s outside 1..5 or t outside 1..s.
std::optional<EdgeKernel> DirectionalEdgeKernel(int direction, int sensitivity, int strength);

// The same kernel with its rows in reverse order, for the picture routines,
// whose buffers hold the bottom row first.
std::optional<EdgeKernel> DirectionalEdgeKernelBottomUp(int direction, int sensitivity, int strength);

}  // namespace zv
