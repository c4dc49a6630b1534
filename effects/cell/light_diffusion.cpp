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
//
// The planes this takes (the lights, the brightest lights around each pixel
// at several window sizes) are made for one band of rows at a time, so the
// memory stays within a fixed budget whatever the size of the picture.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/cell/light_offsets.h"
#include "effects/cell/light_planes.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

namespace {

int g_bandRows = 0;

using zv::fx::FindLights;
using zv::fx::LightOffset;
using zv::fx::LightMap;
using zv::fx::PixelView;
using zv::fx::LightPlanes;
using zv::fx::LightWindowMaxima;

struct Pattern {
  int radius = 0;
  std::vector<LightOffset> offsets;  // nearest first
};

// The brightest lights around each target are known at a few window sizes:
// square windows of half-size 4, 8, 16, … and finally the whole reach of the
// pattern. Offsets no farther than a window's half-size lie inside it, so
// the walk bounds each band of distances by the smallest window that holds
// it and skips the bands where nothing bright enough lies.
struct Level {
  int half = 0;           // the window's half-size
  std::size_t count = 0;  // the offsets (nearest first) that lie inside it
};

std::vector<Level> Levels(const std::vector<LightOffset>& offsets, int reach) {
  std::vector<Level> levels;
  for (int half = 4; half < reach; half *= 2) {
    const auto inside = std::partition_point(offsets.begin(), offsets.end(),
                                             [&](const LightOffset& o) { return o.d <= half; });
    levels.push_back(Level{half, std::size_t(inside - offsets.begin())});
  }
  levels.push_back(Level{reach, offsets.size()});
  return levels;
}

// Raises one target row of the result to the light that reaches it, from
// the lights of the band that holds the row (Use). pitch: the row length of
// every band's planes.
class RowGather {
 public:
  RowGather(const PixelView& src, const PixelView& dst, std::ptrdiff_t pitch, const std::vector<Level>& levels,
            const Pattern& pattern)
      : src_(src), dst_(dst), levels_(levels), offsets_(pattern.offsets) {
    for (int v = 0; v < 256; ++v) perRadius_[v] = double(v) / pattern.radius;
    for (const LightOffset& o : offsets_) {
      // The source of a target lies at target − offset.
      back_.push_back(-(o.dy * pitch + o.dx));
      fade_.push_back(o.fade);
      fadeF_.push_back(float(o.fade));
    }
    // Reach for every gain still wanted (cur + 1 − n, 1..255) and every
    // headroom (brightest − n, 1..255); the margin covers the rounding of
    // the light's own arithmetic.
    reachTable_.assign(256 * 256, 0);
    for (int gain = 1; gain < 256; ++gain)
      for (int room = gain; room < 256; ++room) {
        const double least = (gain - 1e-7) / double(room);
        reachTable_[std::size_t(gain) * 256 + room] = std::uint32_t(
            std::partition_point(fade_.begin(), fade_.end(), [&](double f) { return f >= least; }) - fade_.begin());
      }
  }

  void Use(const LightMap& lights, const std::vector<LightPlanes>& brightest) {
    lights_ = &lights;
    brightest_ = &brightest;
  }

  void Row(int t) const {
    const LightMap& lights = *lights_;
    const std::vector<LightPlanes>& brightest = *brightest_;
    const int w = dst_.width;
    const std::size_t levels = levels_.size();
    const BYTE* own = src_.Row(t);
    BYTE* res = dst_.Row(t);
    std::vector<int> bright(levels);
    for (int l = 0; l < w; ++l) {
      const std::ptrdiff_t at = lights.value.Index(l, t);
      for (int c = 0; c < 3; ++c) {
        const int n = own[3 * l + c];
        int cur = res[3 * l + c];
        if (cur >= n) {
          if (brightest[levels - 1].Row(c, t)[l] <= cur) continue;  // nothing brighter around
          for (std::size_t v = 0; v < levels; ++v) bright[v] = brightest[v].Row(c, t)[l];
          cur = Pruned(at, c, n, cur, bright.data());
        } else {
          cur = Plain(at, c, n, cur);
        }
        res[3 * l + c] = BYTE(cur);
      }
    }
  }

 private:
  // The light one offset brings: P / R × (R − d) + N / R × d, truncated.
  int Light(int p, int n, const LightOffset& o) const {
    return zv::ClampByte(perRadius_[p] * o.rest + perRadius_[n] * o.d);
  }

  // The offsets (nearest first) that may still bring more than cur when no
  // light is brighter than `brightest`: a light at fade f brings at most
  // n + (brightest − n) × f. Looked up by cur + 1 − n and brightest − n.
  std::size_t Reach(int n, int cur, int brightest) const {
    if (brightest <= cur) return 0;
    return reachTable_[std::size_t(cur + 1 - n) * 256 + std::size_t(brightest - n)];
  }

  // With cur >= N, a light P at fade f raises the target only when
  // (P − N) × f reaches cur + 1 − N (up to the rounding of its arithmetic).
  // Band by band, the offsets go by in small groups tested without a
  // branch, with a margin far wider than any rounding; only a group that
  // passes is looked at closely, with the exact arithmetic.
  int Pruned(std::ptrdiff_t at, int c, int n, int cur, const int* bright) const {
    const int brightest = bright[levels_.size() - 1];
    if (brightest <= cur) return cur;
    constexpr std::size_t kGroup = 16;
    const BYTE* base = lights_->value.plane[c].data() + at;
    const std::ptrdiff_t* back = back_.data();
    const float* fade = fadeF_.data();
    std::size_t from = 0;
    for (std::size_t v = 0; v < levels_.size(); ++v) {
      const std::size_t bandEnd = levels_[v].count;
      if (from >= bandEnd) continue;
      if (Reach(n, cur, brightest) <= from) break;
      std::size_t end = std::min(bandEnd, Reach(n, cur, bright[v]));
      float need = float(cur + 1 - n) - 1e-3f;
      for (std::size_t k = from; k < end; k += kGroup) {
        const std::size_t last = std::min(end, k + kGroup);
        if (Brightest(base, back, fade, n, k, last) < need) continue;
        for (std::size_t q = k; q < last && q < end; ++q) {
          const int p = base[back[q]];
          if (p <= cur) continue;
          const int value = Light(p, n, offsets_[q]);
          if (value <= cur) continue;
          cur = value;
          if (cur >= brightest) return cur;
          end = std::min(bandEnd, Reach(n, cur, bright[v]));
          need = float(cur + 1 - n) - 1e-3f;
        }
      }
      from = bandEnd;
    }
    return cur;
  }

