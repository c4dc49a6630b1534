// The tile reader hands out each tile's prepared picture in index order,
// prepares lazily without workers, and its workers neither pump nor step
// the progress bar (both belong to the GUI thread).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "image/zv_image.h"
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

}  // namespace
}  // namespace zvtest
