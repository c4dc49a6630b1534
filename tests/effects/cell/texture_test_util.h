// Pictures for the texture-effect tests whose pixels name their own position,
// so a test can tell which source pixel a result pixel came from.
#pragma once

#include <memory>
#include <utility>

#include "support/test_helpers.h"

namespace zvtest {

// Blue = column, green = buffer row, red = 200; source and result equal.
inline std::unique_ptr<CZvImage> PositionPicture(int w, int h) {
  auto m = MakeImage(w, h, [](int x, int y, int c) { return c == 0 ? x : (c == 1 ? y : 200); });
  m->CopyResultToSource();
  return m;
}

inline const BYTE* PixelOf(const CZvImage& m, const BYTE* buffer, int x, int y) {
  return buffer + std::size_t(y) * m.Stride() + std::size_t(x) * 3;
}

// The (column, row) a result pixel of a PositionPicture was taken from.
inline std::pair<int, int> TakenFrom(const CZvImage& m, int x, int y) {
  const BYTE* p = PixelOf(m, m.resultPixels, x, y);
  return {p[0], p[1]};
}

}  // namespace zvtest
