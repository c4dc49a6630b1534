// Pieces the benchmarks share.
#pragma once

#include <QApplication>

namespace zvbench {

// A QApplication for benchmarks that make widgets, offscreen unless the
// environment chooses a platform; made once and kept for the whole run.
inline void EnsureApplication() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zv_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

}  // namespace zvbench
