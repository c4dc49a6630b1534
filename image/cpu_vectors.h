// Which vector instructions the routines with fast paths for wider vectors
// use. Each such routine is compiled once per level, and the level is picked
// when it runs: the widest that the CPU and the system support, found once in
// ordinary code (no ifunc resolver, which would run before main and before a
// sanitizer's runtime is ready).
//
// Vector values never cross a call between the levels: vectors of 32 and 64
// bytes are passed in different registers under each, so a function compiled
// for one level that hands such a value to one compiled for another passes
// garbage. Whatever holds a vector is inlined into the function of its
// level, or keeps the vector to itself.
#pragma once

namespace zv {

enum class VectorLevel { kBase, kAvx2, kAvx512 };

// The widest level of this CPU.
VectorLevel CpuVectorLevel();

// The level the routines use: the CPU's, or less while capped.
VectorLevel VectorLevelInUse();

// Holds the routines to `cap` and below (the tests run every path the CPU
// can run this way); kAvx512 lifts the cap. Not for use while a routine runs.
void CapVectorLevel(VectorLevel cap);

// The variant of a routine for the level in use.
template <class Fn>
Fn ForVectorLevel(Fn base, Fn avx2, Fn avx512) {
  switch (VectorLevelInUse()) {
    case VectorLevel::kAvx512: return avx512;
    case VectorLevel::kAvx2: return avx2;
    case VectorLevel::kBase: break;
  }
  return base;
}

}  // namespace zv
