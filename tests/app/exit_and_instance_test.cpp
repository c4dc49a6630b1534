// The program ends through its normal exit on a signal whatever runs (a
// message box, a dialog, a chooser, a popup menu, a build pumping messages),
// clears what killed runs left, keeps its single-instance socket private, and
// says so when it has no work folder.
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>

#include "app/command_target.h"
#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/single_instance.h"
#include "capture/capture_settings_dlg.h"
#include "dialogs/tone/resize_dlg.h"
#include "image/zv_image.h"
#include "platform/end_request.h"
#include "platform/exit_signals.h"
#include "platform/message_pump.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "res/command_ids.h"
#include "support/program_run.h"
#include "support/test_helpers.h"

namespace {

using zvtest::ProgramRun;
using zvtest::ScopedEnv;

// The real program in a process of its own, its cache, profile and runtime
// folders under root (the profile's in config where given).
void StartProgram(QProcess& program, const QTemporaryDir& root, const QStringList& arguments,
                  const QString& logRules = QString(), const QString& config = QString()) {
  const QString runtime = root.filePath("run");
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CACHE_HOME", root.filePath("cache"));
  env.insert("XDG_CONFIG_HOME", config.isEmpty() ? root.filePath("config") : config);
  env.insert("XDG_RUNTIME_DIR", runtime);
  if (!logRules.isEmpty()) env.insert("QT_LOGGING_RULES", logRules);
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(ZV_PROGRAM_PATH), arguments);
  ASSERT_TRUE(program.waitForStarted(10000));
}

