#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/cell/pile_preview.h"
#include "dialogs/cell/roll_preview.h"
#include "dialogs/cell/spray_move_preview.h"
#include "dialogs/cell/spray_preview.h"
#include "dialogs/cell/washi_preview.h"
#include "support/preview_regions.h"

using zv::PreviewImage;
using zvtest::FlatRegion;
using zvtest::NoiseRegion;

namespace {

// Washi as its rule reads: the spray, then every window filled in its
// order (columns outer, rows inner, four mirrors), fully sorted.
PreviewImage PlainWashi(const PreviewImage& region, int radius, int rank, int q) {
  const PreviewImage spray = zv::PreviewSprayUniform(region, q);
  const int w = region.width, h = region.height, n = (2 * radius + 1) * (2 * radius + 1);
  PreviewImage out(w, h);
  std::vector<BYTE> ch[3] = {std::vector<BYTE>(n), std::vector<BYTE>(n), std::vector<BYTE>(n)};
  auto in = [&](int r, int c) { return r >= 0 && r < h && c >= 0 && c < w; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int k = 0;
      for (int u = -radius; u <= radius; ++u)
        for (int v = y - radius; v <= y + radius; ++v, ++k) {
          int r = v, c = x + u;
          if (in(v, x + u)) {
          } else if (in(2 * y - v, x - u)) r = 2 * y - v, c = x - u;
          else if (in(v, x - u)) c = x - u;
          else if (in(2 * y - v, x + u)) r = 2 * y - v;
          else r = std::clamp(r, 0, h - 1), c = std::clamp(c, 0, w - 1);
          const QRgb p = spray.At(c, r);
          ch[0][k] = BYTE(qRed(p)), ch[1][k] = BYTE(qGreen(p)), ch[2][k] = BYTE(qBlue(p));
        }
      for (auto& a : ch) std::sort(a.begin(), a.end());
      out.Set(x, y, ch[0][rank], ch[1][rank], ch[2][rank]);
    }
  return out;
}

}  // namespace

TEST(WashiPreview, MatchesThePlainRuleAndKeepsTheRankInsideTheWindow) {
  for (auto [w, h] : {std::pair{15, 12}, {3, 2}, {1, 1}, {1, 8}, {9, 1}})
    for (auto [radius, q] : {std::pair{1, 2}, {3, 10}, {7, 5}}) {
      const PreviewImage region = NoiseRegion(w, h, unsigned(w + radius));
      const int n = (2 * radius + 1) * (2 * radius + 1);
      EXPECT_EQ(zv::PreviewWashi(region, radius, n / 2, q), PlainWashi(region, radius, n / 2, q)) << w << "x" << h;
      // A rank past the window (a slider not re-ranged) reads the window's last value.
      EXPECT_EQ(zv::PreviewWashi(region, radius, 500, q), PlainWashi(region, radius, n - 1, q));
    }
  EXPECT_EQ(zv::PreviewWashi(FlatRegion(5, 5, 7, 8, 9), 3, 24, 0), FlatRegion(5, 5, 7, 8, 9));  // roughness 0
}

TEST(SprayMovePreview, DirectionsMoveAlongTheirAxisOnly) {
  // Columns of distinct colours: a move along the rows changes the colour
  // of a pixel only to another column's; rows of distinct colours for the
  // columns.
  PreviewImage columns(40, 30), rows(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) columns.Set(x, y, x, 0, 0), rows.Set(x, y, 0, y, 0);
  EXPECT_EQ(zv::PreviewSprayMove(rows, 0, 0, 0, 20), rows);
  EXPECT_EQ(zv::PreviewSprayMove(rows, 1, 0, 0, 20), rows);
  EXPECT_EQ(zv::PreviewSprayMove(columns, 2, 0, 0, 20), columns);
  EXPECT_EQ(zv::PreviewSprayMove(columns, 3, 0, 0, 20), columns);
  EXPECT_NE(zv::PreviewSprayMove(columns, 1, 0, 0, 20), columns);
  // The weakest edge does not move: column 0 in direction 1, the bottom row in 3.
  const PreviewImage noise = NoiseRegion(40, 30, 9);
  const PreviewImage right = zv::PreviewSprayMove(noise, 1, 0, 0, 20);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(right.At(0, y), noise.At(0, y));
  const PreviewImage up = zv::PreviewSprayMove(noise, 3, 0, 0, 20);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(up.At(x, 29), noise.At(x, 29));
  // From the centre: on its column the pixels move only up and down, on its
  // row only sideways.
  const PreviewImage fromCentre = zv::PreviewSprayMove(columns, 4, 0, 0, 20);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(fromCentre.At(20, y), columns.At(20, y));
  const PreviewImage fromCentreRows = zv::PreviewSprayMove(rows, 4, 0, 0, 20);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(fromCentreRows.At(x, 29 - 15), rows.At(x, 29 - 15));
  // The centre stays, in direction 4 and at a chosen point.
  EXPECT_EQ(zv::PreviewSprayMove(noise, 4, 0, 0, 20).At(20, 29 - 15), noise.At(20, 29 - 15));
  EXPECT_EQ(zv::PreviewSprayMove(noise, 5, 7, 3, 20).At(7, 29 - 3), noise.At(7, 29 - 3));
}

