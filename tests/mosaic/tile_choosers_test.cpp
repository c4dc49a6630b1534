#include <gtest/gtest.h>

#include <vector>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/crt_rand.h"

namespace {

// A document with d × d block features set by hand: tiles are appended with
// their block means, the cells form one row.
struct Choosers : ::testing::Test {
  CPixmondeDoc doc;

  void Grid(int d, int columns) {
    doc.m_shapeGrid = d;
    doc.m_columns = columns;
    doc.m_rows = 1;
  }
  void Tile(const std::vector<double>& r, const std::vector<double>& g, const std::vector<double>& b,
            int enabled = 1, int uses = 0) {
    doc.m_tileMeanR.insert(doc.m_tileMeanR.end(), r.begin(), r.end());
    doc.m_tileMeanG.insert(doc.m_tileMeanG.end(), g.begin(), g.end());
    doc.m_tileMeanB.insert(doc.m_tileMeanB.end(), b.begin(), b.end());
    doc.m_tileEnabled.push_back(enabled);
    doc.m_tileUseCounts.push_back(uses);
  }
  void GreyTile(double v, int enabled = 1, int uses = 0) { Tile({v}, {v}, {v}, enabled, uses); }
  void Cell(const std::vector<double>& r, const std::vector<double>& g, const std::vector<double>& b) {
    doc.m_cellMeanR.insert(doc.m_cellMeanR.end(), r.begin(), r.end());
    doc.m_cellMeanG.insert(doc.m_cellMeanG.end(), g.begin(), g.end());
    doc.m_cellMeanB.insert(doc.m_cellMeanB.end(), b.begin(), b.end());
  }
  void GreyCell(double v) { Cell({v}, {v}, {v}); }

