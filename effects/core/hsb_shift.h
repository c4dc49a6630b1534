// The hue, saturation and brightness shift of one pixel, shared by the
// result and overlay forms of the colour correction. The pixel is taken
// apart into luma and the two colour differences, its angle and chroma are
// moved and it is rebuilt; every rebuilt channel is truncated, so even a
// shift of (0, 0, 0) changes some colours by one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace zv::fx {

struct HsbShift {
  double hue = 0;
  double saturation = 0;
  double brightness = 0;
};

// bgr: blue, green, red bytes; out may be the same pixel.
void ShiftHsbPixel(const BYTE* bgr, BYTE* out, const HsbShift& shift);

// The shift with a memory of the colours already shifted: a colour always
// gives the same bytes, and photographs repeat colours often, so a run of
// rows mostly reads its colours back instead of computing them again. One
// memo per thread (or per run of rows).
class HsbMemo {
 public:
  explicit HsbMemo(const HsbShift& shift) : shift_(shift), slots_(kSlots, 0) {}
  void Shift(const BYTE* bgr, BYTE* out) {
    const std::uint32_t colour = std::uint32_t(bgr[0]) | std::uint32_t(bgr[1]) << 8 | std::uint32_t(bgr[2]) << 16;
    std::uint64_t& slot = slots_[(colour * 0x9E3779B1u) >> (32 - kSlotBits)];
    // A slot holds (colour + 1) above the shifted colour; 0 is empty.
    if ((slot >> 32) != colour + 1) {
      BYTE shifted[3];
      ShiftHsbPixel(bgr, shifted, shift_);
      slot = std::uint64_t(colour + 1) << 32 | shifted[0] | std::uint32_t(shifted[1]) << 8 |
             std::uint32_t(shifted[2]) << 16;
    }
    out[0] = BYTE(slot);
    out[1] = BYTE(slot >> 8);
    out[2] = BYTE(slot >> 16);
  }

 private:
  static constexpr int kSlotBits = 16;
  static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
  HsbShift shift_;
  std::vector<std::uint64_t> slots_;
};

}  // namespace zv::fx
