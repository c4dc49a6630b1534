// Start-up: one instance per user, command-line files opened once each, the
// application's commands, and the recent-file list written at exit.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "app/command_target.h"
#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/single_instance.h"
#include "app/tile_list_box.h"
#include "image/picture_memory.h"
#include "platform/main_window_input.h"
#include "platform/native_path.h"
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

// Each later start's request comes whole to the first, names with spaces,
// newlines and non-ASCII letters as they were; a start without files, or
// with more names than the first takes, asks only that it come forward.
TEST(StartupSingleInstance, ALaterStartHandsItsRequestToTheFirst) {
  const QString name = UniqueName();
  zv::SingleInstance first(name);
  ASSERT_TRUE(first.Claim());
  std::vector<zv::StartRequest> requests;
  first.onActivate = [&](const zv::StartRequest& request) { requests.push_back(request); };

  const zv::StartRequest withFiles{true, {QStringLiteral("/tmp/a b/花.jpg"), QStringLiteral("/tmp/new\nline.png")}};
  zv::SingleInstance second(name);
  EXPECT_FALSE(second.Claim(withFiles));
  EXPECT_TRUE(second.Delivered());
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 1; }, 5000));
  EXPECT_EQ(requests[0], withFiles);

  zv::SingleInstance third(name);
  EXPECT_FALSE(third.Claim());
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 2; }, 5000));
  EXPECT_EQ(requests[1], zv::StartRequest{});

  // Names past what the first takes (a megabyte) only bring it forward, and
  // the later start knows they were not handed over.
  const QString longName = QLatin1Char('/') + QString(600000, QLatin1Char('a'));
  zv::SingleInstance fourth(name);
  EXPECT_FALSE(fourth.Claim({true, {longName, longName}}));
  EXPECT_FALSE(fourth.Delivered());
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 3; }, 5000));
  EXPECT_EQ(requests[2], zv::StartRequest{});

  // A name left relative (the later start's folder was removed) would make
  // the first refuse the whole request: it is not handed over either.
  zv::SingleInstance fifth(name);
  EXPECT_FALSE(fifth.Claim({false, {QStringLiteral("/a"), QStringLiteral("b.pmd")}}));
  EXPECT_FALSE(fifth.Delivered());
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 4; }, 5000));
  EXPECT_EQ(requests[3], zv::StartRequest{});
}

