// The hue model of the hue previews: a pixel keeps its luma and its chroma
// and takes a hue given in whole degrees; its own hue is dropped, so grey
// stays grey.
#pragma once

#include "platform/win_types.h"

namespace zv::fx {

struct LumaChroma {
  double luma = 0;    // 0.11 B + 0.59 G + 0.30 R, clamped to 0..255
  double chroma = 0;  // √(U² + V²), clamped to 0..255
};

LumaChroma LumaChromaOf(int blue, int green, int red);

// The colour of that luma and chroma at hue (degrees); each channel
// truncated toward zero and clamped to 0..255.
void ColorAtHue(const LumaChroma& lc, int hue, BYTE* red, BYTE* green, BYTE* blue);

}  // namespace zv::fx
