// The uniform spray preview: each pixel of the region taken from a random
// neighbour within range a (offsets a % a − a / 2 on both axes), resolved by
// the mirrored lookup. Seeds the C runtime's generator with 0 and draws
// pixel by pixel, rows from the top. A free function: the spray dialog and
// the sketch dialog both run it.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

PreviewImage PreviewSprayUniform(const PreviewImage& region, int a);

}  // namespace zv
