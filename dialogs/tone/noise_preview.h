// The preview of ノイズを加える: square dots of one colour over the region,
// on a grid whose step is the roughness (均等) or where the generator's
// draw modulo the roughness is 0 (ランダム, seeded with 0 at every call, one
// draw per pixel in raster order from the top-left corner).
#pragma once

#include "dialogs/core/preview_image.h"
#include "platform/win_types.h"

namespace zv {

// A dot at (x, y) covers x..x + size − 1 and y..y + size − 1, cut at the
// region's edges. size is taken within 1..10 and roughness within
// 10..10000, the ranges of the dialog's edits.
PreviewImage PreviewNoise(const PreviewImage& region, int size, int roughness, bool uniform, COLORREF color);

}  // namespace zv
