// Convolution with a square integer kernel, in three flavours: source into
// result, overlay in place, and the unsharp mask. The pass itself, with its
// border rule and the order of its regions, is image/kernel_pass.h.
#include "image/kernel_pass.h"
#include "image/zv_image.h"

namespace {

bool KernelUsable(const short* kernel, int size, int divisor) {
  return kernel && size > 0 && size % 2 == 1 && divisor != 0;
}

}  // namespace

void CZvImage::Convolve(const short* kernel, int size, int divisor) {
  if (!KernelUsable(kernel, size, divisor) || !sourcePixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();
  zv::RunKernelPass({sourcePixels, resultPixels, width, height, Stride(), kernel, size, divisor});
}

void CZvImage::ConvolveOverlay(const short* kernel, int size, int divisor) {
  if (!KernelUsable(kernel, size, divisor) || !overPixels) return;
  zv::RunKernelPass({overPixels, overPixels, width, height, Stride(), kernel, size, divisor});
}

void CZvImage::UnsharpMask(const short* kernel, int size, int divisor, float amount) {
  if (!KernelUsable(kernel, size, divisor) || !sourcePixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();
  zv::RunKernelPass({sourcePixels, resultPixels, width, height, Stride(), kernel, size, divisor,
                     zv::KernelOutput::kUnsharp, amount});
}
