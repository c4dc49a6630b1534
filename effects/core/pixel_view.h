// A view of one 24-bit picture buffer: bottom-up rows of blue, green, red
// bytes, each row padded to a multiple of 4 bytes. Effect routines address
// pixels by (column, buffer row); buffer row 0 is the bottom of the picture.
#pragma once

#include "image/zv_image.h"

namespace zv::fx {

struct PixelView {
  BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  BYTE* Row(int row) const { return bits + std::ptrdiff_t(row) * stride; }
  BYTE* At(int x, int row) const { return Row(row) + 3 * std::ptrdiff_t(x); }
  bool Empty() const { return bits == nullptr || width <= 0 || height <= 0; }
};

// The result buffer, allocated zero-filled when it is missing.
PixelView ResultView(CZvImage& image);
// The source buffer as it stands (bits is null when there is none).
PixelView SourceView(const CZvImage& image);
PixelView OverlayView(const CZvImage& image);
PixelView MaskView(const CZvImage& image);

}  // namespace zv::fx
