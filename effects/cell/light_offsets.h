// The offsets over which one light pixel spreads in the light diffusion:
// the whole disc, or the rays through the light at given angles, each clipped
// to the disc (dx² + dy² < R²). A ray of angle a within −π/4 .. π/4 (both
// ends included) takes dy = trunc(dx × tan a) for every dx; a steeper ray
// takes dx = trunc(dy × tan(π/2 − a)) for every dy. An offset on several
// rays is listed once.
#pragma once

#include <initializer_list>
#include <vector>

namespace zv::fx {

struct LightOffset {
  int dx = 0;
  int dy = 0;
  double d = 0;     // √(dx² + dy²)
  double rest = 0;  // R − d
  double fade = 0;  // (R − d) / R, for bounds only
};

// Offsets with |dx| <= maxDx and |dy| <= maxDy only (farther ones reach no
// pixel of the picture), ordered by distance.
std::vector<LightOffset> LightDiscOffsets(int radius, int maxDx, int maxDy);
std::vector<LightOffset> LightRayOffsets(int radius, std::initializer_list<double> angles, int maxDx, int maxDy);

}  // namespace zv::fx
