// The draws made ahead of the cell pass are those of the chooser calls made
// one after another on one generator: with or without workers, with a small
// window, after a start again with other enabled flags, and when no worker
// thread can start at all.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "mosaic/chooser_ahead.h"
#include "mosaic/chooser_draws.h"
#include "platform/crt_rand.h"
#include "support/thread_limit.h"

namespace {

// 40 tiles and 6 × 10 cells of 2 × 2 blocks with random means, N 7, S 30.
struct Pass {
  std::vector<double> cellR, cellG, cellB, tileR, tileG, tileB;
  std::vector<int> enabled, cols, rows;
  zv::RampedLists lists;

  explicit Pass(bool hsb) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0.0, 255.0);
    const int tiles = 40, columns = 6, rowCount = 10, dd = 4;
    for (auto* list : {&cellR, &cellG, &cellB})
      for (int i = 0; i < columns * rowCount * dd; ++i) list->push_back(value(random));
    for (auto* list : {&tileR, &tileG, &tileB})
      for (int i = 0; i < tiles * dd; ++i) list->push_back(hsb ? value(random) - 128.0 : value(random));
    enabled.assign(tiles, 1);
    enabled[3] = 0;
    for (int row = rowCount - 1; row >= 0; --row)
      for (int col = 0; col < columns; ++col) {
        cols.push_back(col);
        rows.push_back(row);
      }
    lists.blocks = dd;
    lists.columns = columns;
    lists.cells = int(cols.size());
    lists.candidateCount = 7;
    lists.scatter = 30;
    lists.weight1 = 50;
    lists.weight2 = 30;
    lists.weight3 = 20;
    lists.hsb = hsb;
    lists.cellR = &cellR;
    lists.cellG = &cellG;
    lists.cellB = &cellB;
    lists.tile1 = &tileR;
    lists.tile2 = &tileG;
    lists.tile3 = &tileB;
    lists.enabled = &enabled;
  }
};

struct Drawn {
  std::vector<int> appended;
  int wanted, nearest;
  unsigned int stateAfter;
  bool operator==(const Drawn&) const = default;
};

// The draws of every step made one after another; from step `change` on,
// tile 11 is disabled as well.
std::vector<Drawn> PlainDraws(Pass& pass, int change) {
  std::vector<Drawn> out;
  crt::Generator generator(0);
  std::vector<int> enabled = pass.enabled;
  for (int step = 0; step < pass.lists.cells; ++step) {
    if (step == change) enabled[11] = 0;
    zv::RampedLists lists = pass.lists;
    lists.enabled = &enabled;
    zv::ChooserDraws draws;
    zv::DrawRamped(lists, pass.cols[step], pass.rows[step], step, generator, draws);
    out.push_back({draws.appended, draws.wanted, zv::NearestEnabledTile(draws.distances, enabled), generator.State()});
  }
  return out;
}

std::vector<Drawn> AheadDraws(Pass& pass, int change, int threads, int window, int* workers = nullptr) {
  std::vector<Drawn> out;
  zv::ChooserAhead ahead(pass.lists, pass.cols, pass.rows, threads, window);
  if (workers) *workers = ahead.Workers();
  std::vector<int> enabled = pass.enabled;
  ahead.Start(0, 0, enabled);
  unsigned int state = 0;
  for (int step = 0; step < pass.lists.cells; ++step) {
    if (step == change) {
      enabled[11] = 0;
      EXPECT_FALSE(ahead.Fits(enabled));
      ahead.Start(step, state, enabled);
    }
    EXPECT_TRUE(ahead.Fits(enabled));
    zv::ChooserDraws draws = ahead.Take(step, state);
    out.push_back({draws.appended, draws.wanted, draws.nearest, state});
    // Only the last step keeps its distances, for the document to hold after the pass.
    EXPECT_EQ(draws.distances.empty(), step != pass.lists.cells - 1) << step;
  }
  return out;
}

TEST(ChooserAhead, GivesTheDrawsOfThePlainCallsInOrder) {
  for (bool hsb : {false, true}) {
    Pass pass(hsb);
    const std::vector<Drawn> plain = PlainDraws(pass, 25);
    // The ramp and the spread really vary, and the nearest tile is a real one.
    EXPECT_EQ(plain.front().wanted, 1);
    EXPECT_EQ(plain.back().wanted, 7);
    for (int threads : {0, 1, 3})
      for (int window : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "hsb " << hsb << " threads " << threads << " window " << window);
        int workers = -1;
        EXPECT_EQ(AheadDraws(pass, 25, threads, window, &workers), plain);
        EXPECT_EQ(workers, threads);
      }
  }
}

TEST(ChooserAhead, DrawsOnTheCallingThreadWhenNoWorkerCanStart) {
  Pass pass(false);
  const std::vector<Drawn> plain = PlainDraws(pass, 25);
  const zvtest::ScopedNoNewThreads noThreads;
  const int refusedBefore = zvtest::RefusedThreadStarts();
  int workers = -1;
  EXPECT_EQ(AheadDraws(pass, 25, 4, 0, &workers), plain);
  EXPECT_EQ(workers, 0);
  EXPECT_GT(zvtest::RefusedThreadStarts(), refusedBefore);
}

}  // namespace
