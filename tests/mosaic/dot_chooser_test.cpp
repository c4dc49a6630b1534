#include <gtest/gtest.h>

#include <vector>

#include "app/pixmonde_doc.h"

namespace {

// A dot-picture pass over one row set up by hand: d = 1, grey tiles and
// cells, both error row sets allocated as a build allocates them.
struct DotChooser : ::testing::Test {
  CPixmondeDoc doc;

  void Arrange(int columns, int rows, const std::vector<double>& tiles, const std::vector<double>& cells) {
    doc.m_shapeGrid = 1;
    doc.m_columns = columns;
    doc.m_rows = rows;
    for (double v : tiles) {
      doc.m_tileMeanR.push_back(v);
      doc.m_tileMeanG.push_back(v);
      doc.m_tileMeanB.push_back(v);
      doc.m_tileEnabled.push_back(1);
      doc.m_tileUseCounts.push_back(0);
    }
    doc.m_cellMeanR = doc.m_cellMeanG = doc.m_cellMeanB = cells;
    for (double** set : {&doc.m_errRowA_R, &doc.m_errRowA_G, &doc.m_errRowA_B, &doc.m_errRowB_R,
                         &doc.m_errRowB_G, &doc.m_errRowB_B}) {
      delete[] *set;
      *set = new double[columns]();
    }
  }
  void Weights(int right, int belowRight, int below, int belowLeft, int strength) {
    doc.m_diffRight = right;
    doc.m_diffBelowRight = belowRight;
    doc.m_diffBelow = below;
    doc.m_diffBelowLeft = belowLeft;
    doc.m_diffusionStrength = strength;
  }
  // Visits the cells in the serpentine order of a dot-picture build.
  std::vector<int> Run() {
    std::vector<int> picks;
    for (int row = 0; row < doc.m_rows; ++row)
      for (int i = 0; i < doc.m_columns; ++i)
        picks.push_back(doc.ChooseTileDot(row % 2 == 0 ? i : doc.m_columns - 1 - i, row));
    return picks;
  }
  std::vector<double> RowA() const { return {doc.m_errRowA_R, doc.m_errRowA_R + doc.m_columns}; }
  std::vector<double> RowB() const { return {doc.m_errRowB_R, doc.m_errRowB_R + doc.m_columns}; }
};

TEST_F(DotChooser, ErrorCarriedAlongTheRowAlternatesThePicks) {
  // Grey 128 between black and white: white leaves −127, which pulls the
  // next cell to black; black leaves +1 and the third cell is white again.
  Arrange(3, 1, {0, 255}, {128, 128, 128});
  Weights(7, 1, 5, 3, 100);
  EXPECT_EQ(Run(), (std::vector<int>{1, 0, 1}));
  EXPECT_DOUBLE_EQ(doc.m_carryR, -126.0);
  EXPECT_DOUBLE_EQ(doc.m_carryG, -126.0);
  // Row 0 still hands shares to the next row: 5/16 below, 3/16 below-left,
  // 1/16 below-right of each cell's error.
  const double e0 = -127, e1 = 1, e2 = -126;
  const std::vector<double> expected = {5 * e0 / 16 + 3 * e1 / 16, e0 / 16 + 5 * e1 / 16 + 3 * e2 / 16,
                                        e1 / 16 + 5 * e2 / 16};
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(RowA()[c], expected[c], 1e-12) << "column " << c;
}

TEST_F(DotChooser, NoWeightOrNoStrengthPicksTheNearestTileAndCarriesNothing) {
  const struct {
    int right, belowRight, below, belowLeft, strength;
  } cases[] = {{0, 0, 0, 0, 100}, {7, 1, 5, 3, 0}};
  for (const auto& c : cases) {
    Arrange(3, 2, {0, 255}, {128, 120, 140, 200, 90, 127});
    Weights(c.right, c.belowRight, c.below, c.belowLeft, c.strength);
    doc.m_carryR = doc.m_carryG = doc.m_carryB = 0;
    // Serpentine order: row 0 columns 0, 1, 2; row 1 columns 2, 1, 0.
    EXPECT_EQ(Run(), (std::vector<int>{1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(doc.m_carryR, 0.0);
    EXPECT_EQ(RowA(), std::vector<double>(3, 0.0));
    EXPECT_EQ(RowB(), std::vector<double>(3, 0.0));
  }
}

TEST_F(DotChooser, EdgeCellsSpreadOnlyInsideTheRow) {
  // One cell each with an error of +100 (grey 100 over a black tile);
  // weights chosen as powers of two so every share shows where it went.
  const struct {
    int col, row;
    std::vector<double> written;
  } cases[] = {
      // Even rows write set A: below at col, below-left at col−1, below-right at col+1.
      {0, 0, {8, 1, 0}},   // left end: no below-left share
      {2, 0, {0, 4, 8}},   // right end: no below-right share
      {1, 0, {4, 8, 1}},
      // Odd rows run right to left and write set B: below-right at col−1, below-left at col+1.
      {2, 1, {0, 1, 8}},   // first cell of the row: no below-left share
      {0, 1, {8, 4, 0}},   // last cell of the row: no below-right share
      {1, 1, {1, 8, 4}},
  };
  for (const auto& c : cases) {
    Arrange(3, 2, {0}, std::vector<double>(6, 100.0));
    Weights(2, 1, 8, 4, 15);  // W = 15, P = 15: share(w) = w
    doc.m_carryR = doc.m_carryG = doc.m_carryB = 0;
    EXPECT_EQ(doc.ChooseTileDot(c.col, c.row), 0);
    std::vector<double> written = c.row % 2 == 0 ? RowA() : RowB();
    for (double& v : written) v = double(int(v + 0.5));
    EXPECT_EQ(written, c.written) << "cell " << c.col << "," << c.row;
    // Row 0 carries the whole error, other rows the share of the right weight.
    EXPECT_NEAR(doc.m_carryB, c.row == 0 ? 15.0 : 2.0, 1e-12);
  }
}

TEST_F(DotChooser, ReadErrorIsClearedAfterUse) {
  Arrange(2, 2, {0, 255}, {100, 100, 100, 100});
  Weights(7, 1, 5, 3, 100);
  doc.m_errRowA_R[1] = doc.m_errRowA_G[1] = doc.m_errRowA_B[1] = 200;  // left by row 0
  EXPECT_EQ(doc.ChooseTileDot(1, 1), 1);  // 100 + 200 is nearer to white
  EXPECT_EQ(RowA(), (std::vector<double>{0, 0}));
}

TEST_F(DotChooser, NoTileCloserThanTheLimitPlacesTheFirstEnabledTile) {
  // Error past 255 in every channel: no tile comes under 765, so the first
  // enabled tile is placed and an error of 255 per channel goes on.
  Arrange(2, 1, {0, 0}, {255, 255});
  doc.m_tileEnabled[0] = 0;
  Weights(1, 0, 0, 0, 100);
  doc.m_carryR = doc.m_carryG = doc.m_carryB = 10;
  EXPECT_EQ(doc.ChooseTileDot(0, 0), 1);
  EXPECT_DOUBLE_EQ(doc.m_carryR, 255.0);
}

TEST_F(DotChooser, SameInputsGiveTheSameDotPicture) {
  std::vector<double> cells;
  for (int i = 0; i < 20; ++i) cells.push_back((i * 53) % 256);
  auto run = [&] {
    Arrange(5, 4, {0, 60, 130, 200, 255}, cells);
    Weights(7, 1, 5, 3, 80);
    doc.m_carryR = doc.m_carryG = doc.m_carryB = 0;
    return Run();
  };
  const std::vector<int> first = run();
  EXPECT_EQ(run(), first);
}

}  // namespace