QStringList WorkFoldersUnder(const QTemporaryDir& root) {
  return QDir(root.filePath("cache/Quelvarn")).entryList({"ZelvoraApp-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST(ExitSignals, EachSignalReachesTheGuiThreadAndTheOldHandlerComesBack) {
  std::vector<int> seen;
  {
    zv::ExitSignals catcher([&](int number) { seen.push_back(number); });
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
      const std::size_t before = seen.size();
      ASSERT_EQ(std::raise(number), 0);
      QTRY_COMPARE_WITH_TIMEOUT(seen.size(), before + 1, 3000);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Once the end was asked the three signals stay ignored when the catcher
// goes, so that the rest of the exit cannot be cut short; a later catcher in
// the same process takes them again and, with no end asked, puts back what
// it found.
TEST(ExitSignals, OnceTheEndWasAskedTheSignalsStayIgnoredAndCanBeCaughtAgain) {
  const int numbers[] = {SIGTERM, SIGINT, SIGHUP};
  struct Saved {
    struct sigaction actions[3];
    const int* numbers;
    explicit Saved(const int* n) : numbers(n) {
      for (int i = 0; i < 3; ++i) sigaction(numbers[i], nullptr, &actions[i]);
    }
    ~Saved() {
      zv::ForgetEndRequest();
      for (int i = 0; i < 3; ++i) sigaction(numbers[i], &actions[i], nullptr);
    }
  } saved(numbers);
  const auto handlers = [&] {
    std::vector<sighandler_t> now;
    for (int number : numbers) {
      struct sigaction action {};
      sigaction(number, nullptr, &action);
      now.push_back(action.sa_handler);
    }
    return now;
  };
  const std::vector<sighandler_t> ignored(3, SIG_IGN);

  {
    zv::ExitSignals catcher([](int) { zv::RequestEnd(); });
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(zv::EndRequested(), 3000);
    ASSERT_EQ(std::raise(SIGHUP), 0);  // caught: it asks nothing more
  }
  EXPECT_EQ(handlers(), ignored);

  zv::ForgetEndRequest();
  std::vector<int> seen;
  {
    zv::ExitSignals again([&](int number) { seen.push_back(number); });
    EXPECT_NE(handlers(), ignored);
    ASSERT_EQ(std::raise(SIGINT), 0);
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), std::size_t(1), 3000);
  }
  // Only the signal raised while it caught: nothing left from the first.
  EXPECT_EQ(seen, std::vector<int>{SIGINT});
  EXPECT_EQ(handlers(), ignored);
}

TEST(ProgramExit, SigtermEndsTheProgramNormallyAndItsWorkFolderGoes) {
  QTemporaryDir root;
  // What a killed run left behind.
  const QString stale = root.filePath("cache/Quelvarn/ZelvoraApp-killed");
  ASSERT_TRUE(QDir().mkpath(stale));
  ASSERT_TRUE(zvtest::WriteFile(stale + "/.lock", ""));
  ASSERT_TRUE(zvtest::WriteFile(stale + "/ktz_temp_0.tmp", QByteArray(1000, 'x')));

  QProcess program;
  ASSERT_NO_FATAL_FAILURE(StartProgram(program, root, {}));

  // Up and running: its own folder is there, the killed run's is gone, and
  // the instance socket sits in the private runtime folder.
  const auto ownFolders = [&] { return WorkFoldersUnder(root); };
  QTRY_VERIFY_WITH_TIMEOUT(ownFolders().size() == 1 && !ownFolders().contains("ZelvoraApp-killed") &&
                               QFileInfo::exists(root.filePath(QStringLiteral("run/zelvora-%1").arg(getuid()))),
                           10000);

  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(ownFolders().isEmpty());
}

// A message box of the start is open (the empty picture file named with
// --editor cannot be opened) when SIGTERM comes: the box closes, the event
// loop is never entered, and the work folder goes; the file is left as it
// was. The box is seen in Qt's accessibility log, which names each window and
// label as it is shown.
TEST(ProgramExit, SigtermWhileAStartMessageBoxIsOpenEndsTheProgram) {
  QTemporaryDir root;
  const QString files = root.filePath("files");
  ASSERT_TRUE(QDir().mkpath(files));
  const QString empty = files + "/empty.jpg";
  ASSERT_TRUE(zvtest::WriteFile(empty, ""));

  QProcess program;
  ASSERT_NO_FATAL_FAILURE(
      StartProgram(program, root, {"--editor", empty}, QStringLiteral("qt.accessibility.cache.debug=true")));
  QString log;
  const auto boxShown = [&] {
    log += QString::fromUtf8(program.readAllStandardError());
    return log.contains("role=AlertMessage") && WorkFoldersUnder(root).size() == 1;
  };
  ASSERT_TRUE(QTest::qWaitFor(boxShown, 60000)) << log.right(2000).toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("画像ファイルを開くことができませんでした。")));

  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(WorkFoldersUnder(root).isEmpty());
  EXPECT_EQ(QDir(files).entryList(QDir::Files | QDir::Hidden), QStringList{"empty.jpg"});
  EXPECT_EQ(QFileInfo(empty).size(), 0);
}

// Signals sent back to back until the program is gone, as a script or a
// session manager may, while its start message box is open: the first ends
// it through its normal exit and none of the others cuts that short. The
// log goes to a file: a full pipe would hold the program.
TEST(ProgramExit, AStormOfSignalsEndsTheProgramThroughItsNormalExit) {
  constexpr int kRuns = 3;
  constexpr int kBurst = 30;
  const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(run);
    QTemporaryDir root;
    const QString files = root.filePath("files");
    ASSERT_TRUE(QDir().mkpath(files));
    ASSERT_TRUE(zvtest::WriteFile(files + "/empty.jpg", ""));
    const QString logFile = root.filePath("log");
    QProcess program;
    program.setStandardErrorFile(logFile);
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, root, {"--editor", files + "/empty.jpg"},
                                         QStringLiteral("qt.accessibility.cache.debug=true")));
    const auto boxShown = [&] {
      return zvtest::ReadFile(logFile).contains("role=AlertMessage") && WorkFoldersUnder(root).size() == 1;
    };
    if (!QTest::qWaitFor(boxShown, 60000)) {
      program.kill();
      program.waitForFinished(10000);
      FAIL() << "no message box";
    }

    // A pidfd names this child alone: no signal can reach a process that took
    // its number after it.
    const int child = int(::syscall(SYS_pidfd_open, pid_t(program.processId()), 0));
    ASSERT_GE(child, 0);
    int sent = 0;
    const QDeadlineTimer deadline(60000);
    pollfd gone{child, POLLIN, 0};
    while (::poll(&gone, 1, sent ? 1 : 0) == 0 && !deadline.hasExpired())
      for (int i = 0; i < kBurst && ::syscall(SYS_pidfd_send_signal, child, kinds[sent % 3], nullptr, 0) == 0; ++i)
        ++sent;
    ::close(child);
    ASSERT_TRUE(program.waitForFinished(60000));
    SCOPED_TRACE(sent);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(WorkFoldersUnder(root).isEmpty());
  }
}

