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

inline const char* VectorLevelName(zv::VectorLevel level) {
  return level == zv::VectorLevel::kBase ? "plain vectors" : level == zv::VectorLevel::kAvx2 ? "AVX2" : "AVX-512";
}

// Holds the routines to one level while alive, and names it in failures.
// A level held is a level in use: the test fails when the routines would
// run another one (a cap that is not obeyed would compare a path with
// itself). A level this CPU lacks cannot be held: the test is skipped.
class ScopedVectorLevel {
 public:
  using CapCall = void (*)(zv::VectorLevel);

  // cap is the call that holds the routines; tests of this helper put in
  // one that does nothing.
  explicit ScopedVectorLevel(zv::VectorLevel level, CapCall cap = &zv::CapVectorLevel)
      : trace_(__FILE__, __LINE__, VectorLevelName(level)), cap_(cap) {
    if (level > zv::CpuVectorLevel()) {
      // The test is marked skipped; a constructor cannot end its body.
      [level] { GTEST_SKIP() << "this CPU does not run " << VectorLevelName(level); }();
      return;
    }
    cap_(level);
    EXPECT_EQ(zv::VectorLevelInUse(), level)
        << "the routines were held to " << VectorLevelName(level) << " but run "
        << VectorLevelName(zv::VectorLevelInUse());
  }
  ~ScopedVectorLevel() { cap_(zv::VectorLevel::kAvx512); }
  ScopedVectorLevel(const ScopedVectorLevel&) = delete;
  ScopedVectorLevel& operator=(const ScopedVectorLevel&) = delete;

 private:
  testing::ScopedTrace trace_;
  CapCall cap_;
};

}  // namespace zvtest
