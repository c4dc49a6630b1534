// The program ends through its normal exit on a signal, clears what killed
// runs left, keeps its single-instance socket private, and says so when it
// has no work folder.
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/single_instance.h"
#include "platform/exit_signals.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

using zvtest::ScopedEnv;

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

TEST(ProgramExit, SigtermEndsTheProgramNormallyAndItsWorkFolderGoes) {
  QTemporaryDir root;
  const QString cache = root.filePath("cache");
  const QString runtime = root.filePath("run");
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  // What a killed run left behind.
  const QString stale = cache + "/Quelvarn/ZelvoraApp-killed";
  ASSERT_TRUE(QDir().mkpath(stale));
  ASSERT_TRUE(zvtest::WriteFile(stale + "/.lock", ""));
  ASSERT_TRUE(zvtest::WriteFile(stale + "/ktz_temp_0.tmp", QByteArray(1000, 'x')));

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CACHE_HOME", cache);
  env.insert("XDG_CONFIG_HOME", root.filePath("config"));
  env.insert("XDG_RUNTIME_DIR", runtime);
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(ZV_PROGRAM_PATH), {});
  ASSERT_TRUE(program.waitForStarted(10000));

  // Up and running: its own folder is there, the killed run's is gone, and
  // the instance socket sits in the private runtime folder.
  QDir quelvarn(cache + "/Quelvarn");
  const auto ownFolders = [&] { return quelvarn.entryList({"ZelvoraApp-*"}, QDir::Dirs | QDir::NoDotAndDotDot); };
  QTRY_VERIFY_WITH_TIMEOUT(ownFolders().size() == 1 && !ownFolders().contains("ZelvoraApp-killed") &&
                               QFileInfo::exists(runtime + QStringLiteral("/zelvora-%1").arg(getuid())),
                           10000);

  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(ownFolders().isEmpty());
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
  ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::Permissions(0x7777)));
  const QByteArray path = QFile::encodeName(root.filePath("zelvora-0"));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // Another user binds the name first and accepts whoever comes.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) _exit(1);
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
