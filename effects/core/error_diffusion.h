// The printed-matter core: the ordered dither matrix the print commands
// pass, and error diffusion with a Jarvis, Judice and Ninke kernel read
// backward (each pixel gathers the errors of twelve already-visited
// neighbours instead of pushing its own error forward).
//
// The diffusion visits buffer rows 2 .. H − 3 upward and columns 2 .. W − 3
// left to right, with the row step once per row. A neighbour's error is
// (source − result) as the result stands: written pixels give the error of
// their output, pixels not yet written give whatever the result held before.
// Afterwards the two outer rows and columns on every side are copied from two
// steps inward (rows first, then columns); on pictures under 4 pixels a
// copy's source is kept inside the picture.
#pragma once

#include "effects/core/pixel_view.h"

namespace zv::fx {

// 4 × 4 Bayer order × 16, row by row; its first row lies on buffer row 0.
inline constexpr int OrderedDitherMatrix[16] = {0,  128, 32,  160, 192, 64,  224, 96,
                                                48, 176, 16,  144, 240, 112, 208, 80};

// Output colours of the luma forms, as blue, green, red bytes.
struct DiffusionColours {
  BYTE dark[3] = {0, 0, 0};
  BYTE middle[3] = {128, 128, 128};
  BYTE light[3] = {255, 255, 255};
  bool threeLevels = false;
};

// The weights of the twelve neighbours, in the order their errors are added:
// row y − 2 and row y − 1 from x − 2 to x + 2, then (x − 2, y) and (x − 1, y).
struct DiffusionTap {
  int dx, dy, weight;
};
inline constexpr DiffusionTap kDiffusionTaps[12] = {
    {-2, -2, 1}, {-1, -2, 3}, {0, -2, 5}, {1, -2, 3}, {2, -2, 1}, {-2, -1, 3},
    {-1, -1, 5}, {0, -1, 7},  {1, -1, 5}, {2, -1, 3}, {-2, 0, 5}, {-1, 0, 7}};

// Two levels: t < 128 dark, else light. Three: t ≥ 171 light, t ≤ 85 dark, else middle.
inline int DiffusionLevel(int t, bool threeLevels) {
  if (!threeLevels) return t < 128 ? 0 : 2;
  return t >= 171 ? 2 : (t <= 85 ? 0 : 1);
}

// The level of a channel value v with the weighted error sum e of its
// neighbours: trunc(v + e × 0.020833333333333332) tested against 128 (two
// levels) or 86 and 171 (three). That value never falls as e rises, so for
// each v every level starts at one sum, found once: a pixel then needs only
// integer comparisons, with the same levels. Sums lie within ±48 × 255.
class ChannelLevels {
 public:
  explicit ChannelLevels(bool threeLevels);
  int Level(int value, int sum) const {
    if (sum >= upper_[value]) return 2;
    return threeLevels_ && sum >= middle_[value] ? 1 : 0;
  }

 private:
  bool threeLevels_;
  int upper_[256];   // first sum that gives the light level
  int middle_[256];  // first sum that gives the middle level (three levels)
};

// On the luma (0.11 B + 0.59 G) + 0.30 R of the source; errors are taken on
// (0.59 G + 0.30 R) + 0.11 B. All three bytes of a visited pixel are written.
void DiffuseLuma(const PixelView& source, const PixelView& result, const DiffusionColours& colours);

// One channel (0 blue, 1 green, 2 red): 0 / 255, or 0 / 128 / 255. Only that
// byte of each pixel is read and written, so the three channels may run at
// the same time; rowSteps false leaves the progress to the caller.
void DiffuseChannel(const PixelView& source, const PixelView& result, int channel, bool threeLevels,
                    bool rowSteps = true);

// The border copies; channel −1 copies whole pixels, 0..2 that byte alone.
void CopyDiffusionBorders(const PixelView& result, int channel);

}  // namespace zv::fx
