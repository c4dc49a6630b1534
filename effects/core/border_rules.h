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
// pixels, which are not repeated (−k reads k, n − 1 + k reads n − 1 − k); a
// picture smaller than the window reflects again and again until the index
// falls inside. Rows and columns are reflected independently.
inline int ReflectIndex(int k, int n) {
  if (k >= 0 && k < n) return k;
  if (n == 1) return 0;
  const int period = 2 * (n - 1);
  int m = k % period;
  if (m < 0) m += period;
  return m < n ? m : period - m;
}

}  // namespace zv::fx
