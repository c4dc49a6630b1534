// Under a file-size limit (ulimit -f) a state write past it fails like a
// write to a full disk: the frame says so and the program goes on, where the
// signal SIGXFSZ would end it.
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include "app/command_target.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

using zvtest::ScopedEnv;

// Runs in a child process with the signal's default action, as a program
// starts; exits 0 when the write failure was reported.
void StartTheProgramAndWritePastTheLimit() {
  std::signal(SIGXFSZ, SIG_DFL);
  QTemporaryDir root;
  ScopedEnv cacheHome("XDG_CACHE_HOME", root.filePath("cache").toUtf8());
  zv::UiScript ui;
  CPixmondeApp app;
  if (!app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")},
                        QStringLiteral("zelvora-fsize-%1").arg(getpid())))
    _exit(2);
  CPixmondeDoc* doc = app.Document();
  delete doc->m_pImage;
  doc->m_pImage = zvtest::MakeImage(200, 100, [](int x, int y, int c) { return x + y + c; }).release();
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 20000;  // below a state of 8 + 600 × 100 bytes
  setrlimit(RLIMIT_FSIZE, &limit);
  zv::CommandRouter::Dispatch(32874);  // 水平方向に反転
  const bool told = ui.messages.size() == 1 &&
                    ui.messages[0].startsWith(QStringLiteral("履歴ファイルを書き込めませんでした。")) &&
                    doc->m_historyLast == -1;
  // Nothing of the part-written state stays behind in the work folder.
  const bool clean = QDir(doc->m_workFolder).entryList(QDir::Files).isEmpty();
  // _exit runs no destructor: the folders go first.
  app.ExitInstance();
  root.remove();
  _exit(told ? (clean ? 0 : 3) : 1);
}

TEST(FileSizeLimitDeathTest, AStateWritePastTheLimitIsReportedAndTheProgramGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartTheProgramAndWritePastTheLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
