#include "effects/core/metal_tone_curve.h"

#include <cstdint>

namespace zv::fx {

ToneCurve MetalToneCurve() {
  ToneCurve curve{};
  for (int v = 0; v < 256; ++v) {
    const int phase = v % 73;
    curve[v] = BYTE(phase <= 36 ? 219 + phase : 255 - (phase - 36));
  }
  return curve;
}

ToneCurve ScaledMetalCurve(int strength) {
  const ToneCurve curve = MetalToneCurve();
  ToneCurve scaled{};
  for (int v = 0; v < 256; ++v) {
    // In 64 bits: (255 − c) is at most 36, so no strength overflows here.
    const std::int64_t entry = 255 - std::int64_t(255 - curve[v]) * strength / 10;
    scaled[v] = BYTE(entry & 0xFF);
  }
  return scaled;
}

}  // namespace zv::fx
