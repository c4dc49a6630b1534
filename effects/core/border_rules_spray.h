// Two border rules of the texture effects. They visit their candidates in
// different orders from the cell effects' mirrored sample and give different
// pixels near the edges, so each has its own name.
#pragma once

namespace zv::fx {

// The spray's mirror fallback: the first of (y + dy, x + dx), (y − dy, x + dx),
// (y + dy, x − dx), (y − dy, x − dx) that lies inside a width × height
// picture. Returns false, leaving sx and sy alone, when none does.
inline bool SprayMirrorFallback(int x, int y, int dx, int dy, int width, int height, int& sx, int& sy) {
  const auto inside = [&](int cx, int cy) { return cx >= 0 && cx < width && cy >= 0 && cy < height; };
  const int cand[4][2] = {{x + dx, y + dy}, {x + dx, y - dy}, {x - dx, y + dy}, {x - dx, y - dy}};
  for (const auto& c : cand) {
    if (inside(c[0], c[1])) {
      sx = c[0];
      sy = c[1];
      return true;
    }
  }
  return false;
}

// The oil painting's per-axis mirror of the index centre + offset on an axis
// of n pixels: outside, the index mirrored through the centre (centre −
// offset) is used; when that too lies outside (an axis shorter than the
// window) it is clamped into 0 .. n − 1.
inline int OilAxisMirror(int centre, int offset, int n) {
  int k = centre + offset;
  if (k < 0 || k >= n) k = centre - offset;
  return k < 0 ? 0 : (k >= n ? n - 1 : k);
}

}  // namespace zv::fx
