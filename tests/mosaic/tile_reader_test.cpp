// The tile reader hands out each tile's prepared picture in index order,
// prepares lazily without workers, and its workers neither pump nor step
// the progress bar (both belong to the GUI thread). The pictures in flight
// stay within one byte budget, a tile that finds no memory is read again
// alone, and one that finds none even then is said to.
#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "image/zv_image.h"
#include "mosaic/read_budget.h"
#include "mosaic/tile_reader.h"
#include "platform/message_pump.h"
#include "platform/progress.h"
#include "platform/row_step.h"
#include "support/test_helpers.h"
#include "support/thread_limit.h"

namespace zvtest {
namespace {

TEST(TileReader, TakesPreparedTilesInIndexOrderWithOrWithoutWorkers) {
  for (int threads : {0, 1, 4}) {
    SCOPED_TRACE(threads);
    ScopedProgress progress;
    progress.model.SetProgressRange(0, 1000);
    std::atomic<int> pumps{0}, prepared{0};
    zv::SetPumpHook([&pumps] { ++pumps; });
    const int count = 40;
    {
      zv::TileReader reader(
          count,
          [&prepared](int t) -> std::unique_ptr<CZvImage> {
            ++prepared;
            zv::PumpMessages();
            zv::StepProgress(1);
            if (t % 7 == 3) return nullptr;  // unreadable
            return MakeSolid(t + 1, 2, 0, 0, 0);
          },
          threads, 4);
      EXPECT_EQ(reader.Threaded(), threads > 0);
      if (threads == 0) {
        EXPECT_EQ(prepared, 0);
      }
      for (int t = 0; t < count; ++t) {
        std::unique_ptr<CZvImage> picture = reader.Take(t);
        if (t % 7 == 3) {
          EXPECT_EQ(picture, nullptr);
        } else {
          ASSERT_NE(picture, nullptr);
          EXPECT_EQ(picture->width, t + 1);
        }
        if (threads == 0) {
          EXPECT_EQ(prepared, t + 1);
        }
      }
    }
    zv::SetPumpHook({});
    EXPECT_EQ(prepared, count);
    // Only tiles prepared on the calling thread pump and step.
    EXPECT_EQ(pumps, threads == 0 ? count : 0);
    EXPECT_EQ(progress.model.GetProgressPos(), threads == 0 ? count : 0);
  }
}

TEST(TileReader, PreparesOnTheCallingThreadWhenNoWorkerCanStart) {
  const ScopedNoNewThreads noThreads;
  zv::TileReader reader(
      5, [](int t) -> std::unique_ptr<CZvImage> { return MakeSolid(t + 1, 1, 0, 0, 0); }, 4);
  EXPECT_FALSE(reader.Threaded());
  for (int t = 0; t < 5; ++t) {
    const std::unique_ptr<CZvImage> picture = reader.Take(t);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, t + 1);
  }
}

// Counts the bytes of the tiles being prepared at once.
struct InFlight {
  std::mutex mutex;
  std::size_t bytes = 0, peakBytes = 0;
  int pictures = 0;
  bool overBudgetBeside = false;  // a tile above the budget had company
  std::size_t budget = 0;
  // The pictures in flight with this one.
  int Enter(std::size_t cost) {
    std::lock_guard lock(mutex);
    bytes += cost;
    ++pictures;
    peakBytes = std::max(peakBytes, bytes);
    if (pictures > 1 && bytes > budget) overBudgetBeside = true;
    return pictures;
  }
  // The same as it leaves.
  int Leave(std::size_t cost) {
    std::lock_guard lock(mutex);
    bytes -= cost;
    return pictures--;
  }
};

TEST(TileReader, PicturesInFlightStayWithinTheBudgetWhateverTheWorkers) {
  const std::size_t budget = 1000;
  // Small tiles, tiles that fill half the budget, and tiles larger than it.
  auto cost = [](int t) -> std::size_t { return t % 5 == 2 ? 2500 : t % 3 == 0 ? 500 : 60; };
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    InFlight flight;
    flight.budget = budget;
    const int count = 60;
    {
      zv::TileReader reader(
          count,
          [&](int t) -> std::unique_ptr<CZvImage> {
            flight.Enter(cost(t));
            QThread::usleep(200);
            flight.Leave(cost(t));
            return MakeSolid(t + 1, 1, 0, 0, 0);
          },
          threads, count, cost, budget);
      for (int t = 0; t < count; ++t) {
        const std::unique_ptr<CZvImage> picture = reader.Take(t);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, t + 1);
      }
      ASSERT_NE(reader.Budget(), nullptr);
      // The budget holds a tile a little longer than its reading lasts:
      // its peak covers what was read at once, and stays within bounds too.
      EXPECT_GE(reader.Budget()->PeakBytes(), flight.peakBytes);
      EXPECT_LE(reader.Budget()->PeakBytes(), 2500u);
    }
    EXPECT_FALSE(flight.overBudgetBeside);
    EXPECT_LE(flight.peakBytes, 2500u);
  }
}

TEST(TileReader, ATileWithoutMemoryIsReadAgainAloneAndThenSaidToLackIt) {
  for (int threads : {0, 1, 4}) {
    SCOPED_TRACE(threads);
    InFlight flight;
    flight.budget = 1000;
    std::atomic<int> tries7{0}, tries9{0};
    std::atomic<bool> aloneRetry{true};
    {
      zv::TileReader reader(
          12,
          [&](int t) -> std::unique_ptr<CZvImage> {
            bool company = flight.Enter(100) > 1;
            QThread::usleep(300);
            company = flight.Leave(100) > 1 || company;
            // Tile 7 lacks memory once; tile 9 always.
            if (t == 7 && tries7++ == 0) throw std::bad_alloc();
            if (t == 7 && company) aloneRetry = false;
            if (t == 9) {
              ++tries9;
              throw std::bad_alloc();
            }
            return MakeSolid(t + 1, 1, 0, 0, 0);
          },
          threads, 12, [](int) -> std::size_t { return 100; }, 1000);
      for (int t = 0; t < 12; ++t) {
        if (t == 9) {
          EXPECT_THROW(reader.Take(t), std::bad_alloc);
          continue;
        }
        const std::unique_ptr<CZvImage> picture = reader.Take(t);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, t + 1);
      }
    }
    EXPECT_EQ(tries7, 2);
    EXPECT_EQ(tries9, 2);
    EXPECT_TRUE(aloneRetry);
  }
}

}  // namespace
}  // namespace zvtest