// ---- ending from outside inside this process -----------------------------------

// The signal came while the start's message box was open: the box closes,
// the start goes on to its end and the loop is not entered.
TEST(EndFromOutside, ASignalDuringTheStartEndsWithoutEnteringTheLoop) {
  ProgramRun run;
  const QString empty = run.Folder() + "/empty.jpg";
  ASSERT_TRUE(zvtest::WriteFile(empty, ""));
  QString shown;
  zvtest::RaiseWhen sigint(SIGINT, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) shown = box->text();
    return !shown.isEmpty();
  });
  ASSERT_TRUE(run.Start({"--editor", empty}));
  EXPECT_EQ(shown, QStringLiteral("画像ファイルを開くことができませんでした。"));
  EXPECT_TRUE(zv::EndRequested());
  EXPECT_FALSE(zvtest::ModalWindowOpen());
  EXPECT_EQ(run.WorkFolders().size(), 1);
  // Nothing could end a loop that was entered: the safety bound would.
  EXPECT_TRUE(run.RunUntilEnd());
  run.Exit();
  EXPECT_TRUE(run.WorkFolders().isEmpty());
}

// A modal window of a command is open when the signal comes: it closes as its
// Cancel would, nothing it was given is applied, nothing is saved, the
// program ends and its work folder goes.
TEST(EndFromOutside, AModalWindowClosesUnansweredAndTheProgramEnds) {
  struct Situation {
    const char* name;
    bool picture;  // started with --editor and a picture to edit
    std::function<void(ProgramRun&)> prepare;
    std::function<void(ProgramRun&)> open;  // inside the loop: opens the window
    std::function<void(ProgramRun&, QWidget&)> fill;  // in the window, just before the signal
    std::function<void(ProgramRun&)> check;
  };
  const auto dispatch = [](int id) { return [id](ProgramRun&) { EXPECT_TRUE(zv::CommandRouter::Dispatch(id)); }; };
  const Situation situations[] = {
      {"about box", false, {}, dispatch(res::ID_APP_ABOUT), {}, {}},
      {"capture settings with a new interval", false, {}, dispatch(33086),
       [](ProgramRun&, QWidget& w) { dynamic_cast<CCaptureSettingsDlg&>(w).SetDlgItemText(1233, "250"); },
       [](ProgramRun& r) { EXPECT_EQ(r.app.Frame()->PictureView()->m_interval, 1000); }},
      {"file dialog of 開く with a file chosen", false, {}, dispatch(res::ID_FILE_OPEN),
       [](ProgramRun& r, QWidget& w) {
         const QString path = r.Folder() + "/docs/doc.pmd";
         EXPECT_TRUE(QDir().mkpath(r.Folder() + "/docs"));
         EXPECT_TRUE(zvtest::WriteFile(path, ""));
         dynamic_cast<QFileDialog&>(w).selectFile(path);
       },
       [](ProgramRun& r) {
         EXPECT_TRUE(r.app.DocumentPath().isEmpty());
         EXPECT_TRUE(r.app.RecentFiles().isEmpty());
       }},
      {"question to clear the tile list", false,
       [](ProgramRun& r) {
         r.app.Document()->AppendTileEntry(r.Folder() + "/tile.jpg");
         r.app.Frame()->AddTileListEntry(0);
       },
       dispatch(33100),
       [](ProgramRun&, QWidget& w) {
         EXPECT_EQ(dynamic_cast<QMessageBox&>(w).text(), QStringLiteral("コマ画像リストをクリアしますか。"));
       },
       [](ProgramRun& r) {
         EXPECT_EQ(r.app.Document()->m_tilePaths.size(), 1u);
         EXPECT_EQ(r.app.Frame()->GetListCount(), 1);
       }},
      {"question to save the edited picture at 終了", true,
       [](ProgramRun&) { EXPECT_TRUE(zv::CommandRouter::Dispatch(32874)); },  // 水平方向に反転
       dispatch(res::ID_APP_EXIT),
       [](ProgramRun&, QWidget& w) {
         EXPECT_EQ(dynamic_cast<QMessageBox&>(w).text(), QStringLiteral("編集中の画像は保存されていません。保存しますか？"));
       },
       [](ProgramRun& r) { EXPECT_TRUE(r.app.Document()->IsPictureModified()); }},
      {"dialog of 拡大・縮小 with a new size", true, {}, dispatch(33006),
       [](ProgramRun&, QWidget& w) { dynamic_cast<CResizeDlg&>(w).SetDlgItemText(CResizeDlg::IDC_WIDTH, "5"); },
       [](ProgramRun& r) {
         EXPECT_EQ(r.app.Document()->m_pImage->width, 40);
         EXPECT_EQ(r.app.Document()->m_historyLast, -1);
       }},
      {"popup menu of the picture view", true, {},
       [](ProgramRun& r) {
         QWidget* viewport = r.app.Frame()->PictureView()->viewport();
         QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(5, 5));
         QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(5, 5));
       },
       [](ProgramRun&, QWidget& w) { EXPECT_NE(qobject_cast<QMenu*>(&w), nullptr); }, {}},
  };
  const int endSignals[] = {SIGTERM, SIGINT, SIGHUP};
  int next = 0;
  for (const Situation& situation : situations) {
    SCOPED_TRACE(situation.name);
    ProgramRun run;
    const QString picture = run.Folder() + "/picture.jpg";
    auto image = zvtest::MakeImage(40, 30, [](int x, int y, int c) { return (x * 5 + y * 7 + c * 60) & 0xFF; });
    ASSERT_TRUE(image->SaveJpeg(QFile::encodeName(picture).constData()));
    const QByteArray pictureBytes = zvtest::ReadFile(picture);
    ASSERT_TRUE(run.Start(situation.picture ? QStringList{"--editor", picture} : QStringList{}));
    if (situation.prepare) situation.prepare(run);
    QPointer<QWidget> window;
    zvtest::RaiseWhen raiser(endSignals[next++ % 3], [&] {
      window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
      if (window && situation.fill) situation.fill(run, *window);
      return window != nullptr;
    });
    ASSERT_TRUE(run.RunUntilEnd([&] { situation.open(run); }));
    EXPECT_TRUE(raiser.Raised());
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(zvtest::ModalWindowOpen());
    if (situation.check) situation.check(run);
    run.Exit();
    EXPECT_TRUE(run.WorkFolders().isEmpty());
    // Nothing was saved: the picture is as it was and nothing joined it.
    EXPECT_EQ(zvtest::ReadFile(picture), pictureBytes);
    EXPECT_EQ(QDir(run.Folder()).entryList(QDir::Files), QStringList{"picture.jpg"});
  }
}

