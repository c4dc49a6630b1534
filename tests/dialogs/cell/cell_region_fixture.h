// Regions for the cell previews' tests: seeded noise, one colour, and the
// bridge to the effects: a region whose row y is buffer row y of a picture,
// so a preview and an effect that share their geometry in buffer rows can be
// compared byte for byte.
#pragma once
// The names differ from the preview helpers of support/preview_regions.h:
// both sets live in one test program, and a return type alone does not tell
// two inline functions apart at link time.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "dialogs/cell/cell_region.h"
#include "image/zv_image.h"

namespace zvtest {

inline zv::CellRegion NoiseCells(int w, int h, unsigned seed) {
  zv::CellRegion r(w, h);
  unsigned s = seed * 2654435761u + 7u;
  for (BYTE& b : r.bgr) {
    s = s * 1664525u + 1013904223u;
    b = BYTE(s >> 24);
  }
  return r;
}

inline zv::CellRegion SolidCells(int w, int h, BYTE blue, BYTE green, BYTE red) {
  zv::CellRegion r(w, h);
  r.Fill(blue, green, red);
  return r;
}

// The effect run on a picture whose result and source hold the region (row y
// = buffer row y), read back the same way.
inline zv::CellRegion EffectOn(const zv::CellRegion& region, const std::function<void(CZvImage&)>& effect) {
  CZvImage m;
  m.width = region.width;
  m.height = region.height;
  m.bytesPerPixel = 3;
  m.resultPixels = m.AllocBuffer();
  const int stride = m.Stride();
  for (int y = 0; y < region.height; ++y)
    std::memcpy(m.resultPixels + std::size_t(y) * stride, region.At(0, y), std::size_t(region.width) * 3);
  m.CopyResultToSource();
  effect(m);
  zv::CellRegion out(region.width, region.height);
  for (int y = 0; y < region.height; ++y)
    std::memcpy(out.At(0, y), m.resultPixels + std::size_t(y) * stride, std::size_t(region.width) * 3);
  return out;
}

// The first differing pixel, named.
inline ::testing::AssertionResult SameRegion(const zv::CellRegion& a, const zv::CellRegion& b) {
  if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (std::memcmp(a.At(x, y), b.At(x, y), 3) != 0)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << "): " << int(a.At(x, y)[0]) << "," << int(a.At(x, y)[1]) << ","
               << int(a.At(x, y)[2]) << " vs " << int(b.At(x, y)[0]) << "," << int(b.At(x, y)[1]) << ","
               << int(b.At(x, y)[2]);
  return ::testing::AssertionSuccess();
}

}  // namespace zvtest
