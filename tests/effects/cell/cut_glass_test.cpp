/*
 * Tests the cut-glass and block-glass displacements on position pictures, where TakenFrom gives
 * the source coordinates a result pixel was copied from, and on random pictures compared whole
 * with SameResult. Each test opens a ScopedProgress first. The cut tests check the truncated
 * amplitude × sine shift per row or column, that amplitude 1 changes nothing, and that rows whose
 * shifted source leaves the picture keep their old result. The block test bounds each pixel's
 * shift inside its block and checks block size 1 and repeated runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "effects/cell/texture_test_util.h"
#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"

using zvtest::PositionPicture;
using zvtest::TakenFrom;

namespace {

TEST(CutGlass, AmplitudeTwoShiftsBySineAndOneIsTheIdentity) {
  zvtest::ScopedProgress progress;
  // Worked: i = 2 gives 2 sin 2 ≈ 1.82, truncated to 1; i = 4 gives ≈ −1.51, truncated to −1.
  const int shift[5] = {0, 1, 1, 0, -1};  // trunc(2 sin i), i = 0..4
  auto rows = PositionPicture(6, 12), columns = PositionPicture(12, 6), both = PositionPicture(12, 12);
  rows->GlassCutHorizontal(2);
  columns->GlassCutVertical(2);
  both->GlassCutBoth(2);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 6; ++j) {
      EXPECT_EQ(TakenFrom(*rows, j, i), std::make_pair(j, i + shift[i])) << "row " << i;
      EXPECT_EQ(TakenFrom(*columns, i, j), std::make_pair(i + shift[i], j)) << "column " << i;
      // Row 0 moves only sideways, column 0 only up or down.
      if (i > 0) {
        EXPECT_EQ(TakenFrom(*both, i, 0), std::make_pair(i + shift[i], 0));
        EXPECT_EQ(TakenFrom(*both, 0, i), std::make_pair(0, i + shift[i]));
      }
    }

  auto picture = zvtest::RandomPicture(17, 13, 5);
  // The result now equals the source, so an amplitude-1 run must leave it alone: |sin i| < 1 at
  // every whole i, so each shift truncates to 0.
  picture->CopyResultToSource();
  for (int member = 0; member < 3; ++member) {
    auto m = zvtest::ClonePicture(*picture);
    if (member == 0) m->GlassCutHorizontal(1);
    if (member == 1) m->GlassCutVertical(1);
    if (member == 2) m->GlassCutBoth(1);
    EXPECT_TRUE(zvtest::SameResult(*m, *picture)) << member;
  }
}

TEST(CutGlass, RowsWithoutASourceAtEitherEndStay) {
  zvtest::ScopedProgress progress;
  // Height 3, amplitude 300: rows 1 and 2 shift by 252 and 272, out of the
  // picture both ways; row 0 copies itself from the source.
  auto m = zvtest::RandomPicture(4, 3, 9);
  const auto before = zvtest::ClonePicture(*m);
  m->GlassCutHorizontal(300);
  const int stride = m->Stride();
  // 12 bytes is row 0 (width 4 × 3 channels), whose shift 300 × sin 0 = 0 makes it a copy of the
  // source row.
  EXPECT_EQ(0, std::memcmp(m->resultPixels, m->sourcePixels, 12));
  // Rows 1 and 2 must still hold the result saved before the call.
  EXPECT_EQ(0, std::memcmp(m->resultPixels + stride, before->resultPixels + stride, 2 * stride));
}

TEST(BlockGlass, ShiftsGrowAcrossEachBlock) {
  zvtest::ScopedProgress progress;
  auto m = PositionPicture(30, 30);
  m->GlassBlock(10);
  EXPECT_EQ(TakenFrom(*m, 0, 0), std::make_pair(1, 0));
  EXPECT_EQ(TakenFrom(*m, 2, 0), std::make_pair(3, 1));
  bool shifted8 = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const auto [sx, sy] = TakenFrom(*m, x, y);
      if (x % 10 == 9) {
        EXPECT_EQ(sx, x);  // a block's last column keeps its column
      }
      if (y % 10 == 9) {
        EXPECT_EQ(sy, y);
      }
      if (x < 25 && y < 25) {             // no mirroring here: up and right only
        EXPECT_GE(sx - x, 0);
        // The bound is ((x + 1) mod 10) / 2 rounded up: x = 4 allows 5 / 2 + 1 = 3, and x = 9
        // allows 0.
        EXPECT_LE(sx - x, (x + 1) % 10 / 2 + (x + 1) % 10 % 2);
        EXPECT_GE(sy - y, 0);
      }
      if (y == 8 && sy - y == 5) shifted8 = true;
    }
  EXPECT_TRUE(shifted8);

  auto picture = zvtest::RandomPicture(13, 11, 2);
  picture->CopyResultToSource();
  auto one = zvtest::ClonePicture(*picture);
  one->GlassBlock(1);
  EXPECT_TRUE(zvtest::SameResult(*one, *picture));
  auto again = zvtest::ClonePicture(*picture), twice = zvtest::ClonePicture(*picture);
  // Two runs on copies of one picture must give the same bytes.
  again->GlassBlock(7);
  twice->GlassBlock(7);
  EXPECT_TRUE(zvtest::SameResult(*again, *twice));
}

ZV_TINY_CASES(CutGlass, {
    {"GlassCutBoth", [](CZvImage& m) { m.GlassCutBoth(10); }},
    {"GlassCutHorizontal", [](CZvImage& m) { m.GlassCutHorizontal(10); }},
    {"GlassCutVertical", [](CZvImage& m) { m.GlassCutVertical(300); }},
    {"GlassBlock", [](CZvImage& m) { m.GlassBlock(10); }},
});

}  // namespace