  std::vector<int> Appended(std::size_t before) const {
    return std::vector<int>(doc.m_candidates.begin() + before, doc.m_candidates.end());
  }
};

// The parity of the scan draw after `tiles` enabled tiles drew three numbers
// each from a generator seeded with `seed`: even scans from the top down.
bool ScansDownward(unsigned seed, int tiles) {
  crt::srand(seed);
  for (int i = 0; i < 3 * tiles; ++i) crt::rand();
  return crt::rand() % 2 == 0;
}

TEST_F(Choosers, OneEnabledTileIsAlwaysChosen) {
  // Cell 0 is close to the tile; cell 1 is black against a white tile, a
  // distance of exactly 255 that no threshold admits, so no candidate exists.
  Grid(1, 2);
  GreyTile(10, 0);
  GreyTile(255);
  GreyTile(30, 0);
  GreyCell(200);
  GreyCell(0);
  for (int col : {1, 0}) {
    doc.m_candidates.clear();
    crt::srand(0);
    for (int step = 0; step < 20; ++step) {
      EXPECT_EQ(doc.ChooseTileRGB(col, 0, step, 20), 1) << "cell " << col << " step " << step;
      EXPECT_EQ(doc.ChooseTileLimited(col, 0, 1), 1) << "cell " << col << " step " << step;
      ++doc.m_tileUseCounts[1];
    }
  }
}

TEST_F(Choosers, CandidateCountRampsWithTheStep) {
  Grid(1, 1);
  for (int t = 0; t < 20; ++t) GreyTile(100);
  GreyCell(100);
  doc.m_candidateCount = 10;
  doc.m_scatter = 10;
  crt::srand(0);
  const struct {
    int step;
    std::size_t appended;
  } cases[] = {{0, 1}, {50, 6}, {99, 10}};
  for (const auto& c : cases) {
    const std::size_t before = doc.m_candidates.size();
    doc.ChooseTileRGB(0, 0, c.step, 100);
    EXPECT_EQ(doc.m_candidates.size() - before, c.appended) << "step " << c.step;
    EXPECT_EQ(doc.m_candidateCount, 10);
    EXPECT_EQ(doc.m_scatter, 10);
  }
}

TEST_F(Choosers, DisabledTilesGetTheOuterDistanceAndDrawNothing) {
  Grid(1, 1);
  GreyTile(90);
  GreyTile(100, 0);
  GreyTile(120);
  GreyCell(100);
  crt::srand(0);
  doc.ChooseTileRGB(0, 0, 0, 10);
  const int next = crt::rand();
  ASSERT_EQ(doc.m_distances.size(), 3u);
  EXPECT_EQ(doc.m_distances[1], 765.0);
  // Two enabled tiles draw three numbers each, then the scan draws one.
  crt::srand(0);
  for (int i = 0; i < 7; ++i) crt::rand();
  EXPECT_EQ(next, crt::rand());
}

TEST_F(Choosers, UnitScatterGivesThePlainWeightedMeanOfBlockDifferences) {
  // Block k of the cell against block k of the tile: SR/d² = 4, SG/d² = 2,
  // SB/d² = 8.
  Grid(2, 1);
  Tile({108, 92, 100, 100}, {100, 100, 100, 100}, {84, 100, 100, 116});
  Cell({100, 100, 100, 100}, {100, 100, 100, 108}, {100, 100, 100, 100});
  const struct {
    int w1, w2, w3;
    double distance;
  } cases[] = {
      {1, 2, 3, (4.0 + 2 * 2.0 + 3 * 8.0) / 6},
      {0, 0, 0, (4.0 + 2.0 + 8.0) / 3},  // no weight at all counts as equal weights
      {0, 0, 5, 8.0},
  };
  for (const auto& c : cases) {
    doc.m_weight1 = c.w1;
    doc.m_weight2 = c.w2;
    doc.m_weight3 = c.w3;
    crt::srand(0);
    doc.ChooseTileRGB(0, 0, 0, 10);
    ASSERT_EQ(doc.m_distances.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.m_distances[0], c.distance) << c.w1 << "," << c.w2 << "," << c.w3;
  }
}

TEST_F(Choosers, HueSaturationBrightnessCompareBlockMeasuresWithoutHueWrap) {
  // A pure red cell (hue about 113.2) against tiles whose hue lies at 170
  // and at -170 degrees: the second is 283.2 away, not the 76.8 of a wrapped
  // angle. Saturation and brightness differ by 12 and 30 for both tiles.
  Grid(1, 1);
  Cell({255}, {0}, {0});
  const double hue = CZvImage::CalcHue(255, 0, 0);
  const double sat = CZvImage::CalcSaturation(255, 0, 0);
  const double bright = CZvImage::CalcBrightness(255, 0, 0);
  for (double tileHue : {170.0, -170.0}) {
    doc.m_tileHue.push_back(tileHue);
    doc.m_tileSaturation.push_back(sat + 12);
    doc.m_tileBrightness.push_back(bright - 30);
    doc.m_tileEnabled.push_back(1);
    doc.m_tileUseCounts.push_back(0);
  }
  const struct {
    int w1, w2, w3;
    double first, second;
  } cases[] = {
      {1, 0, 0, 170 - hue, hue + 170},
      {0, 1, 0, 12, 12},
      {0, 0, 1, 30, 30},
  };
  for (const auto& c : cases) {
    doc.m_weight1 = c.w1;
    doc.m_weight2 = c.w2;
    doc.m_weight3 = c.w3;
    crt::srand(0);
    doc.ChooseTileHSB(0, 0, 0, 10);
    ASSERT_EQ(doc.m_distances.size(), 2u);
    EXPECT_NEAR(doc.m_distances[0], c.first, 1e-9) << c.w1 << c.w2 << c.w3;
    EXPECT_NEAR(doc.m_distances[1], c.second, 1e-9) << c.w1 << c.w2 << c.w3;
  }
}

TEST_F(Choosers, ThresholdSearchKeepsItsRunningSum) {
  // Distances 4, 27, 32, 39, 74, 77 with two candidates wanted. The sum that
  // carries over between rounds ends the search with a threshold of 36.04,
  // which admits tiles 0, 1 and 2; a sum reset every round would stop at
  // 42.17 and admit tile 3 as well.
  Grid(1, 1);
  for (double v : {104, 127, 132, 139, 174, 177}) GreyTile(v);
  GreyCell(100);
  doc.m_candidateCount = 10;  // step 10 of 100 cells: two candidates
  doc.m_scatter = 1;
  bool seen[2] = {false, false};
  for (unsigned seed = 0; seed < 8; ++seed) {
    const bool down = ScansDownward(seed, 6);
    seen[down] = true;
    doc.m_candidates.clear();
    crt::srand(seed);
    const int picked = doc.ChooseTileRGB(0, 0, 10, 100);
    EXPECT_EQ(Appended(0), down ? std::vector<int>({2, 1}) : std::vector<int>({0, 1})) << "seed " << seed;
    EXPECT_EQ(picked, down ? 2 : 0) << "seed " << seed;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(Choosers, LeastUsedCandidateWinsAndTiesGoToTheEarliest) {
  Grid(1, 1);
  GreyTile(100);
  GreyTile(100);
  GreyCell(100);
  doc.m_candidateCount = 10;
  const struct {
    int uses0, uses1, upward, downward;
  } cases[] = {{0, 0, 0, 1}, {3, 1, 1, 1}, {1, 3, 0, 0}};
  for (const auto& c : cases) {
    doc.m_tileUseCounts = {c.uses0, c.uses1};
    for (unsigned seed = 0; seed < 4; ++seed) {
      const int expected = ScansDownward(seed, 2) ? c.downward : c.upward;
      doc.m_candidates.clear();
      crt::srand(seed);
      EXPECT_EQ(doc.ChooseTileRGB(0, 0, 10, 100), expected)
          << c.uses0 << "/" << c.uses1 << " seed " << seed;
    }
  }
}

TEST_F(Choosers, LimitedModeSkipsTilesAtTheLimit) {
  Grid(1, 1);
  GreyTile(100, 1, 2);  // exact match, but used up
  GreyTile(150);
  GreyCell(100);
  doc.m_candidateCount = 1;
  doc.m_scatter = 1;
  crt::srand(0);
  EXPECT_EQ(doc.ChooseTileLimited(0, 0, 2), 1);
  EXPECT_EQ(doc.m_distances[0], 765.0);
  EXPECT_EQ(doc.m_distances[1], 50.0);
}

TEST_F(Choosers, LimitedModeFallsBackToAnEarlierCellsCandidate) {
  Grid(1, 1);
  GreyTile(100, 1, 2);
  GreyTile(150, 1, 2);
  GreyCell(100);
  doc.m_candidateCount = 1;
  doc.m_scatter = 1;
  doc.m_candidates = {1};  // chosen for an earlier cell
  crt::srand(0);
  EXPECT_EQ(doc.ChooseTileLimited(0, 0, 2), 1);
  EXPECT_EQ(doc.m_candidates.size(), 1u);
}

TEST_F(Choosers, WithoutAnyCandidateTheNearestUsableTileIsTaken) {
  // Nothing appended and no earlier candidate: the enabled tile with the
  // smallest distance. A tile disabled since it became a candidate (its
  // temporary failed to load) is never handed back.
  Grid(1, 1);
  GreyTile(100, 0);
  GreyTile(0);
  GreyTile(255);
  GreyCell(255);
  doc.m_tileUseCounts = {0, 0, 1};  // tile 2 matches but is at its limit; tile 1 is 255 away
  doc.m_candidateCount = 1;
  doc.m_scatter = 1;
  crt::srand(0);
  EXPECT_EQ(doc.ChooseTileLimited(0, 0, 1), 1);
  EXPECT_TRUE(doc.m_candidates.empty());

  doc.m_candidates = {0};  // tile 0 was a candidate before it was disabled
  EXPECT_EQ(doc.ChooseTileLimited(0, 0, 1), 1);

  doc.m_tileEnabled = {0, 0, 0};
  EXPECT_EQ(doc.ChooseTileRGB(0, 0, 0, 1), -1);
}

TEST_F(Choosers, SameInputsGiveTheSamePicks) {
  Grid(2, 3);
  for (int t = 0; t < 12; ++t)
    Tile({double(20 * t), 100, 50}, {90, double(7 * t), 90}, {30, 60, double(255 - 9 * t)}, 1, 0);
  for (int c = 0; c < 3; ++c) Cell({40, 60, 80, 100}, {double(30 * c), 20, 10, 0}, {200, 150, 100, 50});
  doc.m_candidateCount = 5;
  doc.m_scatter = 30;
  auto run = [&] {
    doc.m_candidates.clear();
    doc.m_tileUseCounts.assign(12, 0);
    crt::srand(0);
    std::vector<int> picks;
    for (int step = 0; step < 30; ++step) {
      const int t = doc.ChooseTileRGB(step % 3, 0, step, 30);
      picks.push_back(t);
      ++doc.m_tileUseCounts[t];
    }
    return picks;
  };
  const std::vector<int> first = run();
  EXPECT_EQ(run(), first);
}

}  // namespace
