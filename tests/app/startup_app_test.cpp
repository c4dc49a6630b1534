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
#include "image/picture_memory.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "res/command_ids.h"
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

// --editor with a picture whose open cannot get its memory (a 24-bit BMP
// goes through source, overlay and mask before its result): at every
// allocation of the open the message is shown once and the program starts
// without a picture.
TEST_F(StartupTest, AnEditorPictureWithoutTheMemoryForItIsReportedAndTheProgramStarts) {
  auto photo = zvtest::MakeImage(9, 7, [](int x, int y, int c) { return x * 20 + y * 3 + c; });
  const QString path = dir.filePath(QStringLiteral("photo.bmp"));
  ASSERT_TRUE(photo->SaveImageFile(QFile::encodeName(path).constData(), 1));
  const auto allocations = [&](const QStringList& arguments) {
    CPixmondeApp app;
    zv::PictureMemoryFaults::FailNth(0);
    EXPECT_TRUE(app.InitInstance(arguments, name));
    const long asked = zv::PictureMemoryFaults::Asked();
    app.ExitInstance();
    return asked;
  };
  const QStringList withPicture = {QStringLiteral("zelvora"), QStringLiteral("--editor"), path};
  const long before = allocations({QStringLiteral("zelvora"), QStringLiteral("--editor")});
  const long all = allocations(withPicture);
  ASSERT_GT(all - before, 1);
  for (long n = before + 1; n <= all; ++n) {
    SCOPED_TRACE(n);
    ui.messages.clear();
    CPixmondeApp app;
    zv::PictureMemoryFaults::FailNth(n);
    ASSERT_TRUE(app.InitInstance(withPicture, name));
    zv::PictureMemoryFaults::FailNth(0);
    EXPECT_EQ(app.Document()->m_pImage, nullptr);
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("メモリが不足しています。")});
    EXPECT_TRUE(app.Frame()->isVisible());
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("Zelvora"));
    app.ExitInstance();
  }
}

}  // namespace
