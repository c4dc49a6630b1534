// The previews of the six blinds: brightness ramps repeated in stripes of a
// period a, counted from the region's own edges. A ramp of amount A over a
// position p adds trunc((p mod a − a div 2) × A) to the three channels of a
// pixel, each clamped to 0..255 (the two-ramp modes clamp between ramps).
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// mode: 0 横方向 (p = y), 1 縦方向 (p = x), 2 左斜め (p = x + (h − 1 − y)),
// 3 右斜め (p = (w − 1 − x) + (h − 1 − y)), 4 縦横 (x with amount1, then y
// with amount2), 5 両斜め (左斜め with amount1, then 右斜め with amount2);
// another mode, or a period below 1, leaves the region as it is.
PreviewImage PreviewBlinds(const PreviewImage& region, int mode, int period, double amount1, double amount2 = 0.0);

}  // namespace zv
