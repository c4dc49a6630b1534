#include "effects/cell/light_planes.h"

#include <algorithm>
#include <deque>

#include "effects/core/parallel_rows.h"

namespace zv::fx {

void LightPlanes::Allocate(int w, int h, int margin) {
  width = w;
  height = h;
  pad = margin;
  for (auto& p : plane) p.assign(std::size_t(Pitch()) * (h + 2 * std::size_t(margin)), 0);
}

LightMap FindLights(const PixelView& src, BYTE threshold, int pad) {
  LightMap lights;
  lights.value.Allocate(src.width, src.height, pad);
  lights.flag.width = src.width;
  lights.flag.height = src.height;
  lights.flag.pad = pad;
  lights.flag.plane[0].assign(lights.value.plane[0].size(), 0);
  ParallelRows(
      src.height,
      [&](int i) {
        const BYTE* s = src.Row(i);
        for (int j = 0; j < src.width; ++j, s += 3) {
          if (s[0] < threshold && s[1] < threshold && s[2] < threshold) continue;
          lights.flag.Row(0, i)[j] = 1;
          for (int c = 0; c < 3; ++c) lights.value.Row(c, i)[j] = s[c];
        }
      },
      0);
  return lights;
}

namespace {

// Sliding maximum over [x − reach, x + reach] (clipped) of n values.
void SlidingMax(const BYTE* in, BYTE* out, int n, int reach, std::deque<int>& window) {
  window.clear();
  int next = 0;
  for (int x = 0; x < n; ++x) {
    const int last = std::min(n - 1, x + reach);
    for (; next <= last; ++next) {
      while (!window.empty() && in[window.back()] <= in[next]) window.pop_back();
      window.push_back(next);
    }
    while (window.front() < x - reach) window.pop_front();
    out[x] = in[window.front()];
  }
}

}  // namespace

LightPlanes LightRowMaxima(const LightPlanes& lights, int reach) {
  LightPlanes rows;
  rows.Allocate(lights.width, lights.height, 0);
  ParallelRows(
      lights.height,
      [&](int i) {
        std::deque<int> window;
        for (int c = 0; c < 3; ++c) SlidingMax(lights.Row(c, i), rows.Row(c, i), lights.width, reach, window);
      },
      0);
  return rows;
}

}  // namespace zv::fx
