// The nine regions a kernel pass walks, in its order: the interior first,
// then the corners and edges whose windows reach past the picture. Plain
// reference passes in the tests walk them the same way.
#pragma once

#include <algorithm>
#include <array>

namespace zvtest {

struct PassRegion {
  int r0, r1, c0, c1;  // rows [r0, r1), columns [c0, c1)
};

// Regions of a W × H picture under a kernel reaching e pixels each way.
inline std::array<PassRegion, 9> NineRegions(int W, int H, int e) {
  const int lowR = std::min(e, H), lowC = std::min(e, W);
  const int topR = std::max(H - e, lowR), rightC = std::max(W - e, lowC);
  const int midR = std::max(e, H - e), midC = std::max(e, W - e);
  return {{{e, midR, e, midC},
           {topR, H, rightC, W},
           {e, midR, rightC, W},
           {topR, H, e, midC},
           {0, lowR, 0, lowC},
           {e, midR, 0, lowC},
           {0, lowR, e, midC},
           {0, lowR, rightC, W},
           {topR, H, 0, lowC}}};
}

}  // namespace zvtest
