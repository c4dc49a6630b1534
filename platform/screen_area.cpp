/*
 * Answers the primary screen's usable area unless an override lives. Overrides nest: each one
 * restores, on destruction, the rectangle and flag it found, so they must end in the reverse order
 * of their creation.
 */
#include "platform/screen_area.h"

#include <QGuiApplication>
#include <QScreen>

namespace zv {
namespace {
bool g_overridden = false;
QRect g_area;
}  // namespace

QRect AvailableScreenArea() {
  if (g_overridden) return g_area;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

ScreenAreaOverride::ScreenAreaOverride(const QRect& area) : previous_(g_area), hadPrevious_(g_overridden) {
  g_area = area;
  g_overridden = true;
}

ScreenAreaOverride::~ScreenAreaOverride() {
  g_area = previous_;
  g_overridden = hadPrevious_;
}

}  // namespace zv
