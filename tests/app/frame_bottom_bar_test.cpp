// The bottom bar's progress bar and texts, as every long routine reaches
// them through the progress sink.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "frame_fixture.h"
#include "platform/row_step.h"

namespace {

using zvtest::FrameTest;

QProgressBar* Bar(CMainFrame& frame) { return frame.findChild<QProgressBar*>(QStringLiteral("ctl_1186")); }

TEST_F(FrameTest, FrameIsTheProgressSinkWithControlSemantics) {
  EXPECT_EQ(&zv::Progress(), static_cast<zv::ProgressSink*>(frame.get()));
  QProgressBar* bar = Bar(*frame);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(frame->IsProgressBarVisible());

  frame->SetCellText(QStringLiteral("004_012"));
  frame->ShowProgressBar();
  EXPECT_TRUE(frame->IsProgressBarVisible());
  EXPECT_TRUE(frame->CellText().isEmpty());

  frame->SetProgressRange(0, 200);
  EXPECT_EQ(frame->SetProgressRange(0, 300), 0 | (200 << 16));  // the previous range, packed
  frame->SetProgressPos(150);
  zv::StepProgress(1);  // what every row step does: read, add one, set
  EXPECT_EQ(frame->GetProgressPos(), 151);
  EXPECT_EQ(bar->value(), 151);
  frame->SetProgressPos(500);
  EXPECT_EQ(frame->GetProgressPos(), 300);  // clamped into the range

  // A range with equal ends shows an empty bar, never Qt's busy animation.
  frame->SetProgressRange(0, 0);
  EXPECT_LT(bar->minimum(), bar->maximum());
  EXPECT_EQ(bar->value(), bar->minimum());
  EXPECT_EQ(frame->GetProgressPos(), 0);

  frame->SetStatusText(QStringLiteral("完了"));
  EXPECT_EQ(frame->StatusText(), QStringLiteral("完了"));
}

TEST_F(FrameTest, ProgressCellAndStatusTextsDoNotOverlap) {
  frame->resize(1000, 600);
  frame->show();
  frame->ShowProgressBar();
  frame->SetCellText(QStringLiteral("001_002"));
  frame->SetStatusText(QStringLiteral("高画質モードで作成しています"));
  QApplication::processEvents();
  const QRect bar = Bar(*frame)->geometry();
  const QRect cell = frame->findChild<QLabel*>(QStringLiteral("ctl_1063"))->geometry();
  const QRect status = frame->findChild<QLabel*>(QStringLiteral("ctl_1048"))->geometry();
  EXPECT_FALSE(bar.intersects(cell));
  EXPECT_FALSE(cell.intersects(status));
  EXPECT_FALSE(bar.intersects(status));
  EXPECT_GT(cell.width(), 0);
  EXPECT_GT(status.width(), 0);
}

TEST(FrameSink, DestroyingTheFrameRestoresThePreviousSink) {
  zv::ProgressSink* before = &zv::Progress();
  {
    CPixmondeDoc doc;
    CMainFrame frame;
    EXPECT_EQ(&zv::Progress(), static_cast<zv::ProgressSink*>(&frame));
  }
  EXPECT_EQ(&zv::Progress(), before);
}

}  // namespace
