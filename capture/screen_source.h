// Where the time-lapse capture gets its pixels. The program reads the screen
// through this interface so that tests can feed synthetic frames.
//
// Coordinates are those of the virtual desktop in device pixels: the union of
// all screens, each screen's top-left corner where the window system puts it.
#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "platform/win_types.h"

namespace zv {

class ScreenSource {
 public:
  virtual ~ScreenSource() = default;

  // Whether the screen can be read at all; when not, why (a message for the
  // user). Wayland forbids reading other windows' pixels, for example.
  virtual bool IsAvailable(QString* reason) const = 0;

  // Exactly rect.Width() × rect.Height() pixels of the virtual desktop, the
  // top-left pixel being (rect.left, rect.top); parts outside every screen
  // are black. An empty rectangle gives a null image.
  virtual QImage Grab(const CRect& rect) = 0;
};

// The screens of this session through Qt (X11: the root window of each
// screen). Unavailable under Wayland.
std::unique_ptr<ScreenSource> MakeDesktopScreenSource();

// The message shown when the screen cannot be read.
QString CaptureUnavailableText();

// A window's outer rectangle (frame included) in virtual-desktop device pixels.
CRect ScreenRectOfWindow(const class QWidget& window);

}  // namespace zv
