// Light diffusion. Defined as a scatter (every light pixel raises the
// pixels of its pattern to the light that reaches them), computed as a
// gather: each target row collects, channel by channel, the largest light
// that reaches each of its pixels. A maximum does not depend on the order of
// its terms, so the rows run in parallel and the bytes are those of the
// scatter.
//
// Most light sources cannot raise a pixel: a source with value P lifts a
// target of own value N at distance d to at most N + (P − N)(R − d) / R,
// never above max(P, N). With the offsets taken nearest first and the
// brightest light P̂ around the target known, the walk ends as soon as even
// P̂ at the current distance stays below the value reached so far plus one.
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "effects/cell/light_offsets.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

namespace {

using zv::fx::LightOffset;
using zv::fx::PixelView;

// One channel plane per colour, one byte per pixel, rows as in the buffers.
struct Planes {
  int width = 0;
  int height = 0;
  std::array<std::vector<BYTE>, 3> plane;
  const BYTE* Row(int c, int row) const { return plane[c].data() + std::size_t(row) * width; }
  BYTE* Row(int c, int row) { return plane[c].data() + std::size_t(row) * width; }
};

// The lights: each source channel of a light pixel, 0 elsewhere; and
// lightFlag 1 on light pixels.
struct Lights {
  Planes value;
  std::vector<BYTE> flag;
};

Lights FindLights(const PixelView& src, BYTE threshold) {
  Lights lights;
  lights.value.width = src.width;
  lights.value.height = src.height;
  const std::size_t count = std::size_t(src.width) * src.height;
  for (auto& p : lights.value.plane) p.assign(count, 0);
  lights.flag.assign(count, 0);
  zv::fx::ParallelRows(
      src.height,
      [&](int i) {
        const BYTE* s = src.Row(i);
        for (int j = 0; j < src.width; ++j, s += 3) {
          if (s[0] < threshold && s[1] < threshold && s[2] < threshold) continue;
          lights.flag[std::size_t(i) * src.width + j] = 1;
          for (int c = 0; c < 3; ++c) lights.value.Row(c, i)[j] = s[c];
        }
      },
      0);
  return lights;
}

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

// The brightest light within `reach` columns of each pixel, row by row.
Planes RowMaxima(const Planes& lights, int reach) {
  Planes rows;
  rows.width = lights.width;
  rows.height = lights.height;
  for (auto& p : rows.plane) p.assign(std::size_t(lights.width) * lights.height, 0);
  zv::fx::ParallelRows(
      lights.height,
      [&](int i) {
        std::deque<int> window;
        for (int c = 0; c < 3; ++c) SlidingMax(lights.Row(c, i), rows.Row(c, i), lights.width, reach, window);
      },
      0);
  return rows;
}

struct Pattern {
  int radius = 0;
  std::vector<LightOffset> offsets;  // nearest first
};

// Raises one target row of the result to the light that reaches it.
class RowGather {
 public:
  RowGather(const PixelView& src, const PixelView& dst, const Lights& lights, const Planes& rowMax,
            const Pattern& pattern)
      : src_(src), dst_(dst), lights_(lights), rowMax_(rowMax), pattern_(pattern) {
    for (int v = 0; v < 256; ++v) perRadius_[v] = double(v) / pattern.radius;
    for (const LightOffset& o : pattern.offsets) reach_ = std::max({reach_, o.dy, -o.dy});
  }

  void Row(int t) const {
    const int w = dst_.width;
    std::array<std::vector<BYTE>, 3> brightest;
    for (int c = 0; c < 3; ++c) {
      brightest[c].assign(w, 0);
      BYTE* out = brightest[c].data();
      const int lo = std::max(0, t - reach_);
      const int hi = std::min(dst_.height - 1, t + reach_);
      for (int r = lo; r <= hi; ++r) {
        const BYTE* in = rowMax_.Row(c, r);
        for (int l = 0; l < w; ++l) out[l] = std::max(out[l], in[l]);
      }
    }
    const BYTE* own = src_.Row(t);
    BYTE* res = dst_.Row(t);
    for (int l = 0; l < w; ++l)
      for (int c = 0; c < 3; ++c) {
        const int n = own[3 * l + c];
        int cur = res[3 * l + c];
        cur = cur >= n ? Pruned(t, l, c, n, cur, brightest[c][l]) : Plain(t, l, c, n, cur);
        res[3 * l + c] = BYTE(cur);
      }
  }

