// A document and a main frame whose picture view reads a synthetic screen,
// with a clock that moves only when told, a scripted disk of plenty of free
// space and a private capture folder.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "app/frame_fixture.h"
#include "app/pixmonde_view.h"
#include "capture/capture_engine.h"
#include "capture/disk_space.h"
#include "capture/screen_source.h"

namespace zvtest {

// Screen pixel (x, y) has red x, green y and blue x + y (each modulo 256);
// outside the 1000 × 800 screen it is black.
inline QRgb ScreenPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= 1000 || y >= 800) return qRgb(0, 0, 0);
  return qRgb(x & 255, y & 255, (x + y) & 255);
}

class SyntheticScreen : public zv::ScreenSource {
 public:
  bool IsAvailable(QString* reason) const override {
    if (!available && reason) *reason = QStringLiteral("unavailable here");
    return available;
  }
  QImage Grab(const CRect& rect) override {
    grabs.push_back(rect);
    if (onGrab) onGrab();
    QImage image(rect.Width(), rect.Height(), QImage::Format_RGB32);
    for (int y = 0; y < rect.Height(); ++y)
      for (int x = 0; x < rect.Width(); ++x) image.setPixel(x, y, ScreenPixel(rect.left + x, rect.top + y));
    return image;
  }
  bool available = true;
  std::vector<CRect> grabs;
  std::function<void()> onGrab;
};

class CaptureTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    previousProbe = zv::SetDiskSpaceProbe([this](const QString&, int) { return freeBytes; });
    view = frame->PictureView();
    view->OnInitialUpdate();
    engine = &zv::CaptureEngine::Of(*view);
    auto source = std::make_unique<SyntheticScreen>();
    screen = source.get();
    engine->SetScreenSource(std::move(source));
    engine->SetClock([this] { return now; });
    doc->m_captureFolder = folder.path();
    doc->m_captureFolderSet = 1;
  }
  void TearDown() override {
    zv::SetDiskSpaceProbe(previousProbe);
    FrameTest::TearDown();
  }

  QStringList Frames() const { return QDir(folder.path()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name); }
  int Tiles() const { return int(doc->m_tilePaths.size()); }

  QTemporaryDir folder;
  quint64 freeBytes = quint64(500) << 30;
  qint64 now = 1000000;
  zv::DiskSpaceProbe previousProbe;
  CPixmondeView* view = nullptr;
  zv::CaptureEngine* engine = nullptr;
  SyntheticScreen* screen = nullptr;
};

}  // namespace zvtest
