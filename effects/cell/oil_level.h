// The oil painting's brightness level of a pixel: its luma added as
// (G × 0.59 + R × 0.3) + B × 0.11, truncated, then divided by the roughness
// in integer division. Grey 128 has luma 127.99999999999999 and so level 12
// at roughness 10.
#pragma once

#include "effects/core/luma.h"
#include "platform/win_types.h"

namespace zv::fx {

inline int OilLevel(const BYTE* bgr, int roughness) {
  return int(LumaGRB(bgr[2], bgr[1], bgr[0])) / roughness;
}

}  // namespace zv::fx
