// The folded tone curve of the metal effects: a triangle wave of period 73
// between 219 and 255 over the grey scale, so smooth gradations turn into
// repeated glossy ridges. Each rise starts again at 219.
#pragma once

#include <array>

#include "platform/win_types.h"

namespace zv::fx {

using ToneCurve = std::array<BYTE, 256>;

// 0..36 rise 219..255, 37..72 fall 254..219, and so on (219 stands twice at
// 72/73, 145/146 and 218/219).
ToneCurve MetalToneCurve();

// Each entry c becomes the low byte of 255 − ((255 − c) × strength / 10),
// integer division: strength 10 gives the curve itself, larger strengths
// stretch every band downward from 255.
ToneCurve ScaledMetalCurve(int strength);

}  // namespace zv::fx
