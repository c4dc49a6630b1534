#include "image/cpu_vectors.h"

#include <algorithm>
#include <atomic>

namespace zv {
namespace {

// __builtin_cpu_supports also asks whether the system saves the wide
// registers, so a level it reports can be used.
VectorLevel Detect() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return VectorLevel::kAvx512;
  if (__builtin_cpu_supports("avx2")) return VectorLevel::kAvx2;
  return VectorLevel::kBase;
}

std::atomic<VectorLevel> g_cap{VectorLevel::kAvx512};

}  // namespace

VectorLevel CpuVectorLevel() {
  static const VectorLevel level = Detect();
  return level;
}

VectorLevel VectorLevelInUse() { return std::min(CpuVectorLevel(), g_cap.load(std::memory_order_relaxed)); }

void CapVectorLevel(VectorLevel cap) { g_cap.store(cap, std::memory_order_relaxed); }

}  // namespace zv