TEST(SprayMovePreview, ARangeScaledToZeroAndTinyPanesAreSafe) {
  for (int direction = 0; direction <= 5; ++direction)
    for (auto [w, h] : {std::pair{1, 1}, {1, 5}, {5, 1}, {2, 2}})
      for (int range : {0, 1, 300}) {
        const PreviewImage pane = NoiseRegion(w, h, 4);
        EXPECT_EQ(zv::PreviewSprayMove(pane, direction, -50, 900, range).pixels.size(), pane.pixels.size());
      }
  EXPECT_EQ(zv::PreviewSprayMove(NoiseRegion(9, 9, 1), 0, 0, 0, 0), NoiseRegion(9, 9, 1));
}

TEST(PilePreview, ShortRunsFlatStepsAndBands) {
  const PreviewImage region = NoiseRegion(16, 12, 5);
  // Length 2: runs of one position with offset 0 (the first run's s is 0).
  for (int mode : {0, 1, 2, 3, 8, 9, 10, 11}) EXPECT_EQ(zv::PreviewPileMode(mode, region, 2, 100, 100, true), region) << mode;
  // A step of 0 leaves the brightness piles as they are.
  for (int mode : {8, 9, 10, 11}) EXPECT_EQ(zv::PreviewPileMode(mode, region, 20, 0, 100, mode % 2 == 0), region);
  // Random tiles of length 2 copy each band's first line across the band.
  const PreviewImage tiles = zv::PreviewPileMode(4, region, 2, 5, 100, true);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(tiles.At(x, y), region.At(x, y - y % 5));
  // A pile run is one colour with a rising ramp: the row's later runs start
  // at their base colour and climb by step per position, clamped.
  const PreviewImage flat = FlatRegion(30, 1, 100, 100, 100);
  const PreviewImage ramp = zv::PreviewPile(flat, zv::PileScan::RowsForward, false, 10, 30.0, 1, true);
  for (int x = 0; x < 30; ++x) {
    const int v = qRed(ramp.At(x, 0));
    EXPECT_TRUE(v == 255 || (v - 100) % 30 == 0) << x;
  }
  // 光沢なし pushes the ramp below the base colour.
  for (QRgb p : zv::PreviewPile(flat, zv::PileScan::RowsForward, false, 10, 30.0, 1, false).pixels) EXPECT_LE(qRed(p), 100);
}

TEST(RollPreview, WidthShadeAndTurn) {
  const PreviewImage scaled = NoiseRegion(100, 40, 6);
  const PreviewImage plain = zv::PreviewRollHorizontal(scaled, 0.5, 0.0, 0);
  ASSERT_EQ(plain.width, 2 * 15);
  ASSERT_EQ(plain.height, 40);
  // Without shade every output column is a copy of a source column.
  for (int k = 0; k < plain.width; ++k) {
    const double theta = std::acos(1 - double(k) / 15);
    const int c = int(100 * theta / (2 * 3.14159265358979) + 0.5) % 100;
    for (int y = 0; y < 40; ++y) ASSERT_EQ(plain.At(k, y), scaled.At(c, y)) << k;
  }
  // 360 degrees turn the picture once round: offset W scaled is the width.
  EXPECT_EQ(zv::PreviewRollHorizontal(scaled, 0.5, 0.3, 200), zv::PreviewRollHorizontal(scaled, 0.5, 0.3, 0));
  EXPECT_EQ(zv::PreviewRollVertical(NoiseRegion(40, 100, 7), 1.0, -0.2, 100),
            zv::PreviewRollVertical(NoiseRegion(40, 100, 7), 1.0, -0.2, 0));
  // A negative shade (positive 陰影) lightens the edges, not the middle.
  const PreviewImage grey = FlatRegion(100, 4, 100, 100, 100);
  const PreviewImage lit = zv::PreviewRollHorizontal(grey, 1.0, -1.0, 0);
  EXPECT_GT(qRed(lit.At(0, 0)), 100);
  EXPECT_EQ(qRed(lit.At(15, 0)), 100);
  // Narrower than 7 pixels: nothing to draw.
  EXPECT_EQ(zv::PreviewRollHorizontal(NoiseRegion(6, 9, 1), 1.0, 0.0, 0).width, 0);
  EXPECT_EQ(zv::PreviewRollVertical(NoiseRegion(9, 6, 1), 1.0, 0.0, 0).height, 0);
}
