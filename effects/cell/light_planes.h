// Byte planes for the light diffusion: the light pixels of a picture, one
// plane per channel with a zero margin all round, and their running maxima
// over square windows.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "effects/core/pixel_view.h"

namespace zv::fx {

// One channel plane per colour, one byte per pixel, rows as in the buffers,
// with a margin of `pad` zero pixels all round (so that offsets up to the
// margin may be followed without a bounds test).
struct LightPlanes {
  int width = 0;
  int height = 0;
  int pad = 0;
  std::array<std::vector<BYTE>, 3> plane;

  void Allocate(int w, int h, int margin);
  std::ptrdiff_t Pitch() const { return width + 2 * std::ptrdiff_t(pad); }
  std::ptrdiff_t Index(int x, int row) const { return (row + std::ptrdiff_t(pad)) * Pitch() + x + pad; }
  const BYTE* Row(int c, int row) const { return plane[c].data() + Index(0, row); }
  BYTE* Row(int c, int row) { return plane[c].data() + Index(0, row); }
};

// The lights: each source channel of a light pixel (one with a channel >=
// threshold), 0 elsewhere; and a flag plane (plane 0 of `flag`) that is 1
// on light pixels. Both with a margin of pad.
struct LightMap {
  LightPlanes value;
  LightPlanes flag;
};

LightMap FindLights(const PixelView& src, BYTE threshold, int pad);

// The brightest light within reachX columns and reachY rows of each pixel
// (no margin).
LightPlanes LightWindowMaxima(const LightPlanes& lights, int reachX, int reachY);

}  // namespace zv::fx
