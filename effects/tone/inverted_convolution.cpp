// Inverted convolution: the convolution pass of the picture class with 255
// minus the quotient written, clamped (image/kernel_pass.h: the rows on all
// cores, the same mirrored borders).
#include "image/kernel_pass.h"
#include "image/zv_image.h"

void CZvImage::ConvolveInverted(const short* kernel, int size, int divisor) {
  if (!kernel || size <= 0 || size % 2 == 0 || divisor == 0 || !sourcePixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();
  zv::RunKernelPass({sourcePixels, resultPixels, width, height, Stride(), kernel, size, divisor,
                     zv::KernelOutput::kInverted});
}
