#include "capture/screen_source.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace zv {

namespace {

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// A screen in device pixels: the window system keeps each screen's origin and
// scales only its size.
QRect DeviceGeometry(const QScreen& screen) {
  const QRect g = screen.geometry();
  const qreal dpr = screen.devicePixelRatio();
  return QRect(g.topLeft(), QSize(int(std::lround(g.width() * dpr)), int(std::lround(g.height() * dpr))));
}

class DesktopScreenSource : public ScreenSource {
 public:
  bool IsAvailable(QString* reason) const override {
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (wayland || QGuiApplication::primaryScreen() == nullptr) {
      if (reason) *reason = CaptureUnavailableText();
      return false;
    }
    return true;
  }

  QImage Grab(const CRect& rect) override {
    if (rect.IsRectEmpty()) return QImage();
    QImage canvas(rect.Width(), rect.Height(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || !IsAvailable(nullptr)) return canvas;

    // Under X11 the root window spans the whole virtual desktop, so one grab
    // from it covers every screen; the window system hands it over in device
    // pixels (a scale factor only changes the units of the request).
    const qreal dpr = primary->devicePixelRatio();
    const auto logical = [dpr](int v) { return int(std::floor(v / dpr)); };
    const QPixmap pixmap = primary->grabWindow(0, logical(rect.left), logical(rect.top),
                                               int(std::ceil(rect.Width() / dpr)), int(std::ceil(rect.Height() / dpr)));

    // Only what lies on a screen is kept; the rest of the root window is
    // undefined and stays black. The grab is never scaled: exactly one
    // device pixel per picture pixel.
    QRegion onScreens;
    for (QScreen* screen : QGuiApplication::screens()) onScreens += DeviceGeometry(*screen);
    onScreens = onScreens.intersected(ToQRect(rect)).translated(-rect.left, -rect.top);
    QPainter painter(&canvas);
    painter.setClipRegion(onScreens);
    painter.drawImage(QPoint(0, 0), pixmap.toImage());
    return canvas;
  }
};

}  // namespace

std::unique_ptr<ScreenSource> MakeDesktopScreenSource() { return std::make_unique<DesktopScreenSource>(); }

QString CaptureUnavailableText() {
  return QStringLiteral(
      "この環境（Wayland）では画面の内容を読み取れないため、コマ撮りはできません。"
      "X11 のセッションで起動してください。");
}

CRect ScreenRectOfWindow(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QScreen* screen = window.screen();
  if (!screen) return CRect{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
  const qreal dpr = screen->devicePixelRatio();
  const QPoint origin = screen->geometry().topLeft();
  const auto device = [&](int v, int o) { return o + int(std::lround((v - o) * dpr)); };
  const int left = device(frame.left(), origin.x());
  const int top = device(frame.top(), origin.y());
  const int right = device(frame.left() + frame.width(), origin.x());
  const int bottom = device(frame.top() + frame.height(), origin.y());
  return CRect{left, top, right, bottom};
}

}  // namespace zv
