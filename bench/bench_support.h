// Pieces the benchmarks share.
#pragma once

#include <QApplication>

#include <cstring>

#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/application.h"
#include "platform/ui_seam.h"

namespace zvbench {

// A new w × h picture (the caller deletes it) whose result buffer is busy
// noise, so no routine gets an easy run.
inline CZvImage* NewNoisePicture(int w, int h) {
  auto* image = new CZvImage(w, h, 0, 0, 0);
  image->CopySourceToResult();
  for (std::size_t i = 0; i < image->BufferSize(); ++i) image->resultPixels[i] = BYTE(i * 2654435761u >> 24);
  return image;
}

// A new w × h picture (the caller deletes it) that looks like a photo to
// the effects: smooth colour fields, hard edges between them and mild grain.
// Its source buffer holds the same pixels, as an editing command leaves it.
inline CZvImage* NewPhotoPicture(int w, int h) {
  auto* image = new CZvImage(w, h, 0, 0, 0);
  image->CopySourceToResult();
  const int stride = image->Stride();
  unsigned s = 12345u;
  for (int y = 0; y < h; ++y) {
    BYTE* row = image->resultPixels + std::size_t(y) * stride;
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      const int grain = int(s >> 28) - 8;
      const int field = ((x / 397) * 7 + (y / 311) * 13) % 5;
      const int base[3] = {40 + 40 * field + x * 60 / w, 90 + 25 * field + y * 80 / h, 200 - 30 * field + (x + y) % 37};
      for (int c = 0; c < 3; ++c) {
        const int v = base[c] + grain;
        row[3 * x + c] = BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
      }
    }
  }
  std::memcpy(image->sourcePixels, image->resultPixels, image->BufferSize());
  return image;
}

// The program's application object for benchmarks that make widgets, offscreen unless the
// environment chooses a platform; made once and kept for the whole run.
inline void EnsureApplication() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zv_bench";
  static char* argv[] = {name, nullptr};
  static zv::Application app(argc, argv);
}

// Starts the program in app (its instance named `instance`) and brings in
// what a build needs as a user does: the tile folder, the background and the
// settings dialog confirmed as it opens. The document, or null when the
// program did not start.
inline CPixmondeDoc* StartWithTiles(CPixmondeApp& app, zv::UiScript& ui, const QString& instance,
                                    const QString& tileFolder, const QString& background) {
  if (!app.InitInstance({QStringLiteral("zv_bench")}, instance)) return nullptr;
  CPixmondeDoc& doc = *app.Document();
  ui.folderAnswers.push_back(tileFolder);
  doc.OnAddTileFolder();
  ui.fileAnswers.push_back(background);
  doc.OnOpenBackground();
  ui.dialogHandlers.push_back([](QDialog&) { return 1; });
  doc.OnMosaicSettings();
  QApplication::processEvents();
  return &doc;
}

}  // namespace zvbench
