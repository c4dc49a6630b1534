#include "dialogs/cell/spray_preview.h"

#include "platform/crt_rand.h"

namespace zv {

PreviewImage PreviewSprayUniform(const PreviewImage& region, int a) {
  PreviewImage out = region;
  if (a < 1) return out;
  const int w = region.width, h = region.height, half = a / 2;
  crt::srand(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int r1 = crt::rand(), r2 = crt::rand();
      const int dy = r1 % a - half, dx = r2 % a - half;
      // The first of (y + dy, x + dx), (y − dy, x + dx), (y + dy, x − dx),
      // (y − dy, x − dx) inside the region; none: the pixel stays.
      const int tries[4][2] = {{y + dy, x + dx}, {y - dy, x + dx}, {y + dy, x - dx}, {y - dy, x - dx}};
      for (const auto& t : tries)
        if (t[0] >= 0 && t[0] < h && t[1] >= 0 && t[1] < w) {
          out.pixels[std::size_t(y) * w + x] = region.At(t[1], t[0]);
          break;
        }
    }
  return out;
}

}  // namespace zv