// A build pumps messages when the signal comes: it stops as its 中止 stops it
// (the background back as it was, without the message that says so), and the
// program ends once it has unwound.
TEST(EndFromOutside, ABuildPumpingMessagesStopsAndTheProgramEnds) {
  ProgramRun run;
  ASSERT_TRUE(run.Start());
  CPixmondeDoc& doc = *run.app.Document();
  for (int i = 0; i < 4; ++i) {
    const QString path = run.Folder() + QStringLiteral("/tile_%1.jpg").arg(i);
    ASSERT_TRUE(zvtest::MakeGrey(16, 16, i % 2 ? 255 : 0)->SaveJpeg(QFile::encodeName(path).constData()));
    doc.AppendTileEntry(path);
    run.app.Frame()->AddTileListEntry(i);
  }
  delete doc.m_pBackground;
  doc.m_pBackground =
      zvtest::MakeImage(35, 26, [](int x, int y, int c) { return (x * 9 + y * 4 + c * 30) & 0xFF; }).release();
  doc.m_showingBackground = 1;
  doc.m_tileWidth = doc.m_tileHeight = 8;
  doc.m_columns = 4;
  doc.m_rows = 3;
  doc.m_mosaicWidth = 32;
  doc.m_mosaicHeight = 24;
  doc.m_shapeGrid = 3;
  doc.m_correctBackground = doc.m_correctTiles = 0;
  doc.m_settingsDone = 1;
  const QByteArray background = zvtest::Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels);

  // Raised at a pump point of the cell pass, and handled by a pump there (a
  // pump point handles events only every few milliseconds).
  bool raised = false;
  zv::SetPumpHook([&] {
    if (raised || !doc.m_busy || doc.m_cellTiles.size() != 5) return;
    raised = true;
    std::raise(SIGTERM);
    zv::PumpMessagesNow();
  });
  bool ran = false;
  const bool ended = run.RunUntilEnd([&] { ran = zv::CommandRouter::Dispatch(res::ID_CREATE_HIGH_QUALITY); });
  zv::SetPumpHook({});
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(raised);
  EXPECT_EQ(doc.m_busy, 0);
  EXPECT_EQ(doc.m_showingBackground, 1);
  EXPECT_EQ(zvtest::Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels), background);
  EXPECT_FALSE(zvtest::ModalWindowOpen());
  run.Exit();
  EXPECT_TRUE(run.WorkFolders().isEmpty());
}