 private:
  // The light one offset brings: P / R × (R − d) + N / R × d, truncated.
  int Light(int p, int n, const LightOffset& o) const {
    return zv::ClampByte(perRadius_[p] * o.rest + perRadius_[n] * o.d);
  }

  // With cur >= N, a light raises the target only when P > cur.
  int Pruned(int t, int l, int c, int n, int cur, int brightest) const {
    if (brightest <= cur) return cur;
    const double gap = brightest - n;
    const int w = dst_.width;
    const int h = dst_.height;
    for (const LightOffset& o : pattern_.offsets) {
      // n + gap × fade bounds every light from here on; the margin covers
      // the rounding of the light's own arithmetic.
      if (n + gap * o.fade + 1e-7 < cur + 1) break;
      const int i = t - o.dy;
      const int j = l - o.dx;
      if (i < 0 || i >= h || j < 0 || j >= w) continue;
      const int p = lights_.value.Row(c, i)[j];
      if (p <= cur) continue;
      cur = std::max(cur, Light(p, n, o));
    }
    return cur;
  }

  // A result below its own source (not left so by the editing commands):
  // every light counts.
  int Plain(int t, int l, int c, int n, int cur) const {
    const int w = dst_.width;
    const int h = dst_.height;
    for (const LightOffset& o : pattern_.offsets) {
      const int i = t - o.dy;
      const int j = l - o.dx;
      if (i < 0 || i >= h || j < 0 || j >= w) continue;
      if (!lights_.flag[std::size_t(i) * w + j]) continue;
      cur = std::max(cur, Light(lights_.value.Row(c, i)[j], n, o));
    }
    return cur;
  }

  const PixelView& src_;
  const PixelView& dst_;
  const Lights& lights_;
  const Planes& rowMax_;
  const Pattern& pattern_;
  std::array<double, 256> perRadius_{};
  int reach_ = 0;
};

void Diffuse(CZvImage& image, const Pattern& pattern, BYTE threshold) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView dst = zv::fx::ResultView(image);
  if (pattern.offsets.empty()) {
    zv::fx::ParallelRows(dst.height, [](int) {});
    return;
  }
  int reachX = 0;
  for (const LightOffset& o : pattern.offsets) reachX = std::max({reachX, o.dx, -o.dx});
  const Lights lights = FindLights(src, threshold);
  const Planes rowMax = RowMaxima(lights.value, reachX);
  const RowGather gather(src, dst, lights, rowMax, pattern);
  zv::fx::ParallelRows(dst.height, [&](int t) { gather.Row(t); });
}

Pattern DiscPattern(const CZvImage& image, int radius) {
  return Pattern{radius, zv::fx::LightDiscOffsets(radius, image.width - 1, image.height - 1)};
}

Pattern RayPattern(const CZvImage& image, int radius, std::initializer_list<double> angles) {
  return Pattern{radius, zv::fx::LightRayOffsets(radius, angles, image.width - 1, image.height - 1)};
}

}  // namespace

void CZvImage::LightDiffuseCloud(int radius, BYTE threshold) {
  Diffuse(*this, DiscPattern(*this, radius), threshold);
}

void CZvImage::LightDiffuseLine(int radius, double angle, BYTE threshold) {
  Diffuse(*this, RayPattern(*this, radius, {angle}), threshold);
}

void CZvImage::LightDiffuseCross(int radius, double angle1, double angle2, BYTE threshold) {
  Diffuse(*this, RayPattern(*this, radius, {angle1, angle2}), threshold);
}

void CZvImage::LightDiffuseSnow(int radius, double angle1, double angle2, double angle3, BYTE threshold) {
  Diffuse(*this, RayPattern(*this, radius, {angle1, angle2, angle3}), threshold);
}
