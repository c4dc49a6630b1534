// Byte planes for the light diffusion over one band of picture rows: the
// light pixels, one plane per channel with a margin all round, and their
// running maxima over square windows.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "effects/core/pixel_view.h"

namespace zv::fx {

// One channel plane per colour, one byte per pixel, for picture rows first
// .. first + height − 1, with a margin of `pad` pixels all round: the rows
// and columns beside the band, zero beyond the picture (so that offsets up
// to the margin may be followed without a bounds test). Rows are addressed
// by their picture row.
struct LightPlanes {
  int width = 0;
  int height = 0;
  int pad = 0;
  int first = 0;
  std::array<std::vector<BYTE>, 3> plane;

  // Sizes the planes and clears them; planes kept from an earlier band of
  // the same size or larger are reused.
  void Allocate(int w, int h, int margin, int firstRow, int planes = 3);
  std::ptrdiff_t Pitch() const { return width + 2 * std::ptrdiff_t(pad); }
  std::ptrdiff_t Index(int x, int row) const { return (std::ptrdiff_t(row) - first + pad) * Pitch() + x + pad; }
  const BYTE* Row(int c, int row) const { return plane[c].data() + Index(0, row); }
  BYTE* Row(int c, int row) { return plane[c].data() + Index(0, row); }
};

// The lights of rows first .. first + count − 1 and of `pad` rows and
// columns round them: each source channel of a light pixel (one with a
// channel >= threshold), 0 elsewhere; and a flag plane (plane 0 of `flag`)
// that is 1 on light pixels.
struct LightMap {
  LightPlanes value;
  LightPlanes flag;
};

void FindLights(const PixelView& src, BYTE threshold, int pad, int first, int count, LightMap& lights);

// The brightest light within reachX columns and reachY rows of each pixel of
// the band's rows, into box (no margin); rows is scratch. reachX and reachY
// are at most lights.pad.
void LightWindowMaxima(const LightPlanes& lights, int reachX, int reachY, LightPlanes& rows, LightPlanes& box);

// The light diffusion works in bands of rows sized to a fixed budget; tests
// set bands of `rows` rows (0: the budget decides again).
void SetLightDiffusionBandRows(int rows);

}  // namespace zv::fx
