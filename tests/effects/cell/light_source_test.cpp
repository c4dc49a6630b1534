// Light sources: the solid core, the fading ring and the cross laser's X.
#include <gtest/gtest.h>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

int Blue(const CZvImage& m, int x, int row) { return m.resultPixels[row * m.Stride() + 3 * x]; }

// A grey picture with its source filled, as the editing command leaves it.
std::unique_ptr<CZvImage> Grey(int w, int h, int value) {
  auto m = zvtest::MakeSolid(w, h, value, value, value);
  m->CopyResultToSource();
  return m;
}

TEST(LightSource, SphereCoreRingAndOutside) {
  zvtest::ScopedProgress progress;
  auto m = Grey(30, 20, 0);
  m->LightSourceSphere(10, 5, 10, 4, 255, 255, 255);
  struct Case {
    int x, row, blue;
  } const cases[] = {
      {10, 5, 255},  // centre
      {13, 5, 255},  // d = 3, inside the core
      {14, 5, 255},  // d = 4: 0 × 0 / 6 + 255 × 6 / 6
      {17, 5, 127},  // d = 7: 255 × 3 / 6 = 127.5
      {16, 13, 0},   // d = 10: the picture
      {25, 5, 0},
  };
  for (const Case c : cases) EXPECT_EQ(Blue(*m, c.x, c.row), c.blue) << c.x << "," << c.row;
  // The colour's channels go to blue, green, red.
  auto coloured = Grey(5, 5, 0);
  coloured->LightSourceSphere(2, 2, 3, 2, 10, 20, 30);
  const BYTE* centre = coloured->resultPixels + 2 * coloured->Stride() + 6;
  EXPECT_EQ(centre[0], 30);
  EXPECT_EQ(centre[1], 20);
  EXPECT_EQ(centre[2], 10);
}

TEST(LightSource, CrossLaserLightsBothDiagonalsAtAnyDistance) {
  zvtest::ScopedProgress progress;
  auto m = Grey(40, 40, 100);
  m->LightSourceCrossLaser(20, 20, 3, 1, 255, 255, 255);
  EXPECT_EQ(Blue(*m, 39, 39), 255);
  EXPECT_EQ(Blue(*m, 1, 39), 255);
  EXPECT_EQ(Blue(*m, 0, 0), 255);
  // d = √|4 − 0| = 2: 100 × 1 / 2 + 255 × 1 / 2 = 177.5.
  EXPECT_EQ(Blue(*m, 22, 20), 177);
  EXPECT_EQ(Blue(*m, 30, 20), 100);
}

TEST(LightSource, NoReachCopiesThePictureWhereverTheCentreLies) {
  zvtest::ScopedProgress progress;
  auto m = zvtest::RandomPicture(9, 7, 5);
  auto source = zvtest::ClonePicture(*m);
  m->LightSourceSphere(4, 3, 0, 0, 255, 0, 0);
  EXPECT_TRUE(zvtest::SamePixels(*m, m->resultPixels, *source, source->sourcePixels));
  // A centre outside the picture: only the part of the light inside shows.
  auto off = Grey(10, 10, 0);
  off->LightSourceSphere(-5, 5, 8, 0, 255, 255, 255);
  EXPECT_EQ(Blue(*off, 0, 5), 95);  // d = 5: 255 × 3 / 8 = 95.6
  EXPECT_EQ(Blue(*off, 3, 5), 0);
}

ZV_TINY_CASES(LightSource, {
    {"LightSourceSphere", [](CZvImage& m) { m.LightSourceSphere(1, 1, 3, 1, 255, 255, 255); }},
    {"LightSourceCrossLaser", [](CZvImage& m) { m.LightSourceCrossLaser(0, 0, 4, 4, 255, 0, 0); }},
});

}  // namespace
