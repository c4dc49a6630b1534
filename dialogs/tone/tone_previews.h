// The previews of the one-slider tone corrections, each on a region (top
// row first) with the slider's position v; every channel is computed in
// double, clamped to 0..255 and truncated.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// 255 / (255 − 2v) × (c − v) on every channel; v = 0 leaves the region as it is.
PreviewImage PreviewContrast(const PreviewImage& region, int v);
// c + v on every channel; v = 0 leaves the region as it is.
PreviewImage PreviewBrightness(const PreviewImage& region, int v);
// n levels: every band of width 255 / n becomes its upper bound, the last
// band (up to 255) 255. Fewer than one level leaves the region as it is.
PreviewImage PreviewPosterize(const PreviewImage& region, int levels);
// White where 0.11 B + 0.59 G + 0.30 R > threshold, else black.
PreviewImage PreviewTwoLevels(const PreviewImage& region, int threshold);

}  // namespace zv
