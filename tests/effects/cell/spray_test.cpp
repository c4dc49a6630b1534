/*
 * Tests the spray effects by running them on pictures whose pixels encode their own column and
 * buffer row, so each result pixel can be traced to the source pixel it copied. The scattering
 * sprays sit in a named table, so one loop can run them all and report which one failed. After
 * clones the picture first, so every run starts from the same bytes. Several tests reseed the
 * shared CRT generator with 0 and replay the draws the effect made, which only works if the test
 * draws as many numbers per pixel, in the same order. The last test compares the effect with
 * PlainSpray, a single-loop reference, and also checks where each leaves the generator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "effects/cell/texture_test_util.h"
#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "platform/crt_rand.h"

using zvtest::PositionPicture;
using zvtest::TakenFrom;

namespace {

using Routine = std::function<void(CZvImage&)>;

// Pairs a label, shown by SCOPED_TRACE when a check fails, with the call it names.
struct Named {
  const char* name;
  Routine run;
};

// Each lambda captures range by value, so the table stays usable after this call returns.
std::vector<Named> ScatteringSprays(int range) {
  return {
      {"uniform", [=](CZvImage& m) { m.SprayUniform(range); }},
      {"horizontal", [=](CZvImage& m) { m.SprayHorizontal(range); }},
      {"vertical", [=](CZvImage& m) { m.SprayVertical(range); }},
      {"rising right", [=](CZvImage& m) { m.SprayRisingRight(range); }},
      {"rising left", [=](CZvImage& m) { m.SprayRisingLeft(range); }},
      {"angle 30", [=](CZvImage& m) { m.SprayAngle(range, 30); }},
      {"right to left", [=](CZvImage& m) { m.SprayMoveRightToLeft(range); }},
      {"left to right", [=](CZvImage& m) { m.SprayMoveLeftToRight(range); }},
      {"top to bottom", [=](CZvImage& m) { m.SprayMoveTopToBottom(range); }},
      {"bottom to top", [=](CZvImage& m) { m.SprayMoveBottomToTop(range); }},
      {"from centre", [=](CZvImage& m) { m.SprayMoveFromCentre(range); }},
      {"from point", [=](CZvImage& m) { m.SprayMoveFromPoint(range, 3, 17); }},
  };
}

// Deep-copies every buffer before running, so the picture passed in is left untouched and can be
// reused by the next routine.
std::unique_ptr<CZvImage> After(const CZvImage& from, const Routine& routine) {
  auto m = zvtest::ClonePicture(from);
  routine(*m);
  return m;
}

TEST(Spray, UniformOnTenByTenTakesTheDrawnNeighbours) {
  zvtest::ScopedProgress progress;
  auto m = PositionPicture(10, 10);
  m->SprayUniform(10);
  // A pair reads (column, buffer row) of the source pixel, so pixel (0, 0) took its colour from
  // column 4, row 3.
  EXPECT_EQ(TakenFrom(*m, 0, 0), std::make_pair(4, 3));
  EXPECT_EQ(TakenFrom(*m, 1, 0), std::make_pair(3, 3));
  EXPECT_EQ(TakenFrom(*m, 2, 0), std::make_pair(4, 0));
  // Offsets stay within −5 .. 4 of the pixel (or its mirror).
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // Mirroring only flips the sign of an offset, so the same bound covers both the direct and
      // the mirrored candidates.
      const auto [sx, sy] = TakenFrom(*m, x, y);
      EXPECT_LE(std::abs(sx - x), 5);
      EXPECT_LE(std::abs(sy - y), 5);
    }
}

TEST(Spray, RangeOneLeavesThePictureAloneExceptOutlineAndWhite) {
  zvtest::ScopedProgress progress;
  auto picture = zvtest::RandomPicture(13, 9, 3);
  // The sprays copy source pixels into the result, so making source equal to result lets an offset
  // of zero leave the result unchanged.
  picture->CopyResultToSource();
  for (const auto& s : ScatteringSprays(1)) {
    SCOPED_TRACE(s.name);
    // With range 1, rand() % 1 − 1 / 2 is always 0, so every pixel takes itself.
    EXPECT_TRUE(zvtest::SameResult(*After(*picture, s.run), *picture));
  }
  // With range 1, the outline spray turns every pixel of this picture white.
  EXPECT_TRUE(zvtest::SameResult(*After(*picture, [](CZvImage& m) { m.SprayOutline(1, 0); }),
                                 *zvtest::MakeSolid(13, 9, 255, 255, 255)));

  // White: the third draw of each pixel decides; odd keeps the pixel.
  auto white = After(*picture, [](CZvImage& m) { m.SprayWhite(1); });
  // Replays the generator from the seed the spray used: two offset draws per pixel (both 0 at
  // range 1), then the coin.
  crt::srand(0);
  int whitened = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) {
      crt::rand(), crt::rand();
      const bool even = crt::rand() % 2 == 0;
      const BYTE* got = zvtest::PixelOf(*white, white->resultPixels, x, y);
      const BYTE* was = zvtest::PixelOf(*picture, picture->resultPixels, x, y);
      for (int c = 0; c < 3; ++c) EXPECT_EQ(got[c], even ? 255 : was[c]);
      whitened += even;
    }
  // Of the 117 pixels, the count must lie strictly between 20 and 97, so the coin is neither
  // always nor never even.
  EXPECT_GT(whitened, 20);
  EXPECT_LT(whitened, 97);
}

TEST(Spray, AngleMatchesTheLineSpraysAtTheAxesAndShortensAtFortyFive) {
  zvtest::ScopedProgress progress;
  auto picture = PositionPicture(23, 17);
  const auto horizontal = After(*picture, [](CZvImage& m) { m.SprayHorizontal(9); });
  const auto vertical = After(*picture, [](CZvImage& m) { m.SprayVertical(9); });
  // Angle 0 must give the horizontal spray, and both 90 and −90 the vertical spray, byte for byte.
  EXPECT_TRUE(zvtest::SameResult(*After(*picture, [](CZvImage& m) { m.SprayAngle(9, 0); }), *horizontal));
  EXPECT_TRUE(zvtest::SameResult(*After(*picture, [](CZvImage& m) { m.SprayAngle(9, 90); }), *vertical));
  EXPECT_TRUE(zvtest::SameResult(*After(*picture, [](CZvImage& m) { m.SprayAngle(9, -90); }), *vertical));

  // At 45 degrees the tangent is just below 1: dx = d, dy one step shorter.
  const auto diagonal = After(*picture, [](CZvImage& m) { m.SprayAngle(9, 45); });
  crt::srand(0);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x) {
      // One draw per pixel: range 9 gives rand() % 9 − 4, in −4 .. 4. It is drawn before the skip
      // below, so the replay stays in step for skipped pixels too.
      const int d = crt::rand() % 9 - 4;
      // Keeps pixels at least 5 from every edge of the 23 × 17 picture, so the first candidate is
      // always inside.
      if (x < 5 || x > 17 || y < 5 || y > 11) continue;  // no mirroring
      // For example, d = 3 gives dy = 2, d = −4 gives dy = −3, and d = 0 stays 0.
      const int dy = d > 0 ? d - 1 : (d < 0 ? d + 1 : 0);
      EXPECT_EQ(TakenFrom(*diagonal, x, y), std::make_pair(x + d, y + dy)) << x << "," << y;
    }
}

TEST(Spray, MovingSpraysGrowWithTheDistance) {
  zvtest::ScopedProgress progress;
  auto picture = PositionPicture(20, 16);
  const auto leftToRight = After(*picture, [](CZvImage& m) { m.SprayMoveLeftToRight(30); });
  const auto topToBottom = After(*picture, [](CZvImage& m) { m.SprayMoveTopToBottom(30); });
  const auto centre = After(*picture, [](CZvImage& m) { m.SprayMoveFromCentre(30); });
  bool bottomRowMoved = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      // Left to right moves pixels only along their row, and column 0 has no distance to move.
      EXPECT_EQ(TakenFrom(*leftToRight, x, y).second, y);
      EXPECT_EQ(TakenFrom(*topToBottom, x, y).first, x);
      if (x == 0) {
        EXPECT_EQ(TakenFrom(*leftToRight, x, y).first, 0);
      }
      // Buffer row 0 is the row farthest from the top here, so with range 30 at least one of its
      // pixels must have moved.
      if (y == 0 && TakenFrom(*topToBottom, x, y).second != 0) bottomRowMoved = true;
      if (x == 10) {
        EXPECT_EQ(TakenFrom(*centre, x, y).first, 10) << y;  // centre column: vertical only
      }
      if (y == 8) {
        EXPECT_EQ(TakenFrom(*centre, x, y).second, 8) << x;  // centre row: horizontal only
      }
    }
  EXPECT_TRUE(bottomRowMoved);
  // (10, 8) is (20 / 2, 16 / 2), so the centre pixel itself has zero distance and stays put.
  EXPECT_EQ(TakenFrom(*centre, 10, 8), std::make_pair(10, 8));
  // On even sizes the point variant from the centre has the same farthest distance.
  EXPECT_TRUE(zvtest::SameResult(*After(*picture, [](CZvImage& m) { m.SprayMoveFromPoint(30, 10, 8); }), *centre));
}

TEST(Spray, OutlineShowsOnlyClearlyDarkerNeighbours) {
  zvtest::ScopedProgress progress;
  // Result bright, source dark: every neighbour inside shows; outside is white.
  auto m = zvtest::MakeSolid(12, 12, 200, 200, 200);
  m->FillSource(50, 50, 50);
  m->SprayOutline(10, 10);
  crt::srand(0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Two draws per pixel, row offset first and then column offset, each in −5 .. 4 for range
      // 10.
      const int sy = y + crt::rand() % 10 - 5, sx = x + crt::rand() % 10 - 5;
      const bool inside = sx >= 0 && sx < 12 && sy >= 0 && sy < 12;
      // Green channel: the dark source value 50 wherever the drawn neighbour lies inside the
      // picture, and white otherwise.
      EXPECT_EQ(zvtest::PixelOf(*m, m->resultPixels, x, y)[1], inside ? 50 : 255) << x << "," << y;
    }
  // Within the margin, or against a fresh black result, everything turns white.
  auto margin = zvtest::MakeSolid(12, 12, 60, 60, 60);
  margin->FillSource(50, 50, 50);
  margin->SprayOutline(10, 10);
  auto fresh = zvtest::RandomPicture(12, 12, 4);
  CZvImage::FreeBuffer(fresh->resultPixels);
  fresh->SprayOutline(10, 0);
  const auto white = zvtest::MakeSolid(12, 12, 255, 255, 255);
  EXPECT_TRUE(zvtest::SameResult(*margin, *white));
  EXPECT_TRUE(zvtest::SameResult(*fresh, *white));
}

// Each spray, including the outline and white sprays, must give identical bytes when run twice on
// the same picture.
TEST(Spray, TwoRunsGiveTheSameBytes) {
  zvtest::ScopedProgress progress;
  auto picture = zvtest::RandomPicture(41, 29, 8);
  auto all = ScatteringSprays(12);
  all.push_back({"outline", [](CZvImage& m) { m.SprayOutline(12, 5); }});
  all.push_back({"white", [](CZvImage& m) { m.SprayWhite(12); }});
  for (const auto& s : all) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(zvtest::SameResult(*After(*picture, s.run), *After(*picture, s.run)));
  }
}

// The uniform and the white spray drawn as written: seeded, the pixels in
// raster order from buffer row 0, each drawing its numbers from the shared
// generator (dy then dx; the white spray a third for its coin).
void PlainSpray(CZvImage& m, int range, bool white) {
  crt::srand(0);
  const int w = m.width, h = m.height, stride = m.Stride();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Example: range 4 gives rand() % 4 − 2, in −2 .. 1. Range 1 always gives 0.
      const int dy = crt::rand() % range - range / 2;
      const int dx = crt::rand() % range - range / 2;
      BYTE* d = m.resultPixels + y * stride + 3 * x;
      // The coin is drawn only for the white spray, after both offsets. An even coin whitens the
      // pixel and skips the copy.
      if (white && crt::rand() % 2 == 0) {
        d[0] = d[1] = d[2] = 255;
        continue;
      }
      // Tries the offset, then dy flipped, then dx flipped, then both. If none is inside, the
      // pixel keeps its result bytes, as with range 300 on a 1 × 1 picture.
      const int cand[4][2] = {{x + dx, y + dy}, {x + dx, y - dy}, {x - dx, y + dy}, {x - dx, y - dy}};
      for (const auto& c : cand)
        if (c[0] >= 0 && c[0] < w && c[1] >= 0 && c[1] < h) {
          std::memcpy(d, m.sourcePixels + c[1] * stride + 3 * c[0], 3);
          break;
        }
    }
}

// The effect may split rows across cores, yet it must give the same bytes as this raster-order
// loop and consume exactly as many generator draws.
TEST(Spray, RowsOnAllCoresGiveTheRasterOrdersBytesAndLeaveTheGeneratorWhereItDoes) {
  zvtest::ScopedProgress progress;
  // Covers a single pixel, a single row and a single column, a mid size, and a size large enough
  // to spread over many rows.
  const int sizes[][2] = {{1, 1}, {7, 1}, {1, 9}, {33, 20}, {301, 157}};
  for (const bool white : {false, true})
    for (const int range : {1, 4, 10, 300})
      for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << (white ? "white " : "uniform ") << range << " on " << size[0] << "x" << size[1]);
        auto fast = zvtest::RandomPicture(size[0], size[1], unsigned(range));
        auto plain = zvtest::ClonePicture(*fast);
        if (white)
          fast->SprayWhite(range);
        else
          fast->SprayUniform(range);
        // Takes the next number after the effect. PlainSpray then reseeds and replays, so an equal
        // next draw means both consumed the same count.
        const int nextAfterFast = crt::rand();
        PlainSpray(*plain, range, white);
        EXPECT_EQ(crt::rand(), nextAfterFast);
        EXPECT_TRUE(zvtest::SameResult(*fast, *plain));
      }
}

// Includes SprayMoveFromPoint with a point outside the picture and a range larger than any tiny
// size.
ZV_TINY_CASES(Spray, {
    {"SprayUniform", [](CZvImage& m) { m.SprayUniform(10); }},
    {"SprayHorizontal", [](CZvImage& m) { m.SprayHorizontal(10); }},
    {"SprayVertical", [](CZvImage& m) { m.SprayVertical(10); }},
    {"SprayRisingRight", [](CZvImage& m) { m.SprayRisingRight(10); }},
    {"SprayRisingLeft", [](CZvImage& m) { m.SprayRisingLeft(10); }},
    {"SprayAngle 90", [](CZvImage& m) { m.SprayAngle(10, 90); }},
    {"SprayAngle -30", [](CZvImage& m) { m.SprayAngle(10, -30); }},
    {"SprayMoveRightToLeft", [](CZvImage& m) { m.SprayMoveRightToLeft(10); }},
    {"SprayMoveLeftToRight", [](CZvImage& m) { m.SprayMoveLeftToRight(10); }},
    {"SprayMoveTopToBottom", [](CZvImage& m) { m.SprayMoveTopToBottom(10); }},
    {"SprayMoveBottomToTop", [](CZvImage& m) { m.SprayMoveBottomToTop(10); }},
    {"SprayMoveFromCentre", [](CZvImage& m) { m.SprayMoveFromCentre(10); }},
    {"SprayMoveFromPoint", [](CZvImage& m) { m.SprayMoveFromPoint(10, 0, 0); }},
    {"SprayMoveFromPoint outside", [](CZvImage& m) { m.SprayMoveFromPoint(300, 50, -20); }},
    {"SprayOutline", [](CZvImage& m) { m.SprayOutline(10, 10); }},
    {"SprayWhite", [](CZvImage& m) { m.SprayWhite(10); }},
});

}  // namespace
