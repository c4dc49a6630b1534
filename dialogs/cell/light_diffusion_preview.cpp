#include "dialogs/cell/light_diffusion_preview.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979;

struct Offset {
  int dx, dy;
  double d;
};

// Whether (dx, dy) lies on the line at angle degrees.
bool OnLine(int angle, int dx, int dy) {
  const double theta = angle * kPi * 0.005555555555555556;
  if (std::fabs(theta) <= kPi * 0.25) return dy == int(dx * std::tan(theta));
  return dx == int(dy * std::tan(kPi * 0.5 - theta));
}

}  // namespace

PreviewImage PreviewDiffuse(const PreviewImage& region, int radius, const std::vector<int>& angles, int threshold,
                            const std::function<void()>& rowDone, const std::atomic<bool>* cancel) {
  const int r = std::max(radius, 1), w = region.width, h = region.height;
  // The offsets that count, with their distances: inside the disc and, when
  // there are lines, on one of them. The same for every pixel.
  std::vector<Offset> offsets;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      if (dx * dx + dy * dy >= r * r) continue;
      bool on = angles.empty();
      for (int a : angles) on = on || OnLine(a, dx, dy);
      if (on) offsets.push_back({dx, dy, std::sqrt(double(dx * dx + dy * dy))});
    }
  // Output channels as blue, green, red; every contribution reads the input.
  std::vector<unsigned char> out(region.pixels.size() * 3);
  for (std::size_t i = 0; i < region.pixels.size(); ++i) {
    out[3 * i] = qBlue(region.pixels[i]);
    out[3 * i + 1] = qGreen(region.pixels[i]);
    out[3 * i + 2] = qRed(region.pixels[i]);
  }
  for (int y = 0; y < h; ++y) {
    if (cancel && cancel->load(std::memory_order_relaxed)) break;
    if (rowDone) rowDone();
    for (int x = 0; x < w; ++x) {
      const QRgb p = region.At(x, y);
      const int pc[3] = {qBlue(p), qGreen(p), qRed(p)};
      if (pc[0] < threshold && pc[1] < threshold && pc[2] < threshold) continue;
      for (const Offset& o : offsets) {
        const int tx = x + o.dx, ty = y + o.dy;
        if (tx < 0 || tx >= w || ty < 0 || ty >= h) continue;
        const QRgb n = region.At(tx, ty);
        const int nc[3] = {qBlue(n), qGreen(n), qRed(n)};
        unsigned char* t = &out[3 * (std::size_t(ty) * w + tx)];
        for (int c = 0; c < 3; ++c) {
          const int v = PreviewChannel((r - o.d) * (double(pc[c]) / r) + o.d * (double(nc[c]) / r));
          if (v > t[c]) t[c] = static_cast<unsigned char>(v);
        }
      }
    }
  }
  PreviewImage result(w, h);
  for (std::size_t i = 0; i < result.pixels.size(); ++i) result.pixels[i] = qRgb(out[3 * i + 2], out[3 * i + 1], out[3 * i]);
  return result;
}

}  // namespace zv
