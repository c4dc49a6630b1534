// The spray dialog's neighbourhood previews: the oil painting and the soft
// filters (pearl, haze, dull, soft glow).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "dialogs/cell/spray_preview.h"
#include "effects/core/border_rules_spray.h"
#include "effects/core/cone_kernels.h"
#include "effects/core/luma.h"
#include "effects/core/parallel_bands.h"
#include "platform/crt_rand.h"

namespace zv {

namespace {

double Luma(QRgb p) { return fx::LumaBGR(qRed(p), qGreen(p), qBlue(p)); }

}  // namespace

PreviewImage PreviewOilPaint(const PreviewImage& region, int r, int q) {
  if (r < 0) r = 0;
  if (q < 1) q = 1;
  const int w = region.width, h = region.height;
  PreviewImage out = region;
  // The class of every pixel, once.
  std::vector<int> classes(region.pixels.size());
  for (std::size_t i = 0; i < classes.size(); ++i) classes[i] = int(Luma(region.pixels[i])) / q;
  // Per window: the size of each class and the position where it first shows.
  std::array<int, 256> size{}, first{};
  std::vector<int> seen;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int pos = 0;
      for (int i = -r; i <= r; ++i) {
        const int row = fx::OilAxisMirror(y, i, h);
        for (int j = -r; j <= r; ++j, ++pos) {
          const int col = fx::OilAxisMirror(x, j, w);
          const int c = classes[std::size_t(row) * w + col];
          if (size[c]++ == 0) {
            first[c] = pos;
            seen.push_back(c);
          }
        }
      }
      // The first member of a class counts the rest of it; the largest count
      // wins, the lowest position among equals.
      int best = -1, bestCount = 0, bestPos = 0;
      for (int c : seen) {
        const int count = size[c] - 1;
        if (count > bestCount || (count == bestCount && best >= 0 && first[c] < bestPos)) {
          best = c;
          bestCount = count;
          bestPos = first[c];
        }
        size[c] = 0;
      }
      seen.clear();
      if (bestCount == 0) continue;
      const int n = 2 * r + 1;
      const int row = fx::OilAxisMirror(y, bestPos / n - r, h), col = fx::OilAxisMirror(x, bestPos % n - r, w);
      out.pixels[std::size_t(y) * w + x] = region.At(col, row);
    }
  return out;
}

namespace {

enum class Soft { Pearl, Haze, Dull, Glow };

PreviewImage SoftFilter(const PreviewImage& region, int a, Soft kind) {
  const int w = region.width, h = region.height;
  const std::size_t n = region.pixels.size();
  // One plane a channel (blue, green, red): the spray to blur and the work
  // grid the blur writes; both start as the region.
  std::vector<unsigned char> blur[3], work[3];
  for (int c = 0; c < 3; ++c) blur[c].resize(n), work[c].resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const QRgb p = region.pixels[i];
    work[0][i] = blur[0][i] = qBlue(p);
    work[1][i] = blur[1][i] = qGreen(p);
    work[2][i] = blur[2][i] = qRed(p);
  }
  crt::Generator rand(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int r1 = rand(), r2 = rand();
      int sx, sy;
      if (!MirroredLookup(w, h, x, y, r2 % a - a / 2, r1 % a - a / 2, &sx, &sy)) continue;
      const QRgb p = region.At(sx, sy);
      const std::size_t i = std::size_t(y) * w + x;
      blur[0][i] = qBlue(p), blur[1][i] = qGreen(p), blur[2][i] = qRed(p);
    }
  // Six passes of the pyramid over the inner pixels (five from every edge);
  // the ring keeps what the work grid holds. Rows are independent within a
  // pass. The kernel is symmetric both ways, so the rows at ±v are added
  // before they are weighed, and so are the columns at ±u: the sums are
  // those of the whole kernel, in whole numbers.
  const bool blurred = h > 10 && w > 10;
  for (int pass = 0; pass < 6; ++pass) {
    if (blurred) {
      const int inner = w - 10;
      fx::ParallelQuiet(3 * (h - 10), [&](int item) {
        const int c = item % 3, y = 5 + item / 3;
        std::vector<int> acc(inner, 0);
        std::vector<int> pair(w);
        for (int v = 0; v <= 5; ++v) {
          const unsigned char* up = &blur[c][std::size_t(y - v) * w];
          const unsigned char* down = &blur[c][std::size_t(y + v) * w];
          if (v == 0)
            for (int x = 0; x < w; ++x) pair[x] = up[x];
          else
            for (int x = 0; x < w; ++x) pair[x] = up[x] + down[x];
          const short* k = &fx::PyramidKernel11[(5 + v) * 11];
          for (int u = 0; u < 5; ++u) {
            const int weight = k[u];
            const int* left = &pair[u];
            const int* right = &pair[10 - u];
            for (int x = 0; x < inner; ++x) acc[x] += weight * (left[x] + right[x]);
          }
          const int centre = k[5];
          const int* mid = &pair[5];
          for (int x = 0; x < inner; ++x) acc[x] += centre * mid[x];
        }
        unsigned char* dst = &work[c][std::size_t(y) * w + 5];
        for (int x = 0; x < inner; ++x) dst[x] = static_cast<unsigned char>(std::min(acc[x] / fx::kPyramidDivisor, 255));
      });
    }
    for (int c = 0; c < 3; ++c) blur[c] = work[c];
  }
  PreviewImage out(w, h);
  for (std::size_t i = 0; i < n; ++i) {
    const QRgb o = region.pixels[i];
    const QRgb b = qRgb(work[2][i], work[1][i], work[0][i]);
    switch (kind) {
      case Soft::Pearl:
        out.pixels[i] = qRgb(255 - std::abs(qRed(o) - qRed(b)), 255 - std::abs(qGreen(o) - qGreen(b)),
                             255 - std::abs(qBlue(o) - qBlue(b)));
        break;
      case Soft::Glow:
        out.pixels[i] = qRgb(std::abs(qRed(o) - qRed(b)), std::abs(qGreen(o) - qGreen(b)), std::abs(qBlue(o) - qBlue(b)));
        break;
      case Soft::Haze: out.pixels[i] = Luma(b) < Luma(o) ? o : b; break;
      case Soft::Dull: out.pixels[i] = Luma(b) > Luma(o) ? o : b; break;
    }
  }
  return out;
}

}  // namespace

PreviewImage PreviewPearl(const PreviewImage& region, int a) { return SoftFilter(region, a, Soft::Pearl); }
PreviewImage PreviewHaze(const PreviewImage& region, int a) { return SoftFilter(region, a, Soft::Haze); }
PreviewImage PreviewDull(const PreviewImage& region, int a) { return SoftFilter(region, a, Soft::Dull); }
PreviewImage PreviewSoftGlow(const PreviewImage& region, int a) { return SoftFilter(region, a, Soft::Glow); }

}  // namespace zv
