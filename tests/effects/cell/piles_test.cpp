/*
 * Checks the streak and pile members on pictures whose pixels record where they were taken from or
 * hold known values. The streak test reads back which source position each result pixel shows. The
 * ramp test replays the rand draws from seed 0 to predict how dark each column gets. The band test
 * compares the change in green with the change in red to tell first-row brightness from each row's
 * own. The last test runs every row member on a transposed picture and checks it against its
 * column twin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "effects/cell/texture_test_util.h"
#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "platform/crt_rand.h"

using zvtest::PositionPicture;
using zvtest::TakenFrom;

namespace {

// Rows and columns exchanged, in the result and source buffers.
std::unique_ptr<CZvImage> Transposed(const CZvImage& from) {
  auto m = std::make_unique<CZvImage>();
  // Width and height are set first because Stride() and AllocBuffer() are then called on the new
  // picture, so buffers and indexing use the swapped size.
  m->width = from.height;
  m->height = from.width;
  m->bytesPerPixel = 3;
  const auto flip = [&](const BYTE* old) {
    BYTE* out = m->AllocBuffer();
    // Output row y, column x takes input column y, row x, so transposing twice gives the picture
    // back; the column test relies on that.
    for (int y = 0; y < m->height; ++y)
      for (int x = 0; x < m->width; ++x)
        for (int c = 0; c < 3; ++c) out[std::size_t(y) * m->Stride() + x * 3 + c] = zvtest::PixelOf(from, old, y, x)[c];
    return out;
  };
  m->resultPixels = flip(from.resultPixels);
  m->sourcePixels = flip(from.sourcePixels);
  return m;
}

TEST(Piles, StreaksRepeatTheDrawnPixel) {
  zvtest::ScopedProgress progress;
  auto m = PositionPicture(20, 3);
  m->StreakHorizontal(10, 1);
  // Only the first 16 columns are checked, as two runs of 8: the first repeats source column 6,
  // the second column 8.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(TakenFrom(*m, x, 0), std::make_pair(x < 8 ? 6 : 8, 0)) << x;

  // Runs of length 0 take a second draw and are drawn again.
  auto two = PositionPicture(5, 2);
  two->StreakHorizontal(2, 1);
  EXPECT_EQ(TakenFrom(*two, 0, 0), std::make_pair(1, 0));

  // A band shares its first row's pattern; the last band is shorter.
  auto tiles = PositionPicture(30, 10);
  // A band height of 4 on 10 rows starts bands at rows 0, 4 and 8, the last only two rows tall,
  // and every pixel must come from its band's first row.
  tiles->StreakHorizontal(5, 4);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) EXPECT_EQ(TakenFrom(*tiles, x, y).second, y / 4 * 4) << x << "," << y;
}

TEST(Piles, RampIndexAndStepAreFormedAsDrawn) {
  zvtest::ScopedProgress progress;
  // One band over a flat channel of 4, darkened by 3 × 0.1 per step: at
  // k = 10 the ramp is 3.0000000000000004 and the channel falls to 0.
  const int width = 300, maxRun = 14;
  const double step = 3 * 0.1;
  for (bool backward : {false, true}) {
    SCOPED_TRACE(backward ? "backward" : "forward");
    auto m = zvtest::MakeSolid(width, 1, 4, 4, 4);
    m->CopyResultToSource();
    if (backward)
      m->PileRowsBackward(maxRun, step, 1, false);
    else
      m->PileRowsForward(maxRun, step, 1, false);
    // Reseeding after the call replays the draws the effect is expected to have made: one run
    // length per run, plus a start offset into the ramp for the first run only.
    crt::srand(0);
    int x = 0, tenSeen = 0;
    while (x < width) {
      const int run = crt::rand() % maxRun;
      // The offset can reach run / 2, so with runs up to 13 the index k can pass 10 and reach the
      // range where the channel is expected at 0.
      const int from = x == 0 ? crt::rand() % (run / 2 + 1) : 0;
      for (int i = 0; i < run && x + i < width; ++i) {
        // Backward runs walk the ramp from its far end, so the first pixel of a run gets the
        // largest index.
        const int k = from + (backward ? run - 1 - i : i);
        const int want = k >= 10 ? 0 : (k == 0 ? 4 : int(4 - 0.3 * k + 1e-9));
        EXPECT_EQ(m->resultPixels[3 * (x + i)], want) << "column " << x + i << " k " << k;
        tenSeen += k == 10;
      }
      x += run;
    }
    // Makes sure the draws actually reached index 10, so the rounding edge was exercised and not
    // skipped by chance.
    EXPECT_GT(tenSeen, 0);
  }
}

TEST(Piles, BandsTakeTheFirstRowBrightnessPilesTheirOwn) {
  zvtest::ScopedProgress progress;
  auto picture = PositionPicture(40, 9);
  auto pile = zvtest::ClonePicture(*picture), bright = zvtest::ClonePicture(*picture),
       flat = zvtest::ClonePicture(*picture);
  pile->PileRowsForward(6, 2.0, 3, true);
  bright->BrightPileRowsBackward(6, 2.0, 3, true);
  flat->BrightPileColumnsUp(6, 0.0, 2, false);
  // A step of 0 must leave the result exactly as the picture's.
  EXPECT_TRUE(zvtest::SameResult(*flat, *picture));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 40; ++x) {
      const BYTE* p = zvtest::PixelOf(*pile, pile->resultPixels, x, y);
      const BYTE* b = zvtest::PixelOf(*bright, bright->resultPixels, x, y);
      EXPECT_EQ(p[1], y / 3 * 3 + (p[2] - 200)) << x << "," << y;  // green ramps as red from the first row
      EXPECT_EQ(b[1], y + (b[2] - 200)) << x << "," << y;           // own row, same ramp
    }
}

TEST(Piles, ColumnMembersAreTheRowMembersTransposed) {
  zvtest::ScopedProgress progress;
  auto picture = zvtest::RandomPicture(23, 31, 6);
  using Call = std::function<void(CZvImage&)>;
  const struct { const char* name; Call rows, columns; } pairs[] = {
      {"streak", [](CZvImage& m) { m.StreakHorizontal(9, 3); }, [](CZvImage& m) { m.StreakVertical(9, 3); }},
      {"pile up", [](CZvImage& m) { m.PileRowsForward(7, 12.5, 2, true); },
       [](CZvImage& m) { m.PileColumnsUp(7, 12.5, 2, true); }},
      {"pile down", [](CZvImage& m) { m.PileRowsBackward(7, 3.3, 1, false); },
       [](CZvImage& m) { m.PileColumnsDown(7, 3.3, 1, false); }},
      {"bright up", [](CZvImage& m) { m.BrightPileRowsForward(12, 25.5, 4, false); },
       [](CZvImage& m) { m.BrightPileColumnsUp(12, 25.5, 4, false); }},
      {"bright down", [](CZvImage& m) { m.BrightPileRowsBackward(5, 7.0, 1, true); },
       [](CZvImage& m) { m.BrightPileColumnsDown(5, 7.0, 1, true); }},
  };
  // Both pictures start from the same pixels, one of them transposed. The row result, transposed
  // back, must match byte for byte, so column members must draw and walk columns exactly as row
  // members walk rows.
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.name);
    auto columns = zvtest::ClonePicture(*picture);
    p.columns(*columns);
    auto rows = Transposed(*picture);
    p.rows(*rows);
    EXPECT_TRUE(zvtest::SameResult(*Transposed(*rows), *columns));
  }
}

ZV_TINY_CASES(Piles, {
    {"StreakHorizontal", [](CZvImage& m) { m.StreakHorizontal(10, 1); }},
    {"StreakVertical", [](CZvImage& m) { m.StreakVertical(10, 10); }},
    {"PileRowsForward", [](CZvImage& m) { m.PileRowsForward(10, 10.0, 1, true); }},
    {"PileRowsBackward", [](CZvImage& m) { m.PileRowsBackward(2, 10.0, 10, false); }},
    {"PileColumnsUp", [](CZvImage& m) { m.PileColumnsUp(10, 25.5, 3, false); }},
    {"PileColumnsDown", [](CZvImage& m) { m.PileColumnsDown(300, 10.0, 1, true); }},
    {"BrightPileRowsForward", [](CZvImage& m) { m.BrightPileRowsForward(10, 10.0, 1, true); }},
    {"BrightPileRowsBackward", [](CZvImage& m) { m.BrightPileRowsBackward(10, 10.0, 2, false); }},
    {"BrightPileColumnsUp", [](CZvImage& m) { m.BrightPileColumnsUp(3, 0.5, 1, true); }},
    {"BrightPileColumnsDown", [](CZvImage& m) { m.BrightPileColumnsDown(10, 10.0, 100, false); }},
});

}  // namespace