// Two copies of the program on one profile, each with a runtime folder of
// its own (neither finds the other's socket): the first opens doc2, the
// second opens doc1 to doc4 and quits first. The list the first leaves is
// its own, whole: doc2 alone, not written over the second's list (which left
// doc2 twice), and the profile's other entries stay.
TEST(RecentFiles, EachCopyLeavesItsWholeListAndNoNameTwice) {
  QTemporaryDir first, second, shared;
  const QString config = shared.filePath("config");
  ScopedEnv configHome("XDG_CONFIG_HOME", config.toUtf8());
  ASSERT_TRUE(zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("Noise"), 0x123456));
  QStringList docs;
  for (int i = 1; i <= 4; ++i) {
    docs << shared.filePath(QStringLiteral("doc%1.pmd").arg(i));
    ASSERT_TRUE(zvtest::WriteFile(docs.back(), ""));
  }
  // Up once its socket is there: its signals are caught by then, and the
  // files named are opened before the signal is seen.
  const auto up = [](const QTemporaryDir& root) {
    return QFileInfo::exists(root.filePath(QStringLiteral("run/zelvora-%1").arg(getuid())));
  };
  const auto end = [](QProcess& program) {
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
  };
  QProcess a, b;
  ASSERT_NO_FATAL_FAILURE(StartProgram(a, first, {docs[1]}, QString(), config));
  QTRY_VERIFY_WITH_TIMEOUT(up(first), 10000);
  ASSERT_NO_FATAL_FAILURE(StartProgram(b, second, docs, QString(), config));
  QTRY_VERIFY_WITH_TIMEOUT(up(second), 10000);
  ASSERT_NO_FATAL_FAILURE(end(b));
  const QString section = QStringLiteral("Recent File List");
  EXPECT_EQ(zv::GetProfileString(section, QStringLiteral("File1")), docs[3]);
  EXPECT_EQ(zv::GetProfileString(section, QStringLiteral("File4")), docs[0]);
  ASSERT_NO_FATAL_FAILURE(end(a));
  QStringList recent;
  for (int i = 1; i <= 4; ++i) recent << zv::GetProfileString(section, QStringLiteral("File%1").arg(i));
  EXPECT_EQ(recent.join(QLatin1Char('|')).toStdString(), docs[1].toStdString() + "|||");
  EXPECT_EQ(zv::GetProfileInt(QStringLiteral("color"), QStringLiteral("Noise"), 0), 0x123456);
}

