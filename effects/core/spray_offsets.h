// The spray's offset drawer: one number from the seeded generator, spread
// over an interval `range` pixels wide, −(range / 2) .. range − 1 − range / 2
// (for range 10: −5 .. 4). The sprays, the sand pictures, the soft-light
// effects and the washi command draw their offsets with it; each of them
// seeds the generator with 0 itself before its first draw.
#pragma once

#include "platform/crt_rand.h"

namespace zv::fx {

// range ≥ 1 (it is a divisor).
inline int DrawSprayOffset(int range) { return crt::rand() % range - range / 2; }
// The same from a generator of the caller's own.
inline int DrawSprayOffset(crt::Generator& draws, int range) { return draws() % range - range / 2; }

// Seeds the generator as every seeded routine does before its first draw.
void SeedSprayDraws();

}  // namespace zv::fx
