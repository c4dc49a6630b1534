// Border rules: where a window position outside the picture reads from.
// The effects use several rules that visit their candidates in different
// orders and so take different pixels; each has its own name here and none
// stands in for another. On a 10 × 10 picture, the position (0, 5) + (−3, +2)
// is read from (3, 3) by MirroredSample and from (3, 7) by the convolution's
// ReflectIndex on each axis.
#pragma once

namespace zv::fx {

inline bool InsidePicture(int x, int y, int width, int height) {
  return x >= 0 && x < width && y >= 0 && y < height;
}

// The mirrored sample of the cell effects (rank filter, glass facets): the
// pixel at (cx + dx, cy + dy) when it is inside; else (cx − dx, cy − dy);
// else (cx − dx, cy + dy); else (cx + dx, cy − dy). False when none of the
// four is inside (only when the window is larger than the picture).
inline bool MirroredSample(int cx, int cy, int dx, int dy, int width, int height, int& x, int& y) {
  const int cand[4][2] = {{cx + dx, cy + dy}, {cx - dx, cy - dy}, {cx - dx, cy + dy}, {cx + dx, cy - dy}};
  for (const auto& c : cand)
    if (InsidePicture(c[0], c[1], width, height)) {
      x = c[0];
      y = c[1];
      return true;
    }
  return false;
}

// The convolution's reflection of one index into 0..n − 1 about the edge
// pixel it lies beyond, which is not repeated (−k reads k, n − 1 + k reads
// n − 1 − k); on a picture too small to hold the reflection the reflected
// index is clamped into the picture. Rows and columns are reflected
// independently.
inline int ReflectIndex(int k, int n) {
  if (k >= 0 && k < n) return k;
  k = k < 0 ? -k : 2 * (n - 1) - k;
  return k < 0 ? 0 : (k >= n ? n - 1 : k);
}

}  // namespace zv::fx
