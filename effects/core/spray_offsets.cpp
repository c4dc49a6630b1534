/*
 * Reseeding with 0 makes each seeded routine repeat its draws.
 */
#include "effects/core/spray_offsets.h"

namespace zv::fx {

void SeedSprayDraws() { crt::srand(0); }

}  // namespace zv::fx
