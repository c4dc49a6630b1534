// The spray dialog's neighbourhood previews: the oil painting and the soft
// filters (pearl, haze, dull, soft glow).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "dialogs/cell/spray_preview.h"
#include "effects/core/cone_kernels.h"
#include "platform/crt_rand.h"

namespace zv {

namespace {

double Luma(QRgb p) { return 0.11 * qBlue(p) + 0.59 * qGreen(p) + 0.30 * qRed(p); }

// The window's index on one axis, mirrored through the centre at the
// region's edge and then kept inside (a region smaller than the window).
int MirrorIndex(int centre, int offset, int size) {
  int i = centre + offset;
  if (i < 0 || i >= size) i = centre - offset;
  return std::clamp(i, 0, size - 1);
}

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
        const int row = MirrorIndex(y, i, h);
        for (int j = -r; j <= r; ++j, ++pos) {
          const int col = MirrorIndex(x, j, w);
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
      const int row = MirrorIndex(y, bestPos / n - r, h), col = MirrorIndex(x, bestPos % n - r, w);
      out.pixels[std::size_t(y) * w + x] = region.At(col, row);
    }
  return out;
}

namespace {

enum class Soft { Pearl, Haze, Dull, Glow };

PreviewImage SoftFilter(const PreviewImage& region, int a, Soft kind) {
  const int w = region.width, h = region.height;
  const std::size_t n = region.pixels.size();
  // Channels as blue, green, red bytes, three grids: blur (the spray), work.
  std::vector<unsigned char> blur(n * 3), work(n * 3);
  for (std::size_t i = 0; i < n; ++i) {
    const QRgb p = region.pixels[i];
    work[3 * i] = blur[3 * i] = qBlue(p);
    work[3 * i + 1] = blur[3 * i + 1] = qGreen(p);
    work[3 * i + 2] = blur[3 * i + 2] = qRed(p);
  }
  crt::srand(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int r1 = crt::rand(), r2 = crt::rand();
      int sx, sy;
      if (!MirroredLookup(w, h, x, y, r2 % a - a / 2, r1 % a - a / 2, &sx, &sy)) continue;
      const QRgb p = region.At(sx, sy);
      const std::size_t i = 3 * (std::size_t(y) * w + x);
      blur[i] = qBlue(p), blur[i + 1] = qGreen(p), blur[i + 2] = qRed(p);
    }
  for (int pass = 0; pass < 6; ++pass) {
    if (h > 10 && w > 10) {
      for (int y = 5; y <= h - 6; ++y)
        for (int x = 5; x <= w - 6; ++x)
          for (int c = 0; c < 3; ++c) {
            int sum = 0;
            const short* k = fx::PyramidKernel11;
            for (int v = -5; v <= 5; ++v) {
              const unsigned char* row = &blur[3 * (std::size_t(y + v) * w + (x - 5)) + c];
              for (int u = 0; u < 11; ++u) sum += *k++ * row[3 * u];
            }
            work[3 * (std::size_t(y) * w + x) + c] = static_cast<unsigned char>(std::min(sum / fx::kPyramidDivisor, 255));
          }
    }
    blur = work;
  }
  PreviewImage out(w, h);
  for (std::size_t i = 0; i < n; ++i) {
    const QRgb o = region.pixels[i];
    const QRgb b = qRgb(work[3 * i + 2], work[3 * i + 1], work[3 * i]);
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