// The bytes come from another process: only the form a later start writes
// is a request.
TEST(StartupSingleInstance, OnlyAWellFormedRequestIsTaken) {
  using zv::StartRequest;
  const struct {
    QByteArray bytes;
    std::optional<StartRequest> request;
  } cases[] = {
      {QByteArrayLiteral("activate\n"), StartRequest{}},
      {QByteArray("activate\neditor\n/a\0/b c\0", 24), StartRequest{true, {QStringLiteral("/a"), QStringLiteral("/b c")}}},
      {QByteArray("activate\n/a\0", 12), StartRequest{false, {QStringLiteral("/a")}}},
      // A name that is not UTF-8 is handed over byte for byte.
      {QByteArray("activate\neditor\n/old\xE9/bad\xFF\xFE.jpg") + '\0',
       StartRequest{true, {zv::DecodePath("/old\xE9/bad\xFF\xFE.jpg")}}},
      // Empty arguments stay empty names, in their places.
      {QByteArray("activate\n/a\0\0", 13), StartRequest{false, {QStringLiteral("/a"), QString()}}},
      {QByteArray("activate\neditor\n\0/b\0\0", 21), StartRequest{true, {QString(), QStringLiteral("/b"), QString()}}},
      {QByteArray("activate\nrelative.jpg\0", 22), std::nullopt},
      {QByteArray("activate\n\0relative.jpg\0", 23), std::nullopt},
      {QByteArrayLiteral("activate\n/not/ended"), std::nullopt},
      {QByteArray("activate\neditor\neditor\n/a\0", 26), std::nullopt},
      {QByteArrayLiteral("open /a"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    EXPECT_EQ(zv::DecodeStartRequest(c.bytes), c.request);
    if (c.request) {
      EXPECT_EQ(zv::EncodeStartRequest(*c.request), c.bytes);
    }
  }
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
  // A later start of the program in dir (or in folder, its bytes) with
  // arguments: true when it ended, having handed its request to the running
  // one.
  bool LaterStart(const QStringList& arguments, const QByteArray& folder = {}) {
    const QString back = QDir::currentPath();
    EXPECT_EQ(::chdir(folder.isEmpty() ? QFile::encodeName(dir.path()).constData() : folder.constData()), 0);
    CPixmondeApp later;
    const bool first = later.InitInstance(QStringList{QStringLiteral("zelvora")} + arguments, name);
    QDir::setCurrent(back);
    return !first && later.HandedOver();
  }
  // A w × h BMP file in dir.
  QString Picture(const QString& fileName, int w, int h) {
    auto picture = zvtest::MakeImage(w, h, [](int x, int y, int c) { return x * 30 + y * 7 + c; });
    const QString path = dir.filePath(fileName);
    EXPECT_TRUE(picture->SaveImageFile(QFile::encodeName(path).constData(), 1));
    zv::EnableMainWindow();  // as a command does after its routines
    return path;
  }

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

// A list an earlier version left with a name twice: the name shows once,
// and the list is written back whole, without the entry it no longer holds.
TEST_F(StartupTest, ARecentNameListedTwiceIsReadOnceAndTheListWrittenWhole) {
  const QString section = QStringLiteral("Recent File List");
  const QStringList stored = {QStringLiteral("/d/a.pmd"), QStringLiteral("/d/b.pmd"), QStringLiteral("/d/a.pmd"),
                              QStringLiteral("/d/c.pmd")};
  for (int i = 0; i < 4; ++i) zv::WriteProfileString(section, QStringLiteral("File%1").arg(i + 1), stored[i]);
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora")}, name));
  EXPECT_EQ(app.RecentFiles(), (QStringList{stored[0], stored[1], stored[3]}));
  app.ExitInstance();
  QStringList written;
  for (int i = 1; i <= 4; ++i) written << zv::GetProfileString(section, QStringLiteral("File%1").arg(i));
  EXPECT_EQ(written, (QStringList{stored[0], stored[1], stored[3], QString()}));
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

// Hiding the bars in an editor session leaves them to the editor: a start
// without it, which has no 表示 menu to bring them back, shows the tile list,
// the bottom bar and the tool bar; the next editor session hides them again.
TEST_F(StartupTest, BarsAnEditorSessionHidShowInAStartWithoutTheEditor) {
  QTemporaryDir home;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", home.path().toUtf8());
  const auto hidden = [](CMainFrame* frame) {
    return std::vector<bool>{frame->m_wndListBar->isHidden(), frame->m_wndBottomBar->isHidden(),
                             frame->m_wndToolBar->isHidden()};
  };
  {
    CPixmondeApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")}, name));
    for (const int id : {res::ID_TOGGLE_LISTBAR, res::ID_TOGGLE_STATUSBAR, res::ID_TOGGLE_TOOLBAR})
      ASSERT_TRUE(zv::CommandRouter::Dispatch(id));
    EXPECT_EQ(hidden(app.Frame()), std::vector<bool>(3, true));
    app.ExitInstance();
  }
  {
    CPixmondeApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora")}, name));
    EXPECT_EQ(hidden(app.Frame()), std::vector<bool>(3, false));
    EXPECT_TRUE(app.Frame()->TileListBox()->isVisible());
    EXPECT_EQ(zv::GetProfileString(QStringLiteral("frame"), QStringLiteral("right_bar")), QStringLiteral("HIDE"));
    app.ExitInstance();
  }
  {
    CPixmondeApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")}, name));
    EXPECT_EQ(hidden(app.Frame()), std::vector<bool>(3, true));
    EXPECT_TRUE(app.Frame()->m_wndCaptureBar->isHidden());
    app.ExitInstance();
  }
  EXPECT_TRUE(ui.messages.empty());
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

// Names that are not UTF-8 (old archives hold such names), given relative
// to the start's folder as the system hands them over: each file opens under
// its own bytes, the window and the messages show a bad byte as U+FFFD, and
// the recent-file list, which the profile holds as text, leaves such a name
// out.
TEST_F(StartupTest, NamesThatAreNotUtf8OpenFromTheCommandLine) {
  const QByteArray folder = QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath()) + "/old";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const zvtest::ScopedRemoval gone(folder);
  // Document files as the program writes them: empty.
  for (const char* document : {"/good.pmd", "/doc\xFF.pmd"}) {
    std::FILE* file = std::fopen((folder + document).constData(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }
  auto photo = zvtest::MakeImage(9, 7, [](int x, int y, int c) { return x * 20 + y * 3 + c; });
  ASSERT_TRUE(photo->SaveJpeg((folder + "/bad\xFF\xFE.jpg").constData()));
  const auto arguments = [](std::vector<const char*> argv) {
    return zv::DecodeArguments(int(argv.size()), argv.data());
  };
  const QString back = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QFile::decodeName(folder)));
  {
    CPixmondeApp app;
    ASSERT_TRUE(app.InitInstance(arguments({"zelvora", "good.pmd", "doc\xFF.pmd", "missing\xFE.pmd"}), name));
    EXPECT_EQ(zv::EncodePath(app.DocumentPath()), folder + "/doc\xFF.pmd");
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("doc\uFFFD.pmd - Zelvora"));
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("missing\uFFFD.pmd\nを開くことができませんでした。")});
    const QString goodPath = zv::DecodePath(folder + "/good.pmd");
    EXPECT_EQ(app.RecentFiles().value(0), goodPath);
    // Saving the document (Ctrl+S) writes its own file, not a look-alike.
    ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_SAVE));
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_EQ(zv::ListFiles(QFile::decodeName(folder)).size(), 3);
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/doc\xFF.pmd").constData(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    app.ExitInstance();
    EXPECT_EQ(ui.messages.size(), 1u);  // the profile took the list
    EXPECT_EQ(zv::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")), goodPath);
    for (int i = 1; i <= 4; ++i)
      EXPECT_FALSE(zv::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(i))
                       .startsWith(QString::fromUtf8(folder + "/doc")));
  }
  ui.messages.clear();
  {
    CPixmondeApp app;
    ASSERT_TRUE(app.InitInstance(arguments({"zelvora", "--editor", "bad\xFF\xFE.jpg"}), name));
    const CPixmondeDoc* doc = app.Document();
    ASSERT_NE(doc->m_pImage, nullptr);
    EXPECT_EQ(doc->m_pImage->width, 9);
    EXPECT_EQ(zv::EncodePath(doc->m_picturePath), folder + "/bad\xFF\xFE.jpg");
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("bad\uFFFD\uFFFD.jpg (9 × 7) - Zelvora"));
    EXPECT_TRUE(ui.messages.empty());
    app.ExitInstance();
  }
  ASSERT_TRUE(QDir::setCurrent(back));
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

