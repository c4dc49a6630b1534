// One pass of a square integer kernel over a picture: the engine of
// CZvImage's convolutions. Cells of the window outside the picture read the
// pixel mirrored about the edge pixel; on a picture smaller than the kernel
// an index mirrored beyond the far edge is clamped to that edge.
//
// From a source into a separate target every pixel reads the source alone,
// and the rows run on all cores. In place (target = source) the pixels are
// computed in nine regions, always in the same order, each rows upward and
// columns left to right, and every window reads the buffer as it stands:
//   1 interior, 2 top-right, 3 right, 4 top, 5 bottom-left, 6 left, 7 bottom,
//   8 bottom-right, 9 top-left.
// Only the interior rows step the bar, once each.
#pragma once

#include "image/kernel_window.h"
#include "platform/win_types.h"

namespace zv {

struct KernelPass {
  const BYTE* src;  // read
  BYTE* dst;        // written; equal to src for the in-place filter
  int width, height, stride;
  const short* kernel;  // size × size, row r weighing buffer row i − e + r
  int size, divisor;
  KernelOutput output = KernelOutput::kClamped;
  double amount = 0;  // kUnsharp: out = (1 + amount) × src − amount × quotient
};

void RunKernelPass(const KernelPass& pass);

}  // namespace zv
