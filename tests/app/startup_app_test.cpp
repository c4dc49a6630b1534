// Start-up: one instance per user, command-line files opened once each, the
// application's commands, and the recent-file list written at exit.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/command_target.h"
#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/single_instance.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "res/command_ids.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

QString UniqueName() {
  return QStringLiteral("zelvora-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(std::rand());
}

QString MakeFile(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  return path;
}

TEST(StartupSingleInstance, ASecondStartAsksTheFirstToComeForward) {
  const QString name = UniqueName();
  zv::SingleInstance first(name);
  ASSERT_TRUE(first.Claim());
  int activations = 0;
  first.onActivate = [&] { ++activations; };

  zv::SingleInstance second(name);
  EXPECT_FALSE(second.Claim());
  QTRY_COMPARE_WITH_TIMEOUT(activations, 1, 3000);

  zv::SingleInstance third(name);
  EXPECT_FALSE(third.Claim());
  QTRY_COMPARE_WITH_TIMEOUT(activations, 2, 3000);
}

TEST(StartupSingleInstance, TheNameIsFreeAgainOnceTheFirstEnds) {
  const QString name = UniqueName();
  {
    zv::SingleInstance first(name);
    ASSERT_TRUE(first.Claim());
  }
  zv::SingleInstance next(name);
  EXPECT_TRUE(next.Claim());
}

class StartupTest : public ::testing::Test {
 protected:
  zv::UiScript ui;
  QTemporaryDir dir;
  QString name = UniqueName();
};

TEST_F(StartupTest, ArgumentsAreOpenedOnceEachAndAFailureDoesNotStopTheStart) {
  const QString a = MakeFile(dir, QStringLiteral("a.pmd"));
  const QString b = MakeFile(dir, QStringLiteral("b.pmd"));
  const QString missing = dir.filePath(QStringLiteral("missing.pmd"));
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), a, missing, b}, name));
  ASSERT_NE(app.Frame(), nullptr);
  EXPECT_EQ(g_pDoc, app.Document());
  EXPECT_EQ(g_pMainFrame, app.Frame());
  EXPECT_TRUE(app.Frame()->isVisible());
  EXPECT_EQ(app.m_strStartDir, QDir::currentPath());

  ASSERT_EQ(ui.messages.size(), 1u);  // the missing file, once
  EXPECT_TRUE(ui.messages[0].contains(missing));
  EXPECT_EQ(app.DocumentPath(), QFileInfo(b).absoluteFilePath());
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("b.pmd - Zelvora"));
  EXPECT_EQ(app.RecentFiles(), (QStringList{QFileInfo(b).absoluteFilePath(), QFileInfo(a).absoluteFilePath()}));

  // A later start with the same name is refused and brings this one forward.
  app.Frame()->showMinimized();
  CPixmondeApp second;
  EXPECT_FALSE(second.InitInstance({QStringLiteral("zelvora")}, name));
  EXPECT_EQ(second.Frame(), nullptr);
  EXPECT_EQ(CPixmondeApp::Instance(), &app);
  QTRY_VERIFY_WITH_TIMEOUT(!app.Frame()->isMinimized(), 3000);

  app.ExitInstance();
  EXPECT_EQ(zv::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
            QFileInfo(b).absoluteFilePath());
  EXPECT_EQ(g_pMainFrame, nullptr);
  EXPECT_EQ(g_pDoc, nullptr);
}

TEST_F(StartupTest, NewKeepsTheDocumentAndSaveWritesAnEmptyFile) {
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora")}, name));
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("Zelvora"));
  CPixmondeDoc* doc = app.Document();
  doc->m_tileNames.push_back(QStringLiteral("a.jpg"));
  doc->m_mosaicWidth = 800;

  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_NEW));
  EXPECT_EQ(g_pDoc, doc);
  EXPECT_EQ(doc->m_tileNames.size(), 1u);
  EXPECT_EQ(doc->m_mosaicWidth, 800);

  const QString saved = dir.filePath(QStringLiteral("keep"));
  ui.fileAnswers = {saved};
  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_SAVE));
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_TRUE(ui.fileRequests[0].save);
  QFile file(saved + QStringLiteral(".pmd"));
  ASSERT_TRUE(file.exists());
  EXPECT_EQ(file.size(), 0);
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("keep.pmd - Zelvora"));

  // Open goes through the chooser; a cancelled chooser changes nothing.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_OPEN));
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("keep.pmd - Zelvora"));

  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_APP_ABOUT));
  EXPECT_EQ(ui.dialogsShown, 1);
  app.ExitInstance();
}

