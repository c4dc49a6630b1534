// Colour filter patterns: a one-pixel pattern of one colour over the picture.
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"

namespace {

using zv::fx::PixelView;

// Every output pixel is either the colour or the source pixel at the same spot, as covered(x, y)
// decides.
template <class Covered>
void Pattern(CZvImage& image, COLORREF color, Covered covered) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(image);
  // COLORREF keeps red in its low byte, so bgr holds blue, green, red, the pixels' byte order.
  const BYTE bgr[3] = {BYTE((color >> 16) & 255), BYTE((color >> 8) & 255), BYTE(color & 255)};
  zv::fx::ParallelRows(src.height, [&](int y) {
    for (int x = 0; x < src.width; ++x) {
      const BYTE* from = covered(x, y) ? bgr : src.At(x, y);
      BYTE* o = out.At(x, y);
      o[0] = from[0];
      o[1] = from[1];
      o[2] = from[2];
    }
  });
}

}  // namespace

void CZvImage::ColorFilterStripesHorizontal(COLORREF color) {
  Pattern(*this, color, [](int, int y) { return (y & 1) != 0; });
}
void CZvImage::ColorFilterStripesVertical(COLORREF color) {
  Pattern(*this, color, [](int x, int) { return (x & 1) != 0; });
}
void CZvImage::ColorFilterHighDensity(COLORREF color) {
  // Covered unless both coordinates are even: three pixels in every two by two.
  Pattern(*this, color, [](int x, int y) { return (x & 1) != 0 || (y & 1) != 0; });
}
void CZvImage::ColorFilterMediumDensity(COLORREF color) {
  // A checkerboard whose covered squares include (0, 0).
  Pattern(*this, color, [](int x, int y) { return ((x + y) & 1) == 0; });
}
void CZvImage::ColorFilterLowDensity(COLORREF color) {
  // Only pixels with both coordinates odd: one in every two by two.
  Pattern(*this, color, [](int x, int y) { return (x & 1) != 0 && (y & 1) != 0; });
}
