// Pieces the benchmarks share.
#pragma once

#include <QApplication>

#include "image/zv_image.h"

namespace zvbench {

// A new w × h picture (the caller deletes it) whose result buffer is busy
// noise, so no routine gets an easy run.
inline CZvImage* NewNoisePicture(int w, int h) {
  auto* image = new CZvImage(w, h, 0, 0, 0);
  image->CopySourceToResult();
  for (std::size_t i = 0; i < image->BufferSize(); ++i) image->resultPixels[i] = BYTE(i * 2654435761u >> 24);
  return image;
}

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
