// Test entry point: the program's application object, on the offscreen
// platform unless the environment chooses one, so widget tests run without a
// display, and a private profile folder per test program.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/application.h"

#if defined(__SANITIZE_ADDRESS__)
// Leaks of system libraries outside this program, left out of the leak
// report: D-Bus keeps a buffer for the life of the process once Qt's xcb
// platform has asked it for the session bus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  zv::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