  // The largest (P − n) × fade over offsets [k, last), in four independent
  // lanes so that the maxima do not wait on one another.
  static float Brightest(const BYTE* base, const std::ptrdiff_t* back, const float* fade, int n, std::size_t k,
                         std::size_t last) {
    float m0 = -1.0f, m1 = -1.0f, m2 = -1.0f, m3 = -1.0f;
    std::size_t q = k;
    for (; q + 4 <= last; q += 4) {
      m0 = std::max(m0, float(base[back[q]] - n) * fade[q]);
      m1 = std::max(m1, float(base[back[q + 1]] - n) * fade[q + 1]);
      m2 = std::max(m2, float(base[back[q + 2]] - n) * fade[q + 2]);
      m3 = std::max(m3, float(base[back[q + 3]] - n) * fade[q + 3]);
    }
    for (; q < last; ++q) m0 = std::max(m0, float(base[back[q]] - n) * fade[q]);
    return std::max(std::max(m0, m1), std::max(m2, m3));
  }

  // A result below its own source (not left so by the editing commands):
  // every light counts.
  int Plain(std::ptrdiff_t at, int c, int n, int cur) const {
    const BYTE* flag = lights_->flag.plane[0].data() + at;
    const BYTE* base = lights_->value.plane[c].data() + at;
    for (std::size_t k = 0; k < offsets_.size(); ++k)
      if (flag[back_[k]]) cur = std::max(cur, Light(base[back_[k]], n, offsets_[k]));
    return cur;
  }

  const PixelView& src_;
  const PixelView& dst_;
  const LightMap* lights_ = nullptr;
  const std::vector<LightPlanes>* brightest_ = nullptr;  // per level
  const std::vector<Level>& levels_;
  const std::vector<LightOffset>& offsets_;
  std::vector<std::ptrdiff_t> back_;
  std::vector<double> fade_;
  std::vector<float> fadeF_;
  std::vector<std::uint32_t> reachTable_;
  std::array<double, 256> perRadius_{};
};

// Rows of one band: its planes (the lights with their margin, the window
// maxima at every level) take about bytesPerRow a row, kept within a budget
// whatever the size of the picture.
int BandRows(int width, int height, int reach, std::size_t levels) {
  if (g_bandRows > 0) return g_bandRows;
  constexpr std::size_t kBudget = std::size_t(96) << 20;
  const std::size_t bytesPerRow = (3 * levels + 10) * (std::size_t(width) + 2 * std::size_t(reach));
  const std::size_t rows = kBudget / std::max<std::size_t>(bytesPerRow, 1);
  return int(std::clamp<std::size_t>(rows, std::max(64, 2 * reach), std::size_t(std::max(height, 1))));
}

void Diffuse(CZvImage& image, const Pattern& pattern, BYTE threshold) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView dst = zv::fx::ResultView(image);
  if (pattern.offsets.empty()) {
    zv::fx::ParallelRows(dst.height, [](int) {});
    return;
  }
  int reachX = 0;
  int reachY = 0;
  for (const LightOffset& o : pattern.offsets) {
    reachX = std::max({reachX, o.dx, -o.dx});
    reachY = std::max({reachY, o.dy, -o.dy});
  }
  const int reach = std::max(reachX, reachY);
  const std::vector<Level> levels = Levels(pattern.offsets, reach);
  RowGather gather(src, dst, std::ptrdiff_t(src.width) + 2 * std::ptrdiff_t(reach), levels, pattern);
  // Band by band: the lights of the band's rows and of the rows within reach
  // of them, their window maxima, then the band's rows gathered.
  // The planes are made once, for the first band, and reused by the others.
  const int band = BandRows(src.width, src.height, reach, levels.size());
  LightMap lights;
  LightPlanes rows;
  std::vector<LightPlanes> brightest(levels.size());
  for (int first = 0; first < dst.height; first += band) {
    const int count = std::min(band, dst.height - first);
    FindLights(src, threshold, reach, first, count, lights);
    for (std::size_t v = 0; v < levels.size(); ++v)
      LightWindowMaxima(lights.value, std::min(levels[v].half, reachX), std::min(levels[v].half, reachY), rows,
                        brightest[v]);
    gather.Use(lights, brightest);
    zv::fx::ParallelRows(count, [&](int k) { gather.Row(first + k); });
  }
}

Pattern DiscPattern(const CZvImage& image, int radius) {
  return Pattern{radius, zv::fx::LightDiscOffsets(radius, image.width - 1, image.height - 1)};
}

Pattern RayPattern(const CZvImage& image, int radius, std::initializer_list<double> angles) {
  return Pattern{radius, zv::fx::LightRayOffsets(radius, angles, image.width - 1, image.height - 1)};
}

}  // namespace

namespace zv::fx {
void SetLightDiffusionBandRows(int rows) { g_bandRows = rows; }
}  // namespace zv::fx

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
