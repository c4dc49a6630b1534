// The routines' paths for each vector level: a test runs the routine once
// for every level this CPU runs, held to it, and compares each with the
// plain version.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "image/cpu_vectors.h"

namespace zvtest {

// The levels this CPU runs, up to `highest`, narrowest first.
inline std::vector<zv::VectorLevel> VectorLevelsOfThisCpu(zv::VectorLevel highest = zv::VectorLevel::kAvx512) {
  std::vector<zv::VectorLevel> levels;
  for (const auto level : {zv::VectorLevel::kBase, zv::VectorLevel::kAvx2, zv::VectorLevel::kAvx512})
    if (level <= highest && level <= zv::CpuVectorLevel()) levels.push_back(level);
  return levels;
}

// Holds the routines to one level while alive, and names it in failures.
class ScopedVectorLevel {
 public:
  explicit ScopedVectorLevel(zv::VectorLevel level)
      : trace_(__FILE__, __LINE__,
               level == zv::VectorLevel::kBase   ? "plain vectors"
               : level == zv::VectorLevel::kAvx2 ? "AVX2"
                                                 : "AVX-512") {
    zv::CapVectorLevel(level);
  }
  ~ScopedVectorLevel() { zv::CapVectorLevel(zv::VectorLevel::kAvx512); }
  ScopedVectorLevel(const ScopedVectorLevel&) = delete;
  ScopedVectorLevel& operator=(const ScopedVectorLevel&) = delete;

 private:
  testing::ScopedTrace trace_;
};

}  // namespace zvtest
