/*
 * Shifts one pixel by adding brightness to its luma, saturation to its chroma length and hue to
 * the colour-difference angle. Each result is clamped, and the angle is wrapped once by 360. Red
 * and blue are then rebuilt from the angle.
 */
#include "effects/core/hsb_shift.h"

#include <cmath>

#include "effects/core/constants.h"
#include "effects/core/luma.h"
#include "image/zv_image.h"

namespace zv::fx {

void ShiftHsbPixel(const BYTE* bgr, BYTE* out, const HsbShift& shift) {
  const double b = bgr[0], g = bgr[1], r = bgr[2];
  double level = LumaRGB(r, g, b) + shift.brightness;
  if (level < 0.0) level = 0.0;
  if (level > 255.0) level = 255.0;
  const double dR = RedDiffRGB(r, g, b);
  const double dB = BlueDiffBRG(r, g, b);
  double chroma = std::sqrt(dB * dB + dR * dR) + shift.saturation;
  if (!(chroma > 0.0)) chroma = 0.0;
  if (chroma > 255.0) chroma = 255.0;
  double angle = std::atan2(dR, dB) * 180.0 / kPiWritten + shift.hue;
  if (angle < 0.0) angle += 360.0;
  if (angle > 360.0) angle -= 360.0;
  const double theta = angle * kPiWritten * 0.005555555555555556;
  const double s = std::sin(theta), c = std::cos(theta);
  out[2] = BYTE(zv::ClampByte(s * chroma + level));
  // Green solves the luma equation for G, giving (−0.3 sin − 0.11 cos) × chroma ÷ 0.59, and
  // 1.6949152542372883 is 1 / 0.59.
  out[1] = BYTE(zv::ClampByte((s * (-0.3) - c * 0.11) * chroma * 1.6949152542372883 + level));
  out[0] = BYTE(zv::ClampByte(c * chroma + level));
}

}  // namespace zv::fx
