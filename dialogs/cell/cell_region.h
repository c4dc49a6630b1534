// The preview region of the cell and texture dialogs as their previews work
// on it: rows from the top of the region (row 0 = the top row on screen),
// three bytes a pixel in the order blue, green, red, no padding. As a
// PixelView its "buffer rows" are these top-down rows, so the effect core's
// cell machinery (polygon membership, lattice, sums, mirrored samples) runs
// on it unchanged, in region coordinates.
#pragma once

#include <cstddef>
#include <vector>

#include "effects/core/pixel_view.h"
#include "platform/win_types.h"

namespace zv {

struct CellRegion {
  int width = 0;
  int height = 0;
  std::vector<BYTE> bgr;  // width × height × 3

  CellRegion() = default;
  // Black, of that size.
  CellRegion(int w, int h) : width(w), height(h), bgr(std::size_t(w) * std::size_t(h) * 3, 0) {}

  BYTE* At(int x, int y) { return bgr.data() + (std::size_t(y) * width + x) * 3; }
  const BYTE* At(int x, int y) const { return bgr.data() + (std::size_t(y) * width + x) * 3; }
  bool Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  void Fill(BYTE blue, BYTE green, BYTE red) {
    for (std::size_t i = 0; i + 2 < bgr.size(); i += 3) bgr[i] = blue, bgr[i + 1] = green, bgr[i + 2] = red;
  }
  // A view for the effect core (read-only use through a const region).
  fx::PixelView View() const {
    return fx::PixelView{const_cast<BYTE*>(bgr.data()), width, height, 3 * width};
  }
  bool operator==(const CellRegion&) const = default;
};

}  // namespace zv
