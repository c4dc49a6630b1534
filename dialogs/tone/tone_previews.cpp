/*
 * Tone previews: contrast, brightness and posterization build a 256-entry table once and map each
 * channel through it, while two levels thresholds each pixel's luma.
 */
#include "dialogs/tone/tone_previews.h"

#include <array>
#include <vector>

#include "effects/core/luma.h"

namespace zv {
namespace {

// A region through one table for all three channels.
PreviewImage ThroughTable(const PreviewImage& region, const std::array<int, 256>& table) {
  return MapPixels(region, [&](int r, int g, int b, int* R, int* G, int* B) {
    *R = table[r];
    *G = table[g];
    *B = table[b];
  });
}

}  // namespace

PreviewImage PreviewContrast(const PreviewImage& region, int v) {
  if (v == 0) return region;
  std::array<int, 256> table;
  for (int c = 0; c < 256; ++c)
    table[c] = PreviewChannel(255.0 / (255.0 - 2.0 * v) * (static_cast<double>(c) - v));
  return ThroughTable(region, table);
}

PreviewImage PreviewBrightness(const PreviewImage& region, int v) {
  if (v == 0) return region;
  std::array<int, 256> table;
  // The table lookup applies the same shift to all three channels, with results clamped by
  // PreviewChannel.
  for (int c = 0; c < 256; ++c) table[c] = PreviewChannel(static_cast<double>(c) + v);
  return ThroughTable(region, table);
}

PreviewImage PreviewPosterize(const PreviewImage& region, int levels) {
  if (levels < 1) return region;
  const int n = levels;
  // For n = 4, q = 63 and the bands [0,63), [63,126), [126,189) and [189,252) map to 63, 126, 189
  // and 252.
  const int q = 255 / n;
  std::vector<double> low(static_cast<std::size_t>(n)), high(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    low[j] = static_cast<double>(j) * q;
    high[j] = low[j] + q;
  }
  // Widening the last band to 256 covers the values left over by the integer q, for example
  // 252..255 when n = 4. Its bound of 256 is clamped to 255 by PreviewChannel.
  high[n - 1] = 256;
  std::array<int, 256> table;
  for (int c = 0; c < 256; ++c) {
    table[c] = c;
    for (int j = 0; j < n; ++j)
      if (low[j] <= c && c < high[j]) {
        table[c] = PreviewChannel(high[j]);
        break;
      }
  }
  return ThroughTable(region, table);
}

PreviewImage PreviewTwoLevels(const PreviewImage& region, int threshold) {
  return MapPixels(region, [threshold](int r, int g, int b, int* R, int* G, int* B) {
    // The comparison is strict, so a luma equal to the threshold turns black.
    const double luma = fx::LumaBGR(r, g, b);
    *R = *G = *B = luma > threshold ? 255 : 0;
  });
}

}  // namespace zv
