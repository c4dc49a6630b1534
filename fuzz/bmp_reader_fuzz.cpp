// Feeds arbitrary bytes to the picture class's own BMP reader: the picture
// open, the overlay and both mask readers, on a picture of the size the file
// claims (when small) so the readers get past their size check.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <memory>

#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {
// Removed with its file when the program exits.
std::unique_ptr<QTemporaryDir> g_dir;
QString g_path;

std::int32_t Field(const std::uint8_t* data, std::size_t size, std::size_t at) {
  if (size < at + 4) return 0;
  std::uint32_t v;
  std::memcpy(&v, data + at, 4);
  return static_cast<std::int32_t>(v);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  g_dir = std::make_unique<QTemporaryDir>();
  g_path = g_dir->path() + "/input.bmp";
  // Qt's runtime folder, when the session has none, goes with the input.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", (g_dir->path() + "/runtime").toUtf8());
  new QApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    QFile file(g_path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  const QByteArray path = g_path.toUtf8();
  zv::UiScript ui;  // message boxes answer at once

  CZvImage opened;
  opened.LoadBmp(path.constData());

  const int w = Field(data, size, 18), h = Field(data, size, 22);
  if (w < 1 || h < 1 || w > 256 || h > 256) return 0;
  CZvImage picture(w, h, 10, 20, 30);
  picture.FillMask(100);
  picture.LoadOverlayBmp(path.constData());
  picture.LoadMaskBmp(path.constData());
  picture.OpenMask(path.constData(), true);
  return 0;
}
