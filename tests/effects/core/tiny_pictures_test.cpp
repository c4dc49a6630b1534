// Every registered effect routine on tiny pictures (see tiny_cases.h).
#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "support/test_helpers.h"
#include "tiny_cases.h"

namespace {

struct Size {
  int w, h;
};
// Sizes, each below any kernel or window, including a single pixel, a single column and a single
// row.
constexpr Size kSizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 2}, {2, 5}, {5, 4}, {9, 3}};

TEST(TinyPictures, EveryRoutineRunsOnEveryTinySize) {
  zvtest::ScopedProgress progress;
  ASSERT_FALSE(zvtest::TinyCases().empty());
  for (const auto& c : zvtest::TinyCases()) {
    for (const Size s : kSizes) {
      SCOPED_TRACE(c.name + " on " + std::to_string(s.w) + "x" + std::to_string(s.h));
      auto first = zvtest::RandomPicture(s.w, s.h, 7);
      auto second = zvtest::ClonePicture(*first);
      // Two runs on identical clones must agree, which exposes reads of noise the routine should
      // not depend on.
      c.run(*first);
      c.run(*second);
      // A routine that resizes must still leave a non-empty picture with a result buffer.
      ASSERT_GT(first->width, 0);
      ASSERT_GT(first->height, 0);
      ASSERT_NE(first->resultPixels, nullptr);
      EXPECT_TRUE(zvtest::SameResult(*first, *second));
    }
  }
}

}  // namespace
