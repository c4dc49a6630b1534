// Gaussian blur against the two passes as written, and what the arithmetic
// does to flat pictures and at the border.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"
#include "support/vector_levels.h"

namespace {

// The routine as written: pass along rows, copy, pass along columns.
void PlainGaussian(CZvImage& m, double sigma) {
  const int w = m.width, h = m.height, stride = m.Stride(), r = int(3 * sigma);
  auto pass = [&](bool rows) {
    for (int line = 0; line < (rows ? h : w); ++line)
      for (int k = 0; k < (rows ? w : h); ++k) {
        double t = 0, sum[3] = {0, 0, 0};
        for (int i = -r; i <= r; ++i) {
          const int at = k + i;
          if (at < 0 || at >= (rows ? w : h)) continue;
          const double wi = std::exp(-(double(i) * i) / (2 * (sigma * sigma)));
          t += wi;
          const BYTE* s = rows ? m.sourcePixels + line * stride + 3 * at : m.sourcePixels + at * stride + 3 * line;
          for (int c = 0; c < 3; ++c) sum[c] += wi * s[c];
        }
        BYTE* d = rows ? m.resultPixels + line * stride + 3 * k : m.resultPixels + k * stride + 3 * line;
        for (int c = 0; c < 3; ++c) {
          const double v = sum[c] / t;
          d[c] = BYTE(v > 255 ? 255 : (v < 0 ? 0 : int(v)));
        }
      }
  };
  pass(true);
  std::memcpy(m.sourcePixels, m.resultPixels, m.BufferSize());
  pass(false);
}

// On every vector level the CPU runs. The sizes give every level, in both
// passes, whole groups of vectors, single vectors after them and bytes
// after those; pictures narrower and lower than the kernel; the edge
// columns and rows inside a vector; several column blocks; and rows that
// go round the column pass's ring, with a last band of rows cut short.
// Quotients next to a whole number are divided out; the others are not.
TEST(GaussianBlur, MatchesTheTwoPassesAsWritten) {
  zvtest::ScopedProgress progress;
  const int sizes[][2] = {{1, 1}, {4, 30}, {19, 19}, {20, 3}, {45, 33}, {130, 7}, {150, 70}};
  // Noise, and flat patches of a few levels, whose sums come out at or next
  // to whole numbers.
  const auto patches = [](int w, int h) {
    auto picture = zvtest::MakeImage(w, h, [](int x, int y, int c) { return ((x / 7 + y / 5) % 4) * 84 + c % 2; });
    picture->CopyResultToSource();
    return picture;
  };
  for (double sigma : {0.4, 1.0, 3.0, 3.4, 7.0})
    for (const auto& s : sizes)
      for (const bool flat : {false, true}) {
        auto picture = flat ? patches(s[0], s[1]) : zvtest::RandomPicture(s[0], s[1], unsigned(s[0]));
        auto plain = zvtest::ClonePicture(*picture);
        PlainGaussian(*plain, sigma);
        for (const zv::VectorLevel level : zvtest::VectorLevelsOfThisCpu()) {
          const zvtest::ScopedVectorLevel held(level);
          auto fast = zvtest::ClonePicture(*picture);
          fast->GaussianBlur(sigma);
          ASSERT_TRUE(zvtest::SameResult(*fast, *plain))
              << "sigma " << sigma << " on " << s[0] << "x" << s[1] << (flat ? " patches" : " noise");
          EXPECT_TRUE(zvtest::SamePixels(*fast, fast->sourcePixels, *plain, plain->sourcePixels));
        }
      }
}

TEST(GaussianBlur, FlatPicturesAndASingleSpot) {
  zvtest::ScopedProgress progress;
  progress.model.SetProgressRange(0, 1000);
  // The sum of the weighted taps falls just short of the total: a flat 203
  // comes out 202 inside, while a flat 100 stays.
  auto flat = zvtest::MakeSolid(40, 40, 203, 100, 0);
  flat->CopyResultToSource();
  flat->GaussianBlur(3);
  const BYTE* centre = flat->resultPixels + 20 * flat->Stride() + 3 * 20;
  EXPECT_EQ(centre[2], 202);
  EXPECT_EQ(centre[1], 100);
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(progress.model.GetProgressPos(), 80);  // height, then width

  auto spot = zvtest::MakeImage(21, 21, [](int x, int y, int) { return x == 10 && y == 10 ? 255 : 0; });
  spot->CopyResultToSource();
  spot->GaussianBlur(3);
  auto at = [&](int x, int y) { return int(spot->resultPixels[y * spot->Stride() + 3 * x]); };
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      EXPECT_LE(at(x, y), at(10, 10));
      EXPECT_EQ(at(x, y), at(20 - x, y));
      EXPECT_EQ(at(x, y), at(y, x));
    }
  EXPECT_GT(at(10, 10), at(15, 10));
  EXPECT_GT(at(12, 10), 0);
}

TEST(GaussianBlur, NoDeviationLeavesThePicture) {
  zvtest::ScopedProgress progress;
  for (double sigma : {0.0, -2.0, std::nan(""), 1e-300}) {
    auto m = zvtest::RandomPicture(5, 4, 1);
    auto before = zvtest::ClonePicture(*m);
    m->GaussianBlur(sigma);
    EXPECT_TRUE(zvtest::SameResult(*m, *before)) << sigma;
  }
}

ZV_TINY_CASES(GaussianBlur, {
    {"GaussianBlur 3", [](CZvImage& m) { m.GaussianBlur(3); }},
    {"GaussianBlur 100", [](CZvImage& m) { m.GaussianBlur(100); }},
});

}  // namespace
