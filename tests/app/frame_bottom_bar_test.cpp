// The bottom bar's progress bar and texts, as every long routine reaches
// them through the progress sink.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTemporaryDir>

#include "frame_fixture.h"
#include "app/command_target.h"
#include "image/zv_image.h"
#include "platform/elided_label.h"
#include "platform/row_step.h"
#include "support/test_helpers.h"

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

// A picture whose file name is 250 bytes long, opened and saved under
// another such name by the editor's own commands: the window keeps its size
// and its minimum, the name is cut short with "…" (whole in the tool tip and
// in the texts the program keeps), and the picture's size stays whole at the
// right of the bar beside the save's status text.
TEST_F(FrameTest, LongFileNamesAreCutShortAndTheWindowKeepsItsSize) {
  constexpr int kOpenPicture = 32771;
  constexpr int kSaveAs = 32900;
  frame->AttachEditingMenu();
  frame->resize(1000, 600);
  frame->show();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto Name = [](const QString& tag) { return tag + QString(250 - 4 - tag.size(), u'_') + QStringLiteral(".bmp"); };
  const QString first = Name(QStringLiteral("photo_"));
  ASSERT_EQ(first.toUtf8().size(), 250);
  const QString saved = dir.filePath(Name(QStringLiteral("saved_")));
  auto photo = zvtest::MakeImage(7, 5, [](int x, int y, int c) { return x * 30 + y * 7 + c; });
  for (const QString& file : {first, QStringLiteral("a.bmp")})
    ASSERT_TRUE(photo->SaveImageFile(QFile::encodeName(dir.filePath(file)).constData(), 1));

  // The window as it is with a short name, once the progress bar is shown
  // (as the first long command leaves it).
  ui.fileAnswers.push_back(dir.filePath(QStringLiteral("a.bmp")));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenPicture));
  frame->ShowProgressBar();
  // Lays the window out again at once (the bars' changes reach it by events).
  const auto Settle = [&] {
    QApplication::processEvents();
    frame->layout()->invalidate();
    frame->layout()->activate();
    QApplication::processEvents();
  };
  Settle();
  // The minimum the window asks for; the one it holds follows it with the
  // next layout pass and is never more.
  const int minimumHint = frame->minimumSizeHint().width();
  ASSERT_LE(minimumHint, 1000);

  auto* name = frame->findChild<zv::ElidedLabel*>(QStringLiteral("PictureName"));
  auto* size = frame->findChild<QLabel*>(QStringLiteral("PictureSize"));
  auto* status = frame->findChild<zv::ElidedLabel*>(QStringLiteral("ctl_1048"));
  ASSERT_TRUE(name && size && status);
  const auto ExpectTheWindowKeepsItsSize = [&](const QString& file) {
    Settle();
    EXPECT_EQ(frame->minimumSizeHint().width(), minimumHint);
    EXPECT_LE(frame->minimumWidth(), minimumHint);
    EXPECT_EQ(frame->width(), 1000);
    EXPECT_EQ(frame->PictureInfoText(), file + QStringLiteral("　7 × 5 ピクセル"));
    EXPECT_EQ(name->text(), file);
    EXPECT_TRUE(name->ShownText().endsWith(QStringLiteral("…"))) << name->ShownText().toStdString();
    EXPECT_EQ(name->toolTip(), file);
    EXPECT_TRUE(size->isVisible());
    EXPECT_EQ(size->text(), QStringLiteral("7 × 5 ピクセル"));
    EXPECT_GE(size->width(), size->sizeHint().width());
    EXPECT_LE(size->mapTo(frame.get(), QPoint(size->width(), 0)).x(), frame->width());
    EXPECT_LT(name->geometry().right(), size->geometry().left());
  };

  ui.fileAnswers.push_back(dir.filePath(first));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenPicture));
  ASSERT_EQ(doc->m_picturePath, dir.filePath(first));
  {
    SCOPED_TRACE("opened");
    ExpectTheWindowKeepsItsSize(first);
  }

  ui.fileAnswers.push_back(saved);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kSaveAs));
  ASSERT_TRUE(QFile::exists(saved));
  {
    SCOPED_TRACE("saved");
    ExpectTheWindowKeepsItsSize(QFileInfo(saved).fileName());
    EXPECT_EQ(frame->StatusText(), QStringLiteral("保存　：　”") + saved + QStringLiteral("”"));
    EXPECT_EQ(status->toolTip(), frame->StatusText());
    EXPECT_GT(status->width(), 0);
    EXPECT_LT(status->geometry().right(), name->geometry().left());
  }
  EXPECT_TRUE(ui.messages.empty());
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
