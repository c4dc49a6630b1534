// Molten metal, illustration and the rank filter on the preview region.
#include "dialogs/cell/texture_previews.h"

#include <algorithm>
#include <vector>

#include "effects/core/border_rules.h"
#include "effects/core/cell_machinery.h"
#include "effects/core/luma.h"
#include "effects/core/metal_tone_curve.h"
#include "image/zv_image.h"

namespace zv {
namespace {

// 0.11 B + 0.59 G + 0.30 R, 255 above 255, truncated.
int Grey(const BYTE* p) { return ClampByte(fx::LumaBGR(p[2], p[1], p[0])); }

}  // namespace

int ScaledMetalTone(int j, int strength) { return fx::ScaledMetalCurve(strength)[j & 255]; }

CellRegion PreviewMoltenMetal(const CellRegion& region, const short* kernel, int size, int divisor, int passes,
                              int strength, bool grey) {
  const int w = region.width, h = region.height;
  CellRegion out(w, h);
  out.Fill(255, 255, 255);
  if (size < 1 || divisor == 0) return out;
  CellRegion work = region;
  const int f = (size - 1) / 2;
  for (int pass = 0; pass < passes; ++pass)
    for (int k = f; k < h - f; ++k)
      for (int l = f; l < w - f; ++l) {
        long long sum[3] = {0, 0, 0};
        for (int wy = 0; wy < size; ++wy) {
          const BYTE* row = work.At(l - f, k - f + wy);
          const short* weights = kernel + wy * size;
          for (int wx = 0; wx < size; ++wx)
            for (int c = 0; c < 3; ++c) sum[c] += (long long)weights[wx] * row[3 * wx + c];
        }
        BYTE* p = work.At(l, k);
        BYTE* o = out.At(l, k);
        for (int c = 0; c < 3; ++c) {
          const long long v = sum[c] / divisor;
          o[c] = p[c] = BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
      }
  if (grey)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        BYTE* p = work.At(x, y);
        p[0] = p[1] = p[2] = BYTE(Grey(p));
      }
  const fx::ToneCurve tone = fx::ScaledMetalCurve(strength);
  for (int y = f; y < h - f; ++y)
    for (int x = f; x < w - f; ++x) {
      const BYTE* p = work.At(x, y);
      BYTE* o = out.At(x, y);
      for (int c = 0; c < 3; ++c) o[c] = tone[p[c]];
    }
  return out;
}

CellRegion PreviewIllustration(const CellRegion& region, int strength, int weight) {
  CellRegion out = region;
  const fx::ToneCurve tone = fx::ScaledMetalCurve(strength);
  for (int y = 0; y < region.height; ++y)
    for (int x = 0; x < region.width; ++x) {
      const BYTE* s = region.At(x, y);
      BYTE* o = out.At(x, y);
      const int curved = tone[Grey(s)];
      for (int c = 0; c < 3; ++c) o[c] = BYTE(ClampByte((weight * curved + (255 - weight) * s[c]) / 255));
    }
  return out;
}

namespace {

// Counts of one channel's window values, in 16 blocks of 16 for a quick
// walk to a rank.
struct RankHistogram {
  int fine[256] = {};
  int coarse[16] = {};
  void Add(BYTE v) { ++fine[v], ++coarse[v >> 4]; }
  void Remove(BYTE v) { --fine[v], --coarse[v >> 4]; }
  // The value of that rank (0 = the smallest) among the counted values.
  BYTE Select(int rank) const {
    int block = 0;
    while (rank >= coarse[block]) rank -= coarse[block++];
    int v = block << 4;
    while (rank >= fine[v]) rank -= fine[v++];
    return BYTE(v);
  }
};

}  // namespace

CellRegion PreviewRankFilter(const CellRegion& region, int radius, int rank) {
  CellRegion out = region;
  const int w = region.width, h = region.height;
  if (radius < 0 || w <= 0 || h <= 0) return out;
  const int side = 2 * radius + 1, n = side * side;
  if (rank < 0 || rank >= n) return out;
  const fx::PixelView src = region.View();
  fx::SampleWindow window(n);
  BYTE* values[3] = {window.blue(), window.green(), window.red()};
  // A window that can miss the region entirely (a region narrower or lower
  // than the window) carries sorted slots from one pixel to the next, so the
  // whole sort is kept there; elsewhere only the rank's value is needed.
  const bool fullSort = w < side || h < side;
  auto mirrored = [&](int j, int d) {
    int k = 0;
    for (int u = -radius; u <= radius; ++u)
      for (int v = d - radius; v <= d + radius; ++v) window.Take(src, k++, j, d, u, v - d);
    BYTE* o = out.At(j, d);
    for (int c = 0; c < 3; ++c) {
      if (fullSort)
        fx::QuickSortCellBytes(values[c], 0, n - 1);
      else
        std::nth_element(values[c], values[c] + rank, values[c] + n);
      o[c] = values[c][rank];
    }
  };
  for (int d = 0; d < h; ++d) {
    const bool innerRow = !fullSort && d >= radius && d + radius < h;
    if (!innerRow) {
      for (int j = 0; j < w; ++j) mirrored(j, d);
      continue;
    }
    // Inside the region the window is the plain square: its values slide
    // along the row through one histogram per channel.
    for (int j = 0; j < radius; ++j) mirrored(j, d);
    RankHistogram hist[3];
    auto column = [&](int x, bool add) {
      for (int v = d - radius; v <= d + radius; ++v) {
        const BYTE* p = region.At(x, v);
        for (int c = 0; c < 3; ++c) add ? hist[c].Add(p[c]) : hist[c].Remove(p[c]);
      }
    };
    for (int x = 0; x < side; ++x) column(x, true);
    for (int j = radius; j + radius < w; ++j) {
      if (j > radius) {
        column(j - radius - 1, false);
        column(j + radius, true);
      }
      BYTE* o = out.At(j, d);
      for (int c = 0; c < 3; ++c) o[c] = hist[c].Select(rank);
    }
    for (int j = std::max(w - radius, radius); j < w; ++j) mirrored(j, d);
  }
  return out;
}

}  // namespace zv