// Something in the profile's place that is not a regular file: the program
// starts with the defaults without waiting on it, says once that a FIFO or a
// folder cannot be used and leaves it be; a link to nothing is a profile not
// written yet, whose file the recent-file list makes at exit.
TEST_F(StartupTest, AProfileThatIsNoFileStartsWithTheDefaults) {
  const QString document = MakeFile(dir, QStringLiteral("a.pmd"));
  for (const char* kind : {"FIFO", "folder", "link to nothing"}) {
    SCOPED_TRACE(kind);
    QTemporaryDir home;
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", home.path().toUtf8());
    const QString profile = zv::ProfilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(profile).absolutePath()));
    const bool linked = kind[0] == 'l';
    if (kind[0] == 'F') {
      ASSERT_TRUE(zvtest::MakeFifo(profile));
    } else if (linked) {
      ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("kept.ini")), profile));
    } else {
      ASSERT_TRUE(QDir().mkdir(profile));
    }
    ui.messages.clear();
    const auto runOnce = [&] {
      CPixmondeApp app;
      ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), document}, name));
      EXPECT_TRUE(app.Frame()->isVisible());
      EXPECT_EQ(app.RecentFiles(), QStringList{QFileInfo(document).absoluteFilePath()});
      app.ExitInstance();
    };
    if (kind[0] == 'F') {
      EXPECT_TRUE(zvtest::LeavesFifoAlone(profile, runOnce));
    } else {
      runOnce();
    }
    if (linked) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_TRUE(QFileInfo(profile).isSymLink());
      EXPECT_EQ(zv::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
                QFileInfo(document).absoluteFilePath());
      EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("kept.ini"))));
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("設定ファイルを使用できません。\n")));
      EXPECT_TRUE(ui.messages[0].contains(profile));
      EXPECT_FALSE(QFileInfo(profile).isFile());
    }
  }
}

// With --editor a picture file named on the command line is the picture
// being edited from the start; a later one is passed over, a document file
// still opens as a document, and a picture that cannot be read is reported.
TEST_F(StartupTest, EditorOpensTheFirstPictureNamedOnTheCommandLine) {
  auto photo = zvtest::MakeImage(9, 7, [](int x, int y, int c) { return x * 20 + y * 3 + c; });
  const QString first = dir.filePath(QStringLiteral("photo.BMP"));
  ASSERT_TRUE(photo->SaveImageFile(QFile::encodeName(first).constData(), 1));
  const QString second = dir.filePath(QStringLiteral("other.bmp"));
  ASSERT_TRUE(QFile::copy(first, second));
  const QString document = MakeFile(dir, QStringLiteral("d.pmd"));
  {
    CPixmondeApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor"), first, document, second}, name));
    CPixmondeDoc* doc = app.Document();
    ASSERT_NE(doc->m_pImage, nullptr);
    EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels), zvtest::Bytes(*photo, photo->resultPixels));
    EXPECT_EQ(doc->m_picturePath, QFileInfo(first).absoluteFilePath());
    EXPECT_EQ(doc->m_historyLast, -1);
    EXPECT_EQ(app.DocumentPath(), QFileInfo(document).absoluteFilePath());
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("photo.BMP (9 × 7) - Zelvora"));
    EXPECT_EQ(app.Frame()->PictureInfoText(), QStringLiteral("photo.BMP　9 × 7 ピクセル"));
    EXPECT_TRUE(ui.messages.empty());
    app.ExitInstance();
  }
  const QString broken = MakeFile(dir, QStringLiteral("broken.png"));
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor"), broken}, name));
  EXPECT_EQ(app.Document()->m_pImage, nullptr);
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("画像ファイルを開くことができませんでした。")});
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("Zelvora"));
  app.ExitInstance();
}

}  // namespace
