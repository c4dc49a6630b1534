// Test entry point: the program's application object, on the offscreen
// platform unless the environment chooses one, so widget tests run without a
// display, and a private profile folder per test program.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/application.h"

#if defined(__SANITIZE_ADDRESS__)
// Leaks of system libraries outside this program, left out of the leak
// report: D-Bus keeps a buffer for the life of the process once Qt's xcb
// platform has asked it for the session bus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

// A death test's child of the "threadsafe" style runs this program again.
bool IsDeathTestChild(int argc, char** argv) {
  static const char kFlag[] = "--gtest_internal_run_death_test";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A death test's child ends by _exit, past every destructor: its folder
  // goes inside the parent's, which removes it with its own.
  const QString configBase = IsDeathTestChild(argc, argv) && !qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")
                                 ? qEnvironmentVariable("XDG_CONFIG_HOME")
                                 : QDir::tempPath();
  QTemporaryDir config(configBase + QStringLiteral("/zv-config-XXXXXX"));
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // Without a runtime folder Qt makes $TMPDIR/runtime-<user> and leaves it
  // there. A death test's child finds the parent's in its environment.
  std::optional<QTemporaryDir> runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    runtime.emplace(QDir::tempPath() + QStringLiteral("/zv-runtime-XXXXXX"));
    qputenv("XDG_RUNTIME_DIR", runtime->path().toUtf8());
  }
  zv::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
