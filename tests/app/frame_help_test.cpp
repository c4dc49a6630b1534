// Help and web pages: local pages beside the program, missing pages
// reported, web addresses handed to the desktop, the busy test, and what the
// desktop's launcher says after it started.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "app/help_links.h"
#include "app/pixmonde_app.h"
#include "frame_fixture.h"
#include "platform/desktop_launcher.h"
#include "platform/message_pump.h"
#include "res/command_ids.h"
#include "support/test_helpers.h"

namespace {

using zv::CommandRouter;

class FrameHelpTest : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    zvtest::FrameTest::SetUp();
    app.m_helpDir = start.path();
    previous = zv::SetUrlOpener([this](const QUrl& url) {
      opened.push_back(url);
      return openerAnswer;
    });
  }
  void TearDown() override {
    zv::SetUrlOpener(previous);
    zvtest::FrameTest::TearDown();
  }

  QTemporaryDir start;
  CPixmondeApp app;
  zv::UrlOpener previous;
  std::vector<QUrl> opened;
  bool openerAnswer = true;
};

TEST_F(FrameHelpTest, LocalPagesLieUnderTheHelpFolder) {
  ASSERT_TRUE(QDir(start.path()).mkpath(QStringLiteral("Dededozod")));
  const QString page = start.filePath(QStringLiteral("Dededozod/Dededozod.htm"));
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(page));
  EXPECT_TRUE(ui.messages.empty());

  // The manual is missing: its message, and nothing handed to the desktop.
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_MANUAL));
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("マニュアルを起動できません。"));

  // The page is there but no program can show it: the message says so and
  // names the page, instead of calling it missing.
  openerAnswer = false;
  ui.messages.clear();
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  EXPECT_EQ(opened.size(), 2u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("ページを表示するブラウザを起動できませんでした。")));
  EXPECT_TRUE(ui.messages[0].endsWith(page));
}

// Wherever it is started from, the program finds both of its pages beside
// itself in the build folder: 使い方 and the manual open them, with no message.
TEST_F(FrameHelpTest, TheBuildFolderHoldsBothLocalPages) {
  EXPECT_EQ(CPixmondeApp().m_helpDir, QCoreApplication::applicationDirPath());
  app.m_helpDir = QFileInfo(QStringLiteral(ZV_PROGRAM_PATH)).absolutePath();
  const struct {
    int id;
    const char* page;
    const char* mentions;
  } pages[] = {
      {res::ID_HOW_TO_USE, "/Dededozod/Dededozod.htm", "観賞"},
      {res::ID_MANUAL, "/manual/index.html", "形状認識"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    opened.clear();
    ASSERT_TRUE(CommandRouter::Dispatch(p.id));
    ASSERT_EQ(opened.size(), 1u);
    const QString path = app.m_helpDir + QString::fromUtf8(p.page);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(text.contains(QString::fromUtf8(p.mentions)));
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FrameHelpTest, WebPagesAndTheirFailureMessages) {
  const struct {
    int id;
    const char* failure;
  } cases[] = {
      {res::ID_ONLINE_VIDEO, "開くことができませんでした。"},
      {res::ID_FAQ, "開くことができませんでした。"},
      {res::ID_CONTACT, "開くことができませんでした。"},
      {res::ID_VIDEO_PAGE, "動画を表示できません。動画の表示にはインターネット接続が必要です。"},
      {res::ID_MAKER_SITE, "開けません。"},
  };
  for (const auto& c : cases) {
    opened.clear();
    ui.messages.clear();
    openerAnswer = true;
    ASSERT_TRUE(CommandRouter::Dispatch(c.id)) << c.id;
    ASSERT_EQ(opened.size(), 1u) << c.id;
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[0].host(), QStringLiteral("example.invalid"));
    EXPECT_TRUE(ui.messages.empty());
    openerAnswer = false;
    ASSERT_TRUE(CommandRouter::Dispatch(c.id));
    ASSERT_EQ(ui.messages.size(), 1u) << c.id;
    EXPECT_EQ(ui.messages[0], QString::fromUtf8(c.failure));
  }
}

TEST_F(FrameHelpTest, MakerHomePageAsksFirstAndNeverComplains) {
  ui.messageAnswers = {zv::IDNO};
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_MAKER_HOME_PAGE));
  EXPECT_TRUE(opened.empty());
  ui.messageAnswers = {zv::IDYES};
  openerAnswer = false;
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_MAKER_HOME_PAGE));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(ui.messages.size(), 2u);  // the two questions, no failure message
}