TEST(SingleInstanceSocket, LivesInAFolderPrivateToTheUser) {
  QTemporaryDir root;
  const QString runtime = root.filePath("run");
  ASSERT_TRUE(QDir().mkpath(runtime));
  ScopedEnv cacheHome("XDG_CACHE_HOME", root.filePath("cache").toUtf8());
  ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.toUtf8());
  const QString name = QStringLiteral("/zelvora-%1").arg(getuid());

  ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  EXPECT_EQ(zv::SingleInstance::DefaultName(), runtime + name);
  // A runtime folder others may enter is passed over for the private cache folder.
  ASSERT_TRUE(QFile::setPermissions(runtime, QFile::Permissions(0x7777)));
  EXPECT_EQ(zv::SingleInstance::DefaultName(), root.filePath("cache") + "/Quelvarn" + name);
}

TEST(SingleInstanceSocket, AnotherUsersSocketUnderTheNameDoesNotSilenceTheStart) {
  if (getuid() != 0) GTEST_SKIP() << "needs a second user: runs as root only";
  QTemporaryDir root;
  const QByteArray path = QFile::encodeName(root.filePath("zelvora-0"));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // Another user has the name first and accepts whoever comes. The name is
    // bound before the change of user, as the folders above may be closed to
    // others (a private TMPDIR); the credentials a peer sees are those of
    // the listen.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(1);
    if (setgid(65534) != 0 || setuid(65534) != 0 || listen(fd, 8) != 0) _exit(1);
    if (write(ready[1], "r", 1) != 1) _exit(1);
    for (;;) {
      const int peer = accept(fd, nullptr, nullptr);
      if (peer >= 0) close(peer);
    }
  }
  close(ready[1]);
  char byte = 0;
  const bool bound = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  bool claimed = false;
  if (bound) {
    zv::SingleInstance start(QFile::decodeName(path));
    claimed = start.Claim();
  }
  ::kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
  ASSERT_TRUE(bound);
  EXPECT_TRUE(claimed);
}

TEST(MissingWorkFolder, TheStartSaysSoAndNothingIsWrittenElsewhere) {
  QTemporaryDir root;
  ASSERT_TRUE(zvtest::WriteFile(root.filePath("file"), "x"));
  ScopedEnv cacheHome("XDG_CACHE_HOME", root.filePath("file").toUtf8());  // cannot hold a folder
  ScopedEnv tmpdir("TMPDIR", root.filePath("missing").toUtf8());
  zv::UiScript ui;
  {
    CPixmondeApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora")},
                                 QStringLiteral("zelvora-test-%1").arg(QCoreApplication::applicationPid())));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("作業フォルダを作成できませんでした。")));
    CPixmondeDoc* doc = app.Document();
    EXPECT_TRUE(doc->m_workFolder.isEmpty());
    EXPECT_TRUE(doc->GetSnapshotPath(0).isEmpty());
    doc->AppendTileEntry(root.filePath("a.jpg"));
    EXPECT_TRUE(doc->m_tileTempPaths[0].isEmpty());
    app.ExitInstance();
  }
}

}  // namespace
