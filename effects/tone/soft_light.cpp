// The soft-light effects: pearl, haze, dull and soft glow. The soft picture
// is the sprayed input blurred six times in place with the pyramid kernel;
// each pass reads its own earlier output, so the passes run one after the
// other, each spread over the cores as a wavefront by the in-place pass.
//
// The passes run in the result buffer, which holds the sprayed picture: the
// overlay would only carry a copy of it there and back, and the bytes of an
// in-place pass do not depend on the buffer it runs in. The overlay is freed
// as the copy would have left it.
#include <cstdlib>

#include "effects/core/cone_kernels.h"
#include "effects/core/luma.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/kernel_pass.h"
#include "image/zv_image.h"

namespace {

using zv::fx::PixelView;
using zv::fx::kPyramidDivisor;
using zv::fx::PyramidKernel11;

constexpr int kBlurPasses = 6;
// Rows of the combination handed to a thread at a time.
constexpr int kBandRows = 16;

// combine(input, soft): writes the pixel into soft, which lies in the result.
template <class Combine>
void SoftLight(CZvImage& image, int radius, Combine combine) {
  if (!image.resultPixels || image.width <= 0 || image.height <= 0) return;
  image.CopyResultToSource();
  image.SprayUniform(radius);
  image.FreeOverlay();
  for (int pass = 0; pass < kBlurPasses; ++pass)
    zv::RunKernelPass({image.resultPixels, image.resultPixels, image.width, image.height, image.Stride(),
                       PyramidKernel11, 11, kPyramidDivisor});
  const PixelView in = zv::fx::SourceView(image);
  const PixelView soft = zv::fx::ResultView(image);
  zv::fx::ParallelBandsStepped(soft.height, kBandRows, 1, [&](int first, int end) {
    for (int y = first; y < end; ++y)
      for (int x = 0; x < soft.width; ++x) combine(in.At(x, y), soft.At(x, y));
  });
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
