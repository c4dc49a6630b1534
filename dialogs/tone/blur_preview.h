// The previews of the blur and sharpen family: convolutions of a region (top
// row first, kernel row 0 on the window's top row), the Gaussian blur, the
// brightness maximum and minimum, and the kernels the dialogs build.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/core/preview_image.h"

namespace zv {

using PreviewRowDone = std::function<void()>;

// Per channel: sum of kernel × window from 0, divided by divisor (truncated
// toward zero), clamped to 0..255. A band of (size − 1) / 2 pixels along the
// edges is white. A divisor of 0 or a kernel that is not size × size leaves
// the region as it is. rowDone runs once per computed row.
PreviewImage PreviewConvolve(const PreviewImage& region, const std::vector<short>& kernel, int size, int divisor,
                             const PreviewRowDone& rowDone = {});
// The same kernel passes times in place: each new value (clamped at once) is
// written back, so later windows of the pass read it; the edge band keeps
// its unprocessed values for the windows and is shown white.
PreviewImage PreviewConvolvePasses(const PreviewImage& region, const std::vector<short>& kernel, int size,
                                   int divisor, int passes, const PreviewRowDone& rowDone = {});
// Separable Gaussian, R = trunc(3 sigma) taps a side, horizontal then
// vertical, taps outside the region skipped and the weights renormalised.
// A sigma that is not above 0 leaves the region as it is.
PreviewImage PreviewGaussian(const PreviewImage& region, double sigma);
// Per channel the maximum (or minimum) over the offsets of the shape (0 円形,
// 1 矩形, 2 ひし形, 3 水平, 4 垂直, 5 右斜め, 6 左斜め, 7 十字, 8 斜め十時)
// within radius, clipped at the region's edges.
PreviewImage PreviewMaxMin(const PreviewImage& region, bool maximum, int radius, int shape);
// (1 + amount) × value − amount × blur, in float, with the blur of the kernel
// as PreviewConvolve; the edge band is white.
PreviewImage PreviewUnsharp(const PreviewImage& region, const std::vector<short>& kernel, int size, int divisor,
                            float amount, const PreviewRowDone& rowDone = {});

// The 3 × 3 sharpen of level 1..5: −1 around, 14 − level in the centre,
// divisor 6 − level; empty for another level.
std::vector<short> SharpenKernel(int level);
// The motion-blur kernel of direction 0..5 (11 × 11, rows from the top of
// the screen) and its divisor; empty for another direction. 縦横四方 (4)
// averages the four pixels along the axes, 斜め四方 (5) the four diagonal ones.
std::vector<short> MotionBlurKernel(int direction);
int MotionBlurDivisor(int direction);
// The 11 × 11 line kernel of angle step 1..9 (weights 3 4 5 6 7 8 7 6 5 4 3
// along the line, sum 58); empty for another step.
std::vector<short> LineKernel(int step);
inline constexpr int kLineDivisor = 58;
// A kernel's rows in reverse order, for the routines whose row 0 is the
// picture's bottom row.
std::vector<short> RowsReversed(const std::vector<short>& kernel, int size);

}  // namespace zv
