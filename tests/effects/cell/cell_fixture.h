// Pictures for the cell effect tests: source and result holding the same
// pixels (as an editing command leaves them), pixel access and progress.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "image/zv_image.h"
#include "support/test_helpers.h"

namespace zvtest {

// fn(x, y, channel) gives the pixel bytes; the result is a copy of the source.
template <class Fn>
std::unique_ptr<CZvImage> CellPicture(int w, int h, Fn fn) {
  auto m = MakeImage(w, h, fn);
  m->CopyResultToSource();
  return m;
}

inline std::unique_ptr<CZvImage> OneColour(int w, int h, int blue, int green, int red) {
  return CellPicture(w, h, [=](int, int, int c) { return c == 0 ? blue : (c == 1 ? green : red); });
}

// Fills the result (not the source) with one byte, to see what a routine paints.
inline void MarkResult(CZvImage& m, BYTE value) { std::memset(m.resultPixels, value, m.BufferSize()); }

inline std::array<int, 3> Pixel(const CZvImage& m, const BYTE* buffer, int x, int y) {
  const BYTE* p = buffer + std::size_t(y) * m.Stride() + 3 * x;
  return {p[0], p[1], p[2]};
}
inline std::array<int, 3> At(const CZvImage& m, int x, int y) { return Pixel(m, m.resultPixels, x, y); }
inline int Blue(const CZvImage& m, int x, int y) { return At(m, x, y)[0]; }

// How many result bytes of visible pixels equal value.
inline int CountResultBytes(const CZvImage& m, BYTE value) {
  int n = 0;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < 3 * m.width; ++x) n += m.resultPixels[std::size_t(y) * m.Stride() + x] == value;
  return n;
}

// The progress position after run(image), from 0 with a wide range.
template <class Run>
int ProgressOf(CZvImage& m, Run&& run) {
  ScopedProgress progress;
  progress.model.SetProgressRange(0, 1 << 30);
  run(m);
  return progress.model.GetProgressPos();
}

}  // namespace zvtest
