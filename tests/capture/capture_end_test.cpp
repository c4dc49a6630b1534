// A capture run when the program is asked to end from outside: the run stops
// at once, the frames written so far stay whole in the capture folder, and
// the program ends although its main frame refuses to close while a run is
// active; its work folder goes.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "app/command_target.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "capture/capture_engine.h"
#include "capture/disk_space.h"
#include "capture_fixture.h"
#include "support/program_run.h"

namespace {

constexpr int kStart = 33084;

TEST(CaptureEnd, ASignalDuringARunStopsItKeepsItsFramesAndEndsTheProgram) {
  zvtest::ProgramRun run;
  ASSERT_TRUE(run.Start());
  struct Disk {
    zv::DiskSpaceProbe previous = zv::SetDiskSpaceProbe([](const QString&, int) { return quint64(500) << 30; });
    ~Disk() { zv::SetDiskSpaceProbe(previous); }
  } plentyOfSpace;
  CPixmondeView& view = *run.app.Frame()->PictureView();
  zv::CaptureEngine& engine = zv::CaptureEngine::Of(view);
  auto source = std::make_unique<zvtest::SyntheticScreen>();
  zvtest::SyntheticScreen& screen = *source;
  engine.SetScreenSource(std::move(source));
  engine.SetClock([] { return qint64(1000000); });  // a tick takes no time
  QTemporaryDir folder;
  run.app.Document()->m_captureFolder = folder.path();
  run.app.Document()->m_captureFolderSet = 1;
  view.m_captureRect = CRect{10, 20, 110, 70};
  view.m_rangeSet = 1;
  view.m_interval = 600000;  // the test ticks itself
  // The signal comes while the third frame is grabbed, before it is written.
  screen.onGrab = [&] {
    if (screen.grabs.size() == 3) std::raise(SIGTERM);
  };

  ASSERT_TRUE(run.RunUntilEnd([&] {
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kStart));
    while (screen.grabs.size() < 3 && view.m_captureActive) engine.OnTimer();
  }));
  EXPECT_EQ(view.m_captureActive, 0);
  EXPECT_EQ(view.m_captureRunning, 0);
  EXPECT_FALSE(engine.Timer().isActive());
  engine.OnTimer();  // a tick that still comes takes nothing
  EXPECT_EQ(screen.grabs.size(), 3u);
  EXPECT_EQ(run.app.Document()->m_tilePaths.size(), 3u);

  run.Exit();
  EXPECT_TRUE(run.WorkFolders().isEmpty());
  const QStringList frames = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(frames, (QStringList{"pic_000001.jpg", "pic_000002.jpg", "pic_000003.jpg"}));
  for (const QString& name : frames) EXPECT_EQ(QImage(folder.filePath(name)).size(), QSize(100, 50)) << name.toStdString();
}

}  // namespace