// A later start with a picture: the running editor comes forward and opens
// it as 画像を開く does, asking first about unsaved edits; the name counts
// from the later start's own folder.
TEST_F(StartupTest, ALaterStartsPictureOpensInTheRunningEditor) {
  const QString first = Picture(QStringLiteral("first.bmp"), 9, 7);
  const QString flower = Picture(QStringLiteral("flower.bmp"), 5, 4);
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor"), first}, name));
  CPixmondeDoc* doc = app.Document();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32874));  // 水平方向に反転: an unsaved edit
  app.Frame()->showMinimized();
  const std::vector<QString> asked{QStringLiteral("編集中の画像は保存されていません。保存しますか？")};

  ui.messageAnswers = {zv::IDCANCEL};
  ASSERT_TRUE(LaterStart({QStringLiteral("--editor"), QStringLiteral("flower.bmp")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.messages.empty() && app.PendingStartRequests() == 0; }, 5000));
  EXPECT_EQ(ui.messages, asked);
  EXPECT_FALSE(app.Frame()->isMinimized());
  EXPECT_EQ(doc->m_picturePath, QFileInfo(first).absoluteFilePath());
  EXPECT_EQ(doc->m_historyLast, 1);

  ui.messages.clear();
  ui.messageAnswers = {zv::IDNO};
  ASSERT_TRUE(LaterStart({QStringLiteral("--editor"), QStringLiteral("flower.bmp")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->m_picturePath == QFileInfo(flower).absoluteFilePath(); }, 5000));
  EXPECT_EQ(ui.messages, asked);
  EXPECT_EQ(doc->m_pImage->width, 5);
  EXPECT_EQ(doc->m_historyLast, -1);
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("flower.bmp (5 × 4) - Zelvora"));
  app.ExitInstance();
}

