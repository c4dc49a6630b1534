#include "dialogs/cell/washi_preview.h"

#include <algorithm>
#include <vector>

#include "dialogs/cell/spray_preview.h"

namespace zv {

PreviewImage PreviewWashi(const PreviewImage& region, int radius, int rank, int roughness) {
  const int w = region.width, h = region.height;
  radius = std::max(radius, 0);
  const int n = (2 * radius + 1) * (2 * radius + 1);
  rank = std::clamp(rank, 0, n - 1);
  const PreviewImage spray = PreviewSprayUniform(region, std::max(roughness, 1));
  PreviewImage out(w, h);
  std::vector<unsigned char> ch[3] = {std::vector<unsigned char>(n), std::vector<unsigned char>(n),
                                      std::vector<unsigned char>(n)};
  auto inside = [&](int row, int col) { return row >= 0 && row < h && col >= 0 && col < w; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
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
          const QRgb p = spray.At(col, row);
          ch[0][k] = qRed(p), ch[1][k] = qGreen(p), ch[2][k] = qBlue(p);
        }
      int value[3];
      for (int c = 0; c < 3; ++c) {
        // The value a full sort puts at rank.
        std::nth_element(ch[c].begin(), ch[c].begin() + rank, ch[c].end());
        value[c] = ch[c][rank];
      }
      out.Set(x, y, value[0], value[1], value[2]);
    }
  return out;
}

}  // namespace zv
