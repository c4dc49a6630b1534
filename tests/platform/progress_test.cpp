/*
 * Checks the progress model's clamping and showing, and how the per-row stepping of an image fill
 * drives the shared bar. Successive fills continue from where the last one stopped. An empty
 * picture neither steps nor shows the bar. A fill on a worker thread changes no bar, main-window
 * or wait-cursor state.
 */
#include "platform/progress.h"

#include <gtest/gtest.h>

#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/wait_cursor.h"

#include <thread>
#include "support/test_helpers.h"

TEST(ProgressModel, RangeAndPositionClampLikeTheControl) {
  zv::ProgressModel bar;
  bar.SetProgressRange(0, 10);
  bar.SetProgressPos(15);
  EXPECT_EQ(bar.GetProgressPos(), 10);
  bar.SetProgressPos(-3);
  EXPECT_EQ(bar.GetProgressPos(), 0);
  bar.SetProgressPos(8);
  // Position 8 lies past the new maximum 5, so it drops to 5.
  bar.SetProgressRange(0, 5);  // a narrower range pulls the position in
  EXPECT_EQ(bar.GetProgressPos(), 5);
  // A zero-width range leaves only position 0.
  bar.SetProgressRange(0, 0);
  EXPECT_EQ(bar.GetProgressPos(), 0);
}

TEST(ProgressModel, ShowEmptiesTheCellTextOnly) {
  zv::ProgressModel bar;
  bar.setCellText("001_002");
  bar.SetStatusText("作成中");
  bar.SetProgressPos(40);
  // Showing clears the cell text but keeps the status text and position.
  bar.ShowProgressBar();
  EXPECT_TRUE(bar.IsProgressBarVisible());
  EXPECT_TRUE(bar.cellText().isEmpty());
  EXPECT_EQ(bar.statusText(), QStringLiteral("作成中"));
  EXPECT_EQ(bar.GetProgressPos(), 40);
}

TEST(RowStep, SecondRoutineContinuesWhereTheFirstLeftTheBar) {
  zvtest::ScopedProgress progress;
  auto image = zvtest::MakeSolid(3, 7, 10, 20, 30);
  // The picture is 7 rows high and each fill steps once per row, so the range is 0 to 14: the
  // first fill ends at 7 and the second at 14.
  progress.model.SetProgressRange(0, 2 * image->height);
  image->FillResult(1, 2, 3);
  EXPECT_EQ(progress.model.GetProgressPos(), 7);
  image->FillResult(4, 5, 6);
  EXPECT_EQ(progress.model.GetProgressPos(), 14);  // two passes fill the bar exactly
  EXPECT_TRUE(progress.model.IsProgressBarVisible());
  zv::EnableMainWindow();
}

TEST(RowStep, EmptyPictureDoesNotStepOrShowTheBar) {
  zvtest::ScopedProgress progress;
  // A zero-sized picture has no rows to step.
  auto image = zvtest::MakeSolid(0, 0, 0, 0, 0);
  image->FillResult(1, 2, 3);
  EXPECT_EQ(progress.model.GetProgressPos(), 0);
  EXPECT_FALSE(progress.model.IsProgressBarVisible());
}

TEST(RowStep, AWorkerThreadTouchesNoWindowState) {
  zvtest::ScopedProgress progress;
  // Enabled beforehand, so the later check shows the worker did not disable the window.
  zv::EnableMainWindow();
  auto image = zvtest::MakeSolid(4, 6, 1, 2, 3);
  std::thread worker([&] { image->FillResult(9, 9, 9); });
  worker.join();
  // The worker's fill still wrote the pixels.
  EXPECT_EQ(image->resultPixels[0], 9);
  EXPECT_EQ(progress.model.GetProgressPos(), 0);
  EXPECT_FALSE(progress.model.IsProgressBarVisible());
  EXPECT_TRUE(zv::IsMainWindowEnabled());
  EXPECT_EQ(zv::WaitCursorCount(), 0);
}