// A later start in a folder whose name is not UTF-8, with a name that is
// not either: the bytes of both reach the running editor, which opens the
// file.
TEST_F(StartupTest, ALaterStartHandsOverNamesThatAreNotUtf8) {
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")}, name));
  const QByteArray folder = QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath()) + "/old\xE9";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const zvtest::ScopedRemoval gone(folder);
  ASSERT_EQ(::rename(QFile::encodeName(Picture(QStringLiteral("made.bmp"), 5, 4)).constData(),
                     (folder + "/flower\xFF.bmp").constData()),
            0);
  ASSERT_TRUE(LaterStart({QStringLiteral("--editor"), zv::DecodePath("flower\xFF.bmp")}, folder));
  const CPixmondeDoc* doc = app.Document();
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->m_pImage != nullptr || !ui.messages.empty(); }, 5000));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 5);
  EXPECT_EQ(zv::EncodePath(doc->m_picturePath), folder + "/flower\xFF.bmp");
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("flower\uFFFD.bmp (5 × 4) - Zelvora"));
  app.ExitInstance();
}

// An empty argument is a name that cannot be opened: it is told as such, at
// the first start as in the running window a later start hands it to, and
// the other names open all the same.
TEST_F(StartupTest, AnEmptyArgumentIsANameThatCannotBeOpened) {
  const QString first = Picture(QStringLiteral("first.bmp"), 9, 7);
  const QString flower = Picture(QStringLiteral("flower.bmp"), 5, 4);
  const QString document = MakeFile(dir, QStringLiteral("d.pmd"));
  const std::vector<QString> told{QStringLiteral("\nを開くことができませんでした。")};
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor"), QString(), first}, name));
  const CPixmondeDoc* doc = app.Document();
  EXPECT_EQ(ui.messages, told);
  EXPECT_EQ(doc->m_picturePath, QFileInfo(first).absoluteFilePath());

  ui.messages.clear();
  ASSERT_TRUE(LaterStart({QStringLiteral("--editor"), QString(), QStringLiteral("flower.bmp")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->m_picturePath == QFileInfo(flower).absoluteFilePath(); }, 5000));
  EXPECT_EQ(ui.messages, told);

  ui.messages.clear();
  ASSERT_TRUE(LaterStart({QStringLiteral("d.pmd"), QString()}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.messages.empty(); }, 5000));
  EXPECT_EQ(ui.messages, told);
  EXPECT_EQ(app.DocumentPath(), QFileInfo(document).absoluteFilePath());
  app.ExitInstance();
}

// The program itself started while one runs: it ends with 0 once its names
// are handed over, an empty one among them; when they cannot be (a name left
// relative, the start's folder being gone, which the running one would
// refuse), it says so and fails, and the running one only comes forward.
TEST_F(StartupTest, ALaterStartsExitStatusSaysWhetherItsNamesWereHandedOver) {
  const QString runtime = dir.filePath(QStringLiteral("run"));
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const zvtest::ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  const QString flower = Picture(QStringLiteral("flower.bmp"), 5, 4);
  const QString gone = dir.filePath(QStringLiteral("gone"));
  ASSERT_TRUE(QDir().mkpath(gone));
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")},
                               zv::SingleInstance::DefaultName()));
  const CPixmondeDoc* doc = app.Document();

  QString errors;
  const auto run = [&](const QString& program, const QStringList& arguments) {
    QProcess later;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    later.setProcessEnvironment(env);
    later.setWorkingDirectory(dir.path());
    later.start(program, arguments);
    // The running one takes the request while the later start ends.
    if (!later.waitForStarted(10000) ||
        !QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 60000)) {
      later.kill();
      later.waitForFinished(10000);
      return -1;
    }
    errors = QString::fromUtf8(later.readAllStandardError());
    return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
  };

  app.Frame()->showMinimized();
  EXPECT_EQ(run(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("cd \"$1\" && rmdir \"$1\" && exec \"$2\" --editor flower.bmp"),
                 QStringLiteral("sh"), gone, QStringLiteral(ZV_PROGRAM_PATH)}),
            1);
  EXPECT_TRUE(errors.contains(QStringLiteral("起動中の Zelvora に要求を渡せませんでした。")))
      << errors.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.Frame()->isMinimized(); }, 5000));
  EXPECT_EQ(app.PendingStartRequests(), 0);
  EXPECT_EQ(doc->m_pImage, nullptr);

  EXPECT_EQ(run(QStringLiteral(ZV_PROGRAM_PATH), {QStringLiteral("--editor"), QString(), QStringLiteral("flower.bmp")}),
            0);
  EXPECT_FALSE(errors.contains(QStringLiteral("要求を渡せませんでした"))) << errors.toStdString();
  const QString opened = QFileInfo(flower).canonicalFilePath();
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->m_picturePath == opened && app.PendingStartRequests() == 0; }, 5000));
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("\nを開くことができませんでした。")});
  app.ExitInstance();
}

