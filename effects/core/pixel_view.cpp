/*
 * Builds PixelViews over one image's source, overlay, mask or result buffer; all share the image's
 * width, height and stride, and only the result view fixes 3 bytes a pixel and allocates.
 */
#include "effects/core/pixel_view.h"

namespace zv::fx {

namespace {
PixelView ViewOf(const CZvImage& image, BYTE* bits) { return PixelView{bits, image.width, image.height, image.Stride()}; }
}  // namespace

PixelView ResultView(CZvImage& image) {
  image.bytesPerPixel = 3;
  if (!image.resultPixels && image.width > 0 && image.height > 0) image.resultPixels = image.AllocBuffer();
  return ViewOf(image, image.resultPixels);
}

PixelView SourceView(const CZvImage& image) { return ViewOf(image, image.sourcePixels); }
PixelView OverlayView(const CZvImage& image) { return ViewOf(image, image.overPixels); }
PixelView MaskView(const CZvImage& image) { return ViewOf(image, image.maskPixels); }

}  // namespace zv::fx
