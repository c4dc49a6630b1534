// The hue, saturation and brightness shift of one pixel, shared by the
// result and overlay forms of the colour correction. The pixel is taken
// apart into luma and the two colour differences, its angle and chroma are
// moved and it is rebuilt; every rebuilt channel is truncated, so even a
// shift of (0, 0, 0) changes some colours by one.
#pragma once

#include "platform/win_types.h"

namespace zv::fx {

struct HsbShift {
  double hue = 0;
  double saturation = 0;
  double brightness = 0;
};

// bgr: blue, green, red bytes; out may be the same pixel.
void ShiftHsbPixel(const BYTE* bgr, BYTE* out, const HsbShift& shift);

}  // namespace zv::fx