// While a build, a viewing, a modal dialog or a command with its dialog
// holds the program, a later start's file waits; it opens once the program
// is idle.
TEST_F(StartupTest, ALaterStartsFileWaitsUntilTheProgramIsIdle) {
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")}, name));
  CPixmondeDoc* doc = app.Document();
  QDialog modal;
  modal.setModal(true);
  const struct {
    const char* what;
    std::function<void(bool)> hold;
  } cases[] = {
      {"build", [&](bool on) { doc->m_busy = on; }},
      {"viewing", [&](bool on) { doc->m_viewingActive = on; }},
      {"capture running", [](bool on) { g_pView->m_captureActive = on; }},
      {"capture test loop", [&](bool on) { doc->m_captureTestRunning = on; }},
      {"main window disabled", [](bool on) { on ? zv::DisableMainWindow() : zv::EnableMainWindow(); }},
      {"modal dialog", [&](bool on) { modal.setVisible(on); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = Picture(QStringLiteral("p%1.bmp").arg(n), 2 + n, 3);
    ++n;
    c.hold(true);
    ASSERT_TRUE(LaterStart({QStringLiteral("--editor"), file}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.PendingStartRequests() == 1; }, 5000));
    app.RunStartRequests();
    EXPECT_EQ(app.PendingStartRequests(), 1);
    EXPECT_NE(doc->m_picturePath, file);
    c.hold(false);
    app.RunStartRequests();
    EXPECT_EQ(app.PendingStartRequests(), 0);
    EXPECT_EQ(doc->m_picturePath, file);
  }

  // 明るさ with its dialog open.
  const QString file = Picture(QStringLiteral("during.bmp"), 4, 4);
  bool waited = false;
  ui.dialogHandlers.push_back([&](QDialog&) {
    if (LaterStart({QStringLiteral("--editor"), file}) &&
        QTest::qWaitFor([&] { return app.PendingStartRequests() == 1; }, 5000)) {
      app.RunStartRequests();
      waited = app.PendingStartRequests() == 1 && doc->m_picturePath != file;
    }
    return int(zv::IDCANCEL);
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32835));
  EXPECT_TRUE(waited);
  app.RunStartRequests();
  EXPECT_EQ(doc->m_picturePath, file);
  EXPECT_TRUE(ui.messages.empty());
  app.ExitInstance();
}

// Without the editor a later start's file is a document file, as on the
// first start's command line; a request for the editor is answered with a
// message, and nothing opens.
TEST_F(StartupTest, ALaterStartIntoTheProgramWithoutTheEditor) {
  const QString document = MakeFile(dir, QStringLiteral("d.pmd"));
  const QString flower = Picture(QStringLiteral("flower.bmp"), 5, 4);
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora")}, name));

  ASSERT_TRUE(LaterStart({QStringLiteral("d.pmd")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.DocumentPath() == document; }, 5000));
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("d.pmd - Zelvora"));

  const QStringList recent = app.RecentFiles();
  ASSERT_TRUE(LaterStart({QStringLiteral("--editor"), flower}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.messages.empty(); }, 5000));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("--editor")));
  EXPECT_EQ(app.Document()->m_pImage, nullptr);
  EXPECT_EQ(app.RecentFiles(), recent);
  EXPECT_EQ(app.DocumentPath(), document);
  EXPECT_FALSE(app.Frame()->IsEditingMenuAttached());

  // With no files: a later start without --editor only brings the window
  // forward; one with --editor also gets the message, once the program is
  // idle.
  ui.messages.clear();
  app.Frame()->showMinimized();
  ASSERT_TRUE(LaterStart({}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.Frame()->isMinimized(); }, 5000));
  EXPECT_EQ(app.PendingStartRequests(), 0);
  EXPECT_TRUE(ui.messages.empty());

  app.Frame()->showMinimized();
  app.Document()->m_busy = true;
  ASSERT_TRUE(LaterStart({QStringLiteral("--editor")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.PendingStartRequests() == 1; }, 5000));
  EXPECT_FALSE(app.Frame()->isMinimized());
  app.RunStartRequests();
  EXPECT_TRUE(ui.messages.empty());
  app.Document()->m_busy = false;
  app.RunStartRequests();
  EXPECT_EQ(app.PendingStartRequests(), 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("このウィンドウは画像の編集機能なしで起動しています。\n")));
  EXPECT_EQ(app.DocumentPath(), document);
  app.ExitInstance();
}

}  // namespace
