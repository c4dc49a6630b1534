#include "dialogs/cell/washi_preview.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dialogs/cell/spray_preview.h"
#include "effects/core/parallel_bands.h"

namespace zv {

namespace {

// Counts of byte values in a window, in 16 groups of 16 and singly, so the
// value of a rank is found in at most 32 steps.
struct WindowCounts {
  std::array<int, 256> fine{};
  std::array<int, 16> coarse{};
  void Add(int v, int d) { fine[v] += d, coarse[v >> 4] += d; }
  int ValueAt(int rank) const {
    int g = 0;
    while (rank >= coarse[g]) rank -= coarse[g++];
    int v = g << 4;
    while (rank >= fine[v]) rank -= fine[v++];
    return v;
  }
};

}  // namespace

PreviewImage PreviewWashi(const PreviewImage& region, int radius, int rank, int roughness) {
  const int w = region.width, h = region.height;
  radius = std::max(radius, 0);
  const int n = (2 * radius + 1) * (2 * radius + 1);
  rank = std::clamp(rank, 0, n - 1);
  const PreviewImage spray = PreviewSprayUniform(region, std::max(roughness, 1));
  // The spray's channels as planes: red, green, blue.
  std::vector<unsigned char> plane[3];
  for (int c = 0; c < 3; ++c) plane[c].resize(spray.pixels.size());
  for (std::size_t i = 0; i < spray.pixels.size(); ++i)
    plane[0][i] = qRed(spray.pixels[i]), plane[1][i] = qGreen(spray.pixels[i]), plane[2][i] = qBlue(spray.pixels[i]);
  PreviewImage out(w, h);
  auto inside = [&](int row, int col) { return row >= 0 && row < h && col >= 0 && col < w; };
  fx::ParallelQuiet(h, [&](int y) {
    std::vector<unsigned char> values(n);
    const bool rowsInside = y - radius >= 0 && y + radius < h;
    for (int c = 0; c < 3; ++c) {
      const unsigned char* p = plane[c].data();
      WindowCounts counts;
      bool counted = false;  // counts hold the window of x − 1
      for (int x = 0; x < w; ++x) {
        int value;
        if (rowsInside && x - radius >= 0 && x + radius < w) {
          // A window wholly inside the region: the plain square, slid along.
          if (!counted) {
            counts = WindowCounts();
            for (int v = y - radius; v <= y + radius; ++v)
              for (int u = x - radius; u <= x + radius; ++u) counts.Add(p[std::size_t(v) * w + u], 1);
            counted = true;
          } else {
            for (int v = y - radius; v <= y + radius; ++v) {
              counts.Add(p[std::size_t(v) * w + x - radius - 1], -1);
              counts.Add(p[std::size_t(v) * w + x + radius], 1);
            }
          }
          value = counts.ValueAt(rank);
        } else {
          // Near the edges: each position mirrored through the pixel (point
          // mirror, then column, then row), else the nearest pixel inside.
          counted = false;
          int k = 0;
          for (int u = -radius; u <= radius; ++u)
            for (int v = y - radius; v <= y + radius; ++v, ++k) {
              int row = v, col = x + u;
              if (!inside(row, col)) {
                const int mr = 2 * y - v;
                if (inside(mr, x - u)) row = mr, col = x - u;
                else if (inside(v, x - u)) col = x - u;
                else if (inside(mr, x + u)) row = mr;
                else row = std::clamp(row, 0, h - 1), col = std::clamp(col, 0, w - 1);
              }
              values[k] = p[std::size_t(row) * w + col];
            }
          // The value a full sort puts at rank.
          std::nth_element(values.begin(), values.begin() + rank, values.end());
          value = values[rank];
        }
        QRgb& o = out.pixels[std::size_t(y) * w + x];
        o = c == 0 ? qRgb(value, 0, 0) : c == 1 ? qRgb(qRed(o), value, 0) : qRgb(qRed(o), qGreen(o), value);
      }
    }
  });
  return out;
}

}  // namespace zv
