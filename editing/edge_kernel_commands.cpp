// Contours and meshes by convolution: the commands without a menu item.
// Each runs in the editing frame and keeps a history row under its text; as
// before, the mask is left filled with 255.
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

namespace {

// 7 × 7: −1 on the outer ring, 24 at the centre.
std::vector<short> RingKernel() {
  std::vector<short> k(49, 0);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      if (r == 0 || r == 6 || c == 0 || c == 6) k[r * 7 + c] = -1;
  k[24] = 24;
  return k;
}

// 11 × 11: 1 on both diagonals (21 cells).
std::vector<short> CrossKernel() {
  std::vector<short> k(121, 0);
  for (int i = 0; i < 11; ++i) k[i * 11 + i] = k[i * 11 + (10 - i)] = 1;
  return k;
}

// 11 × 11: −1 down the left column, +1 down the right one.
std::vector<short> HorizontalDifferenceKernel() {
  std::vector<short> k(121, 0);
  for (int r = 0; r < 11; ++r) k[r * 11] = -1, k[r * 11 + 10] = 1;
  return k;
}

// 7 × 7: +1 at the corners, −4 at the centre.
std::vector<short> CornerKernel() {
  std::vector<short> k(49, 0);
  k[0] = k[6] = k[42] = k[48] = 1;
  k[24] = -4;
  return k;
}

EditRoutine Convolution(std::vector<short> kernel, int size, int divisor) {
  return [kernel, size, divisor](CZvImage& m) {
    m.FillMask(255);
    m.Convolve(kernel.data(), size, divisor);
  };
}

}  // namespace

std::vector<EditCommand> EdgeKernelCommands() {
  const auto tenRows = [](const CZvImage& m) { return 10 * m.height; };
  const EditRoutine inverted = [convolve = Convolution(CornerKernel(), 7, 1)](CZvImage& m) {
    convolve(m);
    m.CopyResultToSource();
    m.Invert();
  };
  return {
      Plain(32838, "輪郭抽出", Convolution(RingKernel(), 7, 1), kEditPlain, tenRows),
      Plain(32839, "網目", Convolution(CrossKernel(), 11, 10), kEditPlain, tenRows),
      Plain(32840, "網目", Convolution(CrossKernel(), 11, 21), kEditPlain, tenRows),
      Plain(32876, "輪郭抽出", Convolution(HorizontalDifferenceKernel(), 11, 1), kEditPlain, tenRows),
      Plain(32877, "輪郭抽出", inverted, kEditPlain, [](const CZvImage& m) { return 12 * m.height; }),
  };
}

}  // namespace zv
