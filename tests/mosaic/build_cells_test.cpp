// The cell side of the builds on hand-made pictures: block means in integer
// division, variances, the exchange sort of the processing order (which is
// not a stable sort), the raster order against the plain exchange sort, the
// blend's term order, and the tiles' colour statistics over the enabled
// tiles only.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "mosaic/build_cells.h"
#include "support/test_helpers.h"

namespace zvtest {
namespace {

// Three 4 × 4 cells in one row, d = 2 (blocks of 2 × 2).
struct CellDoc {
  CellDoc() {
    doc.m_tileWidth = doc.m_tileHeight = 4;
    doc.m_columns = 3;
    doc.m_rows = 1;
    doc.m_mosaicWidth = 12;
    doc.m_mosaicHeight = 4;
    doc.m_shapeGrid = 2;
  }
  CPixmondeDoc doc;
};

TEST(BuildCells, MeansVariancesAndTheExchangeSortOfTheOrder) {
  CellDoc c;
  // Cell 0 alternates 1 and 2 (mean 1.5, kept as 1); cell 1 is black; cell 2
  // is black but for a white bottom-left block.
  c.doc.m_pBackground = MakeImage(12, 4, [](int x, int y, int) {
                          if (x < 4) return 1 + x % 2;
                          return x >= 8 && x < 10 && y < 2 ? 255 : 0;
                        }).release();
  zv::MeasureCellBand(c.doc, 0);
  ASSERT_EQ(c.doc.m_cellMeanR.size(), 12u);
  EXPECT_EQ(c.doc.m_cellMeanR[0], 1.0);
  EXPECT_EQ(c.doc.m_cellMeanG[8], 255.0);
  EXPECT_EQ(c.doc.m_cellVarB, (std::vector<double>{0.0, 0.0, 12192.1875}));

  // Summed variances 0, 0, v: the exchange sort yields columns 2, 1, 0,
  // where a stable sort would give 2, 0, 1.
  zv::OrderCellsByDetail(c.doc);
  EXPECT_EQ(c.doc.m_cellCols, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(c.doc.m_cellRows, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(c.doc.m_cellVarR, (std::vector<double>{12192.1875, 0.0, 0.0}));
  EXPECT_EQ(c.doc.m_cellMeanG[8], 255.0);  // the means are not moved
}

// The raster order as the exchange sort makes it, entry by entry.
void PlainRasterOrder(CPixmondeDoc& doc) {
  const int R = doc.m_mosaicHeight / doc.m_tileHeight, C = doc.m_mosaicWidth / doc.m_tileWidth;
  auto key = [&](std::size_t i) { return (long long)(R - 1 - doc.m_cellRows[i]) * C + doc.m_cellCols[i]; };
  for (std::size_t i = 0; i + 1 < doc.m_cellTiles.size(); ++i)
    for (std::size_t j = i + 1; j < doc.m_cellTiles.size(); ++j)
      if (key(i) > key(j)) {
        std::swap(doc.m_cellTiles[i], doc.m_cellTiles[j]);
        std::swap(doc.m_cellCols[i], doc.m_cellCols[j]);
        std::swap(doc.m_cellRows[i], doc.m_cellRows[j]);
      }
}

TEST(BuildCells, RasterOrderIsTheExchangeSorts) {
  std::mt19937 random(3);
  for (bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "a cell listed twice" : "every cell once");
    // 7 × 5 cells with random tiles in random order.
    std::vector<int> cols, rows, tiles;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 7; ++col) {
        cols.push_back(col);
        rows.push_back(row);
        tiles.push_back(int(random() % 9));
      }
    if (twice) {
      cols.insert(cols.begin() + 3, {4, 4});
      rows.insert(rows.begin() + 3, {2, 2});
      tiles.insert(tiles.begin() + 3, {20, 21});
    }
    std::vector<std::size_t> shuffled(tiles.size());
    std::iota(shuffled.begin(), shuffled.end(), std::size_t(0));
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    CellDoc fast, plain;
    for (CPixmondeDoc* doc : {&fast.doc, &plain.doc}) {
      doc->m_columns = 7;
      doc->m_rows = 5;
      doc->m_mosaicWidth = 28;
      doc->m_mosaicHeight = 20;
      for (std::size_t i : shuffled) {
        doc->m_cellCols.push_back(cols[i]);
        doc->m_cellRows.push_back(rows[i]);
        doc->m_cellTiles.push_back(tiles[i]);
      }
    }
    PlainRasterOrder(plain.doc);
    zv::SortCellsToRaster(fast.doc);
    EXPECT_EQ(fast.doc.m_cellTiles, plain.doc.m_cellTiles);
    EXPECT_EQ(fast.doc.m_cellCols, plain.doc.m_cellCols);
    EXPECT_EQ(fast.doc.m_cellRows, plain.doc.m_cellRows);
    // Entry 0 is the top-left cell.
    EXPECT_EQ(fast.doc.m_cellCols[0], 0);
    EXPECT_EQ(fast.doc.m_cellRows[0], 4);
  }
}

TEST(BuildCells, BlendTakesOneMinusAOfTheTilePlusAOfTheBackground) {
  CellDoc c;
  c.doc.m_pBackground = MakeSolid(12, 4, 128, 128, 128).release();
  const auto tile = MakeSolid(4, 4, 28, 28, 28);
  c.doc.m_blendBackground = 1;
  c.doc.m_blendPercent = 2;
  zv::PlaceTileInCell(c.doc, *tile, 1, 0);
  const CZvImage& bg = *c.doc.m_pBackground;
  // 0.98 × 28 + 0.02 × 128 is just below 30 and truncates to 29.
  EXPECT_EQ(bg.resultPixels[1 * bg.Stride() + 5 * 3 + 2], 29);
  EXPECT_EQ(bg.resultPixels[1 * bg.Stride() + 3 * 3 + 2], 128);  // the cell beside is untouched
}

TEST(BuildCells, TileStatisticsSkipDisabledTiles) {
  CPixmondeDoc doc;
  doc.m_shapeGrid = 2;
  doc.m_tileEnabled = {1, 0, 1};
  doc.m_tileMeanR = {10, 20, 30, 40, /* disabled */ 250, 250, 250, 250, 100, 100, 100, 101};
  EXPECT_EQ(doc.GetTileMeanR(), 501.0 / 8);
  EXPECT_EQ(doc.GetTileMaxR(), 100.25);
  EXPECT_EQ(doc.GetTileMinR(), 25.0);
  // Nothing enabled: the starting values.
  doc.m_tileEnabled = {0, 0, 0};
  EXPECT_EQ(doc.GetTileMeanR(), 0.0);
  EXPECT_EQ(doc.GetTileMaxR(), 0.0);
  EXPECT_EQ(doc.GetTileMinR(), 255.0);
}

}  // namespace
}  // namespace zvtest