TEST_F(FrameHelpTest, BusyTestedPagesDoNothingWhileABuildRuns) {
  doc->m_busy = 1;
  frame->OnOnlineVideo();  // reached directly, past the greyed item
  frame->OnHowToUse();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(ui.messages.empty());
  frame->OnMakerSite();  // no busy test
  EXPECT_EQ(opened.size(), 1u);
}

// The desktop's own launcher, xdg-open, stood in for by a script first on the
// search path: it notes its argument and its process id, then does what the
// test asks. Nothing here waits a fixed time: each wait ends as soon as what
// it waits for has come, and fails only after a generous deadline.
class FrameHelpLauncher : public zvtest::FrameTest {
 protected:
  static constexpr int kDeadlineMs = 30000;

  void SetUp() override {
    zvtest::FrameTest::SetUp();
    app.m_helpDir = start.path();
    ASSERT_TRUE(QDir(start.path()).mkpath(QStringLiteral("Dededozod")));
    ASSERT_TRUE(zvtest::WriteFile(page, "<html></html>"));
    previous = zv::SetUrlOpener({});
  }
  void TearDown() override {
    zv::SetUrlOpener(previous);
    zvtest::FrameTest::TearDown();
    // A launcher left by a test that failed is ended, if it is still this
    // process's child.
    const pid_t left = pid_t(zvtest::ReadFile(Note("pid")).trimmed().toInt());
    siginfo_t info{};
    if (left > 0 && ::waitid(P_PID, id_t(left), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
      if (info.si_pid == 0) ::kill(left, SIGKILL);
      ::waitpid(left, nullptr, 0);
    }
  }

  // xdg-open that ends with the shell commands of body.
  void UseLauncher(const QByteArray& body) {
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    ASSERT_TRUE(zvtest::WriteFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(Note("argument")) +
                                              "'\necho $$ > '" + QFile::encodeName(Note("pid")) + "'\n" + body + "\n"));
    ASSERT_EQ(chmod(QFile::encodeName(script).constData(), 0755), 0);
  }
  QString Note(const char* name) const { return notes.filePath(QString::fromUtf8(name)); }
  // The launcher's process id, once it has noted it; 0 when it never did.
  pid_t LauncherPid() {
    if (!QTest::qWaitFor([this] { return zvtest::ReadFile(Note("pid")).endsWith('\n'); }, kDeadlineMs)) return 0;
    return pid_t(zvtest::ReadFile(Note("pid")).trimmed().toInt());
  }
  // Shell commands that wait until the test says "go" (or has ended).
  QByteArray WaitForGo() const {
    return "while [ ! -e '" + QFile::encodeName(Note("go")) + "' ]; do [ -d '" + QFile::encodeName(notes.path()) +
           "' ] || exit 0; sleep 0.05; done\n";
  }
  bool AllLaunchersDealtWith() {
    return QTest::qWaitFor([] { return zv::LaunchersWatched() == 0; }, kDeadlineMs);
  }

  QTemporaryDir start, bin, notes;
  const QString page = start.filePath(QStringLiteral("Dededozod/Dededozod.htm"));
  zvtest::ScopedEnv path{"PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin"};
  CPixmondeApp app;
  zv::UrlOpener previous;
};

