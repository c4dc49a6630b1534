/*
 * Adds brightness ramps that repeat every period pixels to a copy of the region. PreviewBlinds
 * chooses, by mode, which position function feeds Ramp and whether a second ramp with amount2
 * follows the first.
 */
#include "dialogs/tone/blinds_preview.h"

namespace zv {
namespace {

// One ramp over the whole region; position(x, y) gives p.
template <class Position>
void Ramp(PreviewImage& image, int period, double amount, Position position) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Example with period 30 and amount 3.0: position 0 gives (0 − 15) × 3 = −45, and position
      // 29 gives (14 × 3) = 42. Fractions are truncated toward zero.
      const int d = static_cast<int>((position(x, y) % period - period / 2) * amount);
      QRgb& p = image.pixels[std::size_t(y) * image.width + x];
      // Each channel is clamped right after the addition, so a second Ramp starts from the clamped
      // values.
      const auto add = [d](int c) { return c + d < 0 ? 0 : (c + d > 255 ? 255 : c + d); };
      p = qRgb(add(qRed(p)), add(qGreen(p)), add(qBlue(p)));
    }
}

}  // namespace

PreviewImage PreviewBlinds(const PreviewImage& region, int mode, int period, double amount1, double amount2) {
  PreviewImage out = region;
  // A period below 1 returns the unchanged copy, which also keeps % away from zero.
  if (period < 1) return out;
  const int w = region.width, h = region.height;
  // p is 0 at the bottom-left pixel and grows by one for each step right or up.
  const auto left = [h](int x, int y) { return x + (h - 1 - y); };
  // p is 0 at the bottom-right pixel and grows by one for each step left or up.
  const auto right = [w, h](int x, int y) { return (w - 1 - x) + (h - 1 - y); };
  switch (mode) {
    case 0: Ramp(out, period, amount1, [](int, int y) { return y; }); break;
    case 1: Ramp(out, period, amount1, [](int x, int) { return x; }); break;
    case 2: Ramp(out, period, amount1, left); break;
    case 3: Ramp(out, period, amount1, right); break;
    case 4:
      Ramp(out, period, amount1, [](int x, int) { return x; });
      Ramp(out, period, amount2, [](int, int y) { return y; });
      break;
    case 5:
      Ramp(out, period, amount1, left);
      Ramp(out, period, amount2, right);
      break;
    default: break;
  }
  return out;
}

}  // namespace zv
