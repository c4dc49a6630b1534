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

// combine(input, soft, width): writes a row of pixels into soft, which lies
// in the result.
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
    for (int y = first; y < end; ++y) combine(in.Row(y), soft.Row(y), soft.width);
  });
  image.FreeSource();
}

double Luma(const BYTE* p) { return zv::fx::LumaRGB(p[2], p[1], p[0]); }

// The two buffers never overlap: each channel on its own, whole rows at once.
template <class Channel>
auto PerChannel(Channel channel) {
  return [channel](const BYTE* __restrict s, BYTE* __restrict b, int width) {
    for (int k = 0; k < 3 * width; ++k) b[k] = channel(s[k], b[k]);
  };
}

// The input pixel where keep(its luma, the soft pixel's luma).
template <class Keep>
auto PerPixel(Keep keep) {
  return [keep](const BYTE* s, BYTE* b, int width) {
    for (int x = 0; x < width; ++x, s += 3, b += 3)
      if (keep(Luma(s), Luma(b))) b[0] = s[0], b[1] = s[1], b[2] = s[2];
  };
}

}  // namespace

void CZvImage::Pearl(int radius) {
  SoftLight(*this, radius, PerChannel([](int s, int b) { return BYTE(255 - std::abs(s - b)); }));
}

void CZvImage::SoftGlow(int radius) {
  SoftLight(*this, radius, PerChannel([](int s, int b) { return BYTE(std::abs(s - b)); }));
}

void CZvImage::Haze(int radius) {
  SoftLight(*this, radius, PerPixel([](double s, double b) { return s > b; }));
}

void CZvImage::Dull(int radius) {
  SoftLight(*this, radius, PerPixel([](double s, double b) { return s < b; }));
}
