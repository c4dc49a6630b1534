// The helper that holds the routines to one vector level must notice when
// the level it asked for is not the one the routines run: a test would
// otherwise compare the widest path with itself and pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/vector_levels.h"

namespace {

void IgnoreCap(zv::VectorLevel) {}

TEST(VectorLevels, EachLevelOfThisCpuIsTheLevelInUseWhileHeld) {
  for (const zv::VectorLevel level : zvtest::VectorLevelsOfThisCpu()) {
    {
      const zvtest::ScopedVectorLevel held(level);
      EXPECT_EQ(zv::VectorLevelInUse(), level);
    }
    EXPECT_EQ(zv::VectorLevelInUse(), zv::CpuVectorLevel());
  }
}

TEST(VectorLevels, AHeldLevelThatIsNotInUseFailsTheTest) {
  const std::vector<zv::VectorLevel> levels = zvtest::VectorLevelsOfThisCpu();
  if (levels.size() < 2) GTEST_SKIP() << "this CPU runs only the plain vectors: no level can be ignored";
  // A cap that is not obeyed leaves the CPU's widest level in use.
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    const zv::VectorLevel narrower = levels[i];
    EXPECT_NONFATAL_FAILURE({ const zvtest::ScopedVectorLevel held(narrower, &IgnoreCap); }, "were held to");
  }
}

}  // namespace