// The launcher says only after the command has returned whether it found
// something to show the page with: 3 (no tool) and 4 (the tool failed) get
// the message the command gives when there is no launcher at all; a launcher
// that showed the page, or ended any other way, gets none.
TEST_F(FrameHelpLauncher, WhatTheLauncherSaysAfterwards) {
  const QString noBrowser = zv::NoBrowserMessage(page);
  const struct {
    int id;
    const char* ending;
    QString told;  // empty: nothing
  } cases[] = {
      {res::ID_HOW_TO_USE, "exit 0", QString()},
      {res::ID_HOW_TO_USE, "exit 3", noBrowser},
      {res::ID_HOW_TO_USE, "exit 4", noBrowser},
      {res::ID_HOW_TO_USE, "exit 2", QString()},
      {res::ID_HOW_TO_USE, "kill -TERM $$", QString()},
      {res::ID_FAQ, "exit 0", QString()},
      {res::ID_FAQ, "exit 3", QStringLiteral("開くことができませんでした。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ending) + " after " + std::to_string(c.id));
    ui.messages.clear();
    QFile::remove(Note("argument"));
    UseLauncher(c.ending);
    ASSERT_TRUE(CommandRouter::Dispatch(c.id));
    EXPECT_TRUE(ui.messages.empty());  // nothing is heard inside the command
    ASSERT_TRUE(AllLaunchersDealtWith());
    EXPECT_EQ(QStringList(ui.messages.begin(), ui.messages.end()),
              c.told.isEmpty() ? QStringList() : QStringList{c.told});
    const QByteArray argument = zvtest::ReadFile(Note("argument"));
    if (c.id == res::ID_HOW_TO_USE)
      EXPECT_EQ(argument, QUrl::fromLocalFile(page).toEncoded());
    else
      EXPECT_TRUE(argument.startsWith("https://example.invalid/")) << argument.toStdString();
  }
}

// A launcher that stays (as long as the browser it started) holds nothing
// up: the command returns while it runs, in a session of its own (a hang-up
// of the program's terminal does not reach it), and nothing is said when it
// ends.
TEST_F(FrameHelpLauncher, ALauncherThatStaysIsNotWaitedFor) {
  UseLauncher("exec sleep 120");
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  const pid_t launcher = LauncherPid();
  ASSERT_GT(launcher, 0);
  EXPECT_EQ(::kill(launcher, 0), 0);  // still running after the command returned
  EXPECT_EQ(::getsid(launcher), launcher);
  EXPECT_EQ(zv::LaunchersWatched(), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(::kill(launcher, SIGTERM), 0);
  EXPECT_TRUE(AllLaunchersDealtWith());
  EXPECT_TRUE(ui.messages.empty());
}

// The frame goes (the program ends) while the launcher runs: the launcher is
// neither ended nor waited for, and says nothing to a frame that is gone.
TEST_F(FrameHelpLauncher, ALauncherOutlivesTheFrame) {
  UseLauncher(WaitForGo() + "exit 3");
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  const pid_t launcher = LauncherPid();
  ASSERT_GT(launcher, 0);
  frame.reset();
  EXPECT_EQ(zv::LaunchersWatched(), 0);
  EXPECT_EQ(::kill(launcher, 0), 0);
  ASSERT_TRUE(zvtest::WriteFile(Note("go"), ""));
  // This process is its parent still: the launcher ended by itself, with its
  // own status.
  int status = 0;
  ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  QCoreApplication::processEvents();
  EXPECT_TRUE(ui.messages.empty());
}

// A launcher that ends while a routine pumps (a build in the middle of its
// work) gets its message once the routine has ended, not inside it.
TEST_F(FrameHelpLauncher, ItsMessageWaitsForARoutineThatPumps) {
  UseLauncher(WaitForGo() + "exit 3");
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  const pid_t launcher = LauncherPid();
  ASSERT_GT(launcher, 0);
  ASSERT_TRUE(zvtest::WriteFile(Note("go"), ""));
  // The routine's pump points, the only place events are handled, until the
  // launcher has been collected.
  const QDeadlineTimer deadline(kDeadlineMs);
  while (::kill(launcher, 0) == 0 && !deadline.hasExpired()) {
    zv::PumpMessagesNow();
    QThread::msleep(1);
  }
  ASSERT_NE(::kill(launcher, 0), 0);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_TRUE(AllLaunchersDealtWith());
  EXPECT_EQ(QStringList(ui.messages.begin(), ui.messages.end()), QStringList{zv::NoBrowserMessage(page)});
}

// No xdg-open at all: the message as before, at once.
TEST_F(FrameHelpLauncher, NoLauncherAtAll) {
  const zvtest::ScopedEnv only("PATH", QFile::encodeName(bin.path()));
  const zvtest::ScopedEnv browser("BROWSER", "");
  const zvtest::ScopedEnv defaultBrowser("DEFAULT_BROWSER", "");
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  EXPECT_EQ(QStringList(ui.messages.begin(), ui.messages.end()), QStringList{zv::NoBrowserMessage(page)});
  EXPECT_EQ(zv::LaunchersWatched(), 0);
}

}  // namespace
