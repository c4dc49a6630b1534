// The capture folder during a run, driven through the commands with the
// message boxes scripted: a folder that goes away ends the run saying the
// frames can no longer be saved there, a disk with less free space than the
// limit ends it with the free-space message, a folder that stays lets it go
// on; the frames written before stay whole in every case.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/command_target.h"
#include "capture_fixture.h"
#include "platform/native_path.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

using zvtest::CaptureTest;

constexpr int kStart = 33084;
constexpr qint64 kGiB = qint64(1) << 30;

QString FolderLostText(const QString& folder) {
  return QStringLiteral("コマ画像をこのフォルダに保存できなくなりました。処理を停止します。\n”") +
         zv::DisplayPath(folder) + QStringLiteral("”");
}

QStringList JpegsIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

// Why the frames in folder are not the whole JPEG pictures names of w × h;
// empty when they are.
std::vector<std::string> NotWhole(const QString& folder, const QStringList& names, int w, int h) {
  std::vector<std::string> faults;
  if (JpegsIn(folder) != names)
    faults.push_back("frames in " + folder.toStdString() + ": " + JpegsIn(folder).join(' ').toStdString());
  for (const QString& name : names) {
    const QString path = folder + QLatin1Char('/') + name;
    if (!zvtest::ReadFile(path).endsWith(QByteArray("\xFF\xD9", 2))) faults.push_back(name.toStdString() + " is cut short");
    if (QImage(path).size() != QSize(w, h)) faults.push_back(name.toStdString() + " does not load whole");
  }
  return faults;
}

class CaptureFolderTest : public CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    NewRun();
  }
  // The view as a new document leaves it, with the default stop settings
  // (1 GB, 1000 frames, 10 minutes), a range set and a 300 ms interval; no
  // message shown yet.
  void NewRun() {
    view->OnInitialUpdate();
    view->m_interval = 300;
    view->m_captureRect = CRect{0, 0, 64, 48};
    view->m_rangeSet = 1;
    ui.messages.clear();
  }
  // Every message shown, one after the other.
  std::string Told() const {
    return QStringList(ui.messages.begin(), ui.messages.end()).join(QStringLiteral(" | ")).toStdString();
  }
  // Starts a run with コマ撮り開始 and gives it n ticks of 300 ms.
  bool StartAndTick(int n) {
    if (!zv::CommandRouter::Dispatch(kStart) || !view->m_captureActive) return false;
    Tick(n);
    return true;
  }
  void Tick(int n) {
    for (int i = 0; i < n; ++i) {
      now += 300;
      engine->OnTimer();
    }
  }
};

