// The previews of the contour and sketch dialogs as pure functions of the
// region (top row first) and the values of the dialog's controls. Kernels go
// in as seen on screen (row 0 on the top row of the window). The three
// region convolutions leave a band of (size − 1) / 2 pixels white on every
// side, where their window would leave the region.
#pragma once

#include "dialogs/core/preview_image.h"
#include "sketch/sketch_chains.h"

namespace zv {

// One pass: each channel the window sum divided (truncated), clamped.
PreviewImage PreviewConvolve(const PreviewImage& region, const short* kernel, int size, int divisor);
// One pass, 255 minus the quotient, clamped: dark edges on white.
PreviewImage PreviewConvolveInverted(const PreviewImage& region, const short* kernel, int size, int divisor);
// `passes` passes in place: each value clamped and stored at once, so later
// windows of the pass and later passes read it. No pass: all white.
PreviewImage PreviewConvolvePasses(const PreviewImage& region, const short* kernel, int size, int divisor,
                                   int passes);

// 輪郭を描く: the edge kernel of (direction, sensitivity, strength) applied;
// without a kernel the region as it is.
PreviewImage PreviewContour(const PreviewImage& region, int direction, int sensitivity, int strength);

// The ink or sketch effect of v.mode on the region, with a white frame of
// 10 pixels where the mode's last step draws one. A mode outside 0..9 gives
// the region with the edge step alone.
PreviewImage PreviewSketch(const PreviewImage& region, const SketchValues& v);

}  // namespace zv
