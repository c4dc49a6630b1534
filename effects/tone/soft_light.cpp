// The soft-light effects: pearl, haze, dull and soft glow. The soft picture
// is the sprayed input blurred six times in place with the pyramid kernel;
// each pass reads its own earlier output, so the passes run one after the
// other (each pass is spread over the cores as a wavefront by the in-place
// convolution itself).
#include <cstdlib>

#include "effects/core/cone_kernels.h"
#include "effects/core/luma.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

using zv::fx::PixelView;
using zv::fx::kPyramidDivisor;
using zv::fx::PyramidKernel11;

constexpr int kBlurPasses = 6;

// combine(input, soft): writes the pixel into soft, which lies in the result.
template <class Combine>
void SoftLight(CZvImage& image, int radius, Combine combine) {
  if (!image.resultPixels || image.width <= 0 || image.height <= 0) return;
  image.CopyResultToSource();
  image.SprayUniform(radius);
  image.CopyResultToOverlay();
  for (int pass = 0; pass < kBlurPasses; ++pass) image.ConvolveOverlay(PyramidKernel11, 11, kPyramidDivisor);
  image.CopyOverlayToResult();
  image.FreeOverlay();
  const PixelView in = zv::fx::SourceView(image);
  const PixelView soft = zv::fx::ResultView(image);
  for (int y = 0; y < soft.height; ++y) {
    zv::RowStep step;
    for (int x = 0; x < soft.width; ++x) combine(in.At(x, y), soft.At(x, y));
  }
  image.FreeSource();
}

double Luma(const BYTE* p) { return zv::fx::LumaRGB(p[2], p[1], p[0]); }

}  // namespace

void CZvImage::Pearl(int radius) {
  SoftLight(*this, radius, [](const BYTE* s, BYTE* b) {
    for (int c = 0; c < 3; ++c) b[c] = BYTE(255 - std::abs(s[c] - b[c]));
  });
}

void CZvImage::SoftGlow(int radius) {
  SoftLight(*this, radius, [](const BYTE* s, BYTE* b) {
    for (int c = 0; c < 3; ++c) b[c] = BYTE(std::abs(s[c] - b[c]));
  });
}

void CZvImage::Haze(int radius) {
  SoftLight(*this, radius, [](const BYTE* s, BYTE* b) {
    if (Luma(s) > Luma(b)) b[0] = s[0], b[1] = s[1], b[2] = s[2];
  });
}

void CZvImage::Dull(int radius) {
  SoftLight(*this, radius, [](const BYTE* s, BYTE* b) {
    if (Luma(s) < Luma(b)) b[0] = s[0], b[1] = s[1], b[2] = s[2];
  });
}