// The folder is renamed after three frames, as a file manager or a cleaner
// may do, with the real measure of the free space: the run ends saying the
// frames cannot be saved there any more, naming the folder, whether the
// free-space stop is on (which finds the folder gone) or off (the next
// frame's save does); nothing makes the folder again. As an ordinary user.
TEST_F(CaptureFolderTest, RenamedFolderEndsTheRunWithTheFolderMessageAndKeepsItsFrames) {
  zv::SetDiskSpaceProbe({});
  const std::optional<quint64> real = zv::MeasureDiskSpace(folder.path(), zv::kDiskAvailable);
  ASSERT_TRUE(real.has_value());
  if (qint64(*real) < 2 * kGiB) GTEST_SKIP() << "the test folder's disk has less than 2 GB free";

  const auto body = [&] {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool ok, const std::string& what) {
      if (!ok) failures.push_back(what);
    };
    for (const bool stopOnDisk : {true, false}) {
      const std::string name = stopOnDisk ? "free-space stop on: " : "free-space stop off: ";
      const QString capture = folder.filePath(stopOnDisk ? QStringLiteral("frames 1") : QStringLiteral("frames 2"));
      const QString moved = capture + QStringLiteral(" (moved)");
      expect(QDir().mkdir(capture), name + "set-up");
      doc->m_captureFolder = capture;
      NewRun();
      view->m_stopOnDisk = stopOnDisk ? 1 : 0;
      const int tiles = Tiles();

      expect(StartAndTick(3), name + "the run did not start");
      expect(ui.messages.empty() && view->m_captureActive == 1, name + "the run in the folder did not go on");
      expect(QDir().rename(capture, moved), name + "set-up: rename");
      Tick(1);

      expect(Told() == FolderLostText(capture).toStdString(), name + "told \"" + Told() + "\"");
      expect(view->m_captureActive == 0 && !engine->Timer().isActive(), name + "the run goes on");
      expect(!QFileInfo::exists(capture) && JpegsIn(folder.path()).isEmpty(),
             name + "the folder was made again, or a frame went elsewhere");
      expect(Tiles() == tiles + 3 && view->m_frameCount == 3, name + "frames counted: " + std::to_string(Tiles() - tiles));
      for (const std::string& fault :
           NotWhole(moved, {"pic_000001.jpg", "pic_000002.jpg", "pic_000003.jpg"}, 64, 48))
        failures.push_back(name + fault);
      Tick(2);  // ticks that still come take nothing
      expect(ui.messages.size() == 1u && Tiles() == tiles + 3, name + "a tick after the end acted");
    }
    return failures;
  };
  zvtest::OrdinaryUserRun run = zvtest::RunAsOrdinaryUser(folder.path(), [&] {
    std::vector<std::string> failures = body();
    if (::geteuid() == 0) failures.push_back("still root");
    return failures;
  });
  // Where the ordinary user cannot reach the test's folder (a private
  // TMPDIR), the run goes as this user: a folder renamed is gone for root too.
  if (!run.ran) {
    std::cout << "[ NOTE     ] as this user: " << run.whyNot << "\n";
    run.failures = body();
  }
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

// A folder whose disk cannot be measured (while the folder is there) is no
// disk at the limit: the run ends with the folder message, not the
// free-space one, and takes no frame there.
TEST_F(CaptureFolderTest, UnmeasurableDiskEndsTheRunWithTheFolderMessage) {
  zv::SetDiskSpaceProbe([](const QString&, int) { return std::optional<quint64>(); });
  ASSERT_TRUE(StartAndTick(1));
  EXPECT_EQ(Told(), FolderLostText(folder.path()).toStdString());
  EXPECT_EQ(view->m_captureActive, 0);
  EXPECT_TRUE(JpegsIn(folder.path()).isEmpty());
  EXPECT_EQ(Tiles(), 0);
}

// A disk that has less free space than the limit still ends the run with the
// free-space message; so does one with nothing left at all. The frames before
// stay whole and no frame is taken at the limit.
TEST_F(CaptureFolderTest, DiskBelowTheLimitEndsTheRunWithTheFreeSpaceMessage) {
  for (const quint64 left : {quint64(512) << 20, quint64(0)}) {
    SCOPED_TRACE(left);
    for (const QString& name : JpegsIn(folder.path())) QFile::remove(folder.filePath(name));
    NewRun();
    freeBytes = quint64(500) << 30;
    ASSERT_TRUE(StartAndTick(2));
    freeBytes = left;
    Tick(1);
    EXPECT_EQ(Told(), "ハードディスクの残存容量が設定値に達しました。処理を停止します。");
    EXPECT_EQ(view->m_captureActive, 0);
    EXPECT_EQ(NotWhole(folder.path(), {"pic_000001.jpg", "pic_000002.jpg"}, 64, 48), std::vector<std::string>{});
  }
}

// A run in a folder that stays, measured for real, goes on tick after tick
// with no message.
TEST_F(CaptureFolderTest, RunInAFolderThatStaysGoesOn) {
  zv::SetDiskSpaceProbe({});
  const std::optional<quint64> real = zv::MeasureDiskSpace(folder.path(), zv::kDiskAvailable);
  ASSERT_TRUE(real.has_value());
  if (qint64(*real) < 2 * kGiB) GTEST_SKIP() << "the test folder's disk has less than 2 GB free";
  ASSERT_TRUE(StartAndTick(12));
  EXPECT_EQ(Told(), "");
  EXPECT_EQ(view->m_captureActive, 1);
  EXPECT_EQ(Tiles(), 12);
  EXPECT_EQ(JpegsIn(folder.path()).size(), 12);
}

}  // namespace
