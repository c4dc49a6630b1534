#include "dialogs/cell/metal_preview.h"

namespace zv {

std::array<int, 256> MetalToneTable(int strength) {
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const int r = i % 73;
    const int curve = r <= 36 ? 219 + r : 291 - r;
    table[i] = 255 - ((255 - curve) * strength) / 10;
  }
  return table;
}

PreviewImage PreviewMetal(const PreviewImage& region, int strength, bool grey) {
  const std::array<int, 256> t = MetalToneTable(strength);
  return MapPixels(region, [&](int r, int g, int b, int* outR, int* outG, int* outB) {
    if (grey) {
      double v = 0.11 * b + 0.59 * g;
      v = v + 0.30 * r;
      r = g = b = PreviewChannel(v);
    }
    *outR = t[r], *outG = t[g], *outB = t[b];
  });
}

}  // namespace zv
