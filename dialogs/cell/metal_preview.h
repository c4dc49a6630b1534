// The metal preview: every channel (of the grey picture in grey mode)
// through the saw-tooth tone curve scaled by strength (10..70). A free
// function: the metal dialog and the sketch dialog both run it.
#pragma once

#include <array>

#include "dialogs/core/preview_image.h"

namespace zv {

// The curve scaled by strength: 255 − ((255 − curve[i]) × strength) / 10,
// the curve rising from 219 to 255 and falling back in periods of 73.
std::array<int, 256> MetalToneTable(int strength);

PreviewImage PreviewMetal(const PreviewImage& region, int strength, bool grey);

}  // namespace zv
