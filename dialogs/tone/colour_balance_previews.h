// The previews of the three-slider colour adjustments, each on a region
// (top row first) with the slider positions s1, s2, s3; a clamped value is
// 0 below 0 and 255 above 255.
#pragma once

#include "dialogs/core/preview_image.h"

class CZvImage;

namespace zv {

struct MeanColor {
  int red = 0, green = 0, blue = 0;
};

// R + s1, G + s2, B + s3.
PreviewImage PreviewColorBalance(const PreviewImage& region, int s1, int s2, int s3);
// Cyan s1, magenta s2, yellow s3: red R + s2 + s3 − 3 s1, green G + s1 + s3
// − 3 s2, blue B + s1 + s2 − 3 s3.
PreviewImage PreviewCmy(const PreviewImage& region, int s1, int s2, int s3);
// Hue by s1 degrees, chroma by s2, luma by s3.
PreviewImage PreviewHueSaturation(const PreviewImage& region, int s1, int s2, int s3);
// Moves the picture's mean colour to (s1, s2, s3).
PreviewImage PreviewAverageColor(const PreviewImage& region, int s1, int s2, int s3, const MeanColor& mean);
// Gamma s / 10 per channel: 255 × (c / 255)^(1 / (s × 0.1)).
PreviewImage PreviewGamma(const PreviewImage& region, int s1, int s2, int s3);

// The mean colour of the picture's result buffer: 64-bit sums of each
// channel divided by the rows and then by the columns; black without a
// result.
MeanColor MeanResultColor(const CZvImage& picture);

}  // namespace zv
