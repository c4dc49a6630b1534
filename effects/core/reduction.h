// The reduction of the reduced-image effects: the source shrunk to 1/n by
// block averages. With w = W / n and h = H / n, sx = w / (W − 1) and
// sy = h / (H − 1), reduced pixel (c, r) is the mean of the source columns
// trunc(c / sx) .. + trunc(1 / sx) − 1 and rows trunc(r / sy) .. + trunc(1 / sy) − 1
// (an empty block counts as one pixel of black). So the blocks need not touch.
//
// n is limited to the smaller side of the picture, and a side of one pixel
// divides by 1 instead of W − 1 = 0 (H − 1 = 0).
#pragma once

#include "effects/core/pixel_view.h"

namespace zv::fx {

struct Reduced {
  int width = 0;
  int height = 0;
  // Rows bottom-up, 3 bytes a pixel, no padding; picture memory.
  CZvImage::OwnedBuffer pixels;

  const BYTE* At(int column, int row) const { return pixels.get() + 3 * (std::size_t(row) * width + column); }
};

// The n that a picture of this size can be reduced by, or 0 when it cannot
// (n below 1, an empty picture).
int UsableDivisor(int width, int height, int n);

// Reduces the source by n (already usable); the bar steps once per reduced row.
Reduced Reduce(const PixelView& source, int n);

}  // namespace zv::fx
