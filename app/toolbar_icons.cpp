/*
 * Makes each tool-bar icon by running a painting function over a 24 × 24 design grid at 16, 24, 32
 * and 48 pixels, so QIcon can pick the nearest size for each use. Small shape helpers (folder,
 * picture, badge, arrow, gear, camera and others) are combined per command in ToolBarIcon. The
 * capture commands share the camera and differ only by the badge drawn over its lower right.
 * Helpers leave the painter's pen and brush as they set them, so the order of calls within a
 * figure matters: BadgeDisc, for one, ends with no pen and a white brush, which the capture
 * figures then use for their symbol.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

#include "res/command_ids.h"

namespace zv {
namespace {

// One palette for every icon.
const QColor kInk(0x3c, 0x46, 0x55);
const QColor kBlue(0x2f, 0x6f, 0xb3);
const QColor kSky(0x8c, 0xc4, 0xf0);
const QColor kGreen(0x3d, 0x9a, 0x4b);
const QColor kAmber(0xe8, 0xb0, 0x3a);
const QColor kAmberDark(0xc4, 0x8a, 0x1e);
const QColor kRed(0xd0, 0x45, 0x3a);
const QColor kPaper(0xfb, 0xfb, 0xfb);

using Painter = std::function<void(QPainter&)>;

// Draws in a 24 × 24 design grid.
QIcon Render(const Painter& paint) {
  // Each size gets its own pixmap, drawn afresh from the same grid, rather than one pixmap scaled.
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    // Filled transparent first, so whatever the figure leaves unpainted stays see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps grid units to pixels: at 16 pixels the scale is 16 / 24 ≈ 0.667, so the grid's centre
    // 12 falls at pixel 8.
    p.scale(size / 24.0, size / 24.0);
    paint(p);
    // Painting is ended before the pixmap is handed to the icon.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// Width is in grid units and scales with the painter: the default 1.4 becomes about 0.93 pixels at
// 16 and 2.8 at 48.
QPen Outline(const QColor& color, double width = 1.4) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

void Folder(QPainter& p) {
  // The folder's back with its tab: the top edge steps down from y 6 to y 8 between x 9 and x 11.
  QPainterPath back;
  back.moveTo(2.5, 6);
  back.lineTo(9, 6);
  back.lineTo(11, 8);
  back.lineTo(20.5, 8);
  back.lineTo(20.5, 19.5);
  back.lineTo(2.5, 19.5);
  back.closeSubpath();
  p.setPen(Outline(kAmberDark));
  p.setBrush(kAmber);
  p.drawPath(back);
  // The front panel is drawn over the back's lower part in a lighter amber, keeping the same pen.
  p.setBrush(kAmber.lighter(115));
  p.drawRoundedRect(QRectF(2.5, 10.5, 18, 9), 1, 1);
}

void Picture(QPainter& p, const QRectF& r) {
  p.setPen(Outline(kInk, 1.2));
  p.setBrush(kSky);
  p.drawRoundedRect(r, 1.2, 1.2);
  p.setPen(Qt::NoPen);
  p.setBrush(kAmber);
  // The sun sits 28% of the width in from the right and 30% down, with a radius of 11% of the
  // width.
  p.drawEllipse(QPointF(r.right() - r.width() * 0.28, r.top() + r.height() * 0.3), r.width() * 0.11, r.width() * 0.11);
  QPainterPath hills;
  // The hills start and end 0.7 inside the lower corners so the fill stays within the frame's
  // outline.
  hills.moveTo(r.left() + 0.7, r.bottom() - 0.7);
  hills.lineTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.42);
  hills.lineTo(r.left() + r.width() * 0.62, r.top() + r.height() * 0.7);
  hills.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.58);
  hills.lineTo(r.right() - 0.7, r.bottom() - 0.7);
  hills.closeSubpath();
  p.setBrush(kGreen);
  p.drawPath(hills);
}

void Badge(QPainter& p, const QColor& color, bool plus) {
  p.setPen(Outline(Qt::white, 1.2));
  p.setBrush(color);
  // Centred at (17.5, 17.5) with radius 5.2, the disc reaches 22.7, just inside the grid; its
  // white outline parts it from the figure below.
  p.drawEllipse(QPointF(17.5, 17.5), 5.2, 5.2);
  p.setPen(Outline(Qt::white, 1.8));
  // A plus for adding, otherwise a cross for clearing.
  if (plus) {
    p.drawLine(QPointF(17.5, 14.7), QPointF(17.5, 20.3));
    p.drawLine(QPointF(14.7, 17.5), QPointF(20.3, 17.5));
  } else {
    p.drawLine(QPointF(15.5, 15.5), QPointF(19.5, 19.5));
    p.drawLine(QPointF(19.5, 15.5), QPointF(15.5, 19.5));
  }
}

void Arrow(QPainter& p, bool left) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  p.setPen(Outline(Qt::white, 2.4));
  // dir mirrors the x offsets: for left (dir -1) the shaft runs from 17 to 7 and the head's two
  // strokes meet at x 7, going back to x 11 at y 8 and y 16.
  const double dir = left ? -1 : 1;
  p.drawLine(QPointF(12 - 5 * dir, 12), QPointF(12 + 5 * dir, 12));
  p.drawLine(QPointF(12 + 5 * dir, 12), QPointF(12 + 1 * dir, 8));
  p.drawLine(QPointF(12 + 5 * dir, 12), QPointF(12 + 1 * dir, 16));
}

void Gear(QPainter& p) {
  QPainterPath gear;
  const int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    // Each of the 16 steps spans π / 8; even steps at radius 9.5 are the teeth and odd steps at
    // 7.2 the gaps between, giving 8 teeth.
    const double a0 = (i - 0.5) * M_PI / teeth;
    const double a1 = (i + 0.5) * M_PI / teeth;
    const double r = (i % 2 == 0) ? 9.5 : 7.2;
    const QPointF p0(12 + r * std::cos(a0), 12 + r * std::sin(a0));
    const QPointF p1(12 + r * std::cos(a1), 12 + r * std::sin(a1));
    // Only the first point opens the path; each later step joins on, so the jump in radius between
    // steps draws a tooth's side.
    if (i == 0) gear.moveTo(p0); else gear.lineTo(p0);
    gear.lineTo(p1);
  }
  gear.closeSubpath();
  gear.addEllipse(QPointF(12, 12), 3.2, 3.2);
  // With odd-even filling, the inner circle added to the same path leaves a hole in the middle.
  gear.setFillRule(Qt::OddEvenFill);
  p.setPen(Outline(kInk.darker(120), 1.0));
  p.setBrush(QColor(0x7a, 0x86, 0x96));
  p.drawPath(gear);
}

void MosaicGrid(QPainter& p) {
  const QColor cells[9] = {kBlue, kSky, kGreen, kAmber, kRed, kBlue.lighter(130),
                           kGreen.lighter(125), kAmberDark, kSky.darker(115)};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 9; ++i) {
    p.setBrush(cells[i]);
    // Cell i sits at column i % 3 and row i / 3 on a 5.6 pitch with 5-unit cells: cell 8 starts at
    // (13.7, 16.2).
    p.drawRoundedRect(QRectF(2.5 + (i % 3) * 5.6, 5 + (i / 3) * 5.6, 5, 5), 0.8, 0.8);
  }
  // A spark marks the high-quality mode.
  QPainterPath star;
  const QPointF c(19, 5.5);
  for (int i = 0; i < 8; ++i) {
    // Eight points from the top (−π / 2), alternating radius 4.6 and 1.5, give a four-pointed
    // spark around (19, 5.5).
    const double a = i * M_PI / 4 - M_PI / 2;
    const double r = (i % 2 == 0) ? 4.6 : 1.5;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0) star.moveTo(pt); else star.lineTo(pt);
  }
  star.closeSubpath();
  p.setPen(Outline(kAmberDark, 0.8));
  p.setBrush(QColor(0xff, 0xd2, 0x4a));
  p.drawPath(star);
}

void Disk(QPainter& p) {
  QPainterPath body;
  // The disk's body with its upper right corner cut off.
  body.moveTo(3, 3);
  body.lineTo(17.5, 3);
  body.lineTo(21, 6.5);
  body.lineTo(21, 21);
  body.lineTo(3, 21);
  body.closeSubpath();
  p.setPen(Outline(kBlue.darker(130), 1.2));
  p.setBrush(kBlue);
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  // A light shutter across the top, with a darker slot drawn inside it.
  p.drawRect(QRectF(7, 3.6, 9, 5.4));
  p.setBrush(kBlue.darker(140));
  p.drawRect(QRectF(12.6, 4.4, 2, 3.8));
  // The label shows a small mosaic.
  const QColor cells[4] = {kAmber, kGreen, kSky, kRed};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(cells[i]);
    // A 2 × 2 mosaic on the label: column i % 2 on a 6 pitch, row i / 2 on a 4.2 pitch.
    p.drawRect(QRectF(6 + (i % 2) * 6, 12 + (i / 2) * 4.2, 5.6, 3.8));
  }
}

void ListLines(QPainter& p) {
  p.setPen(Outline(kInk, 1.0));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(2.5, 3, 15, 18), 1.5, 1.5);
  p.setPen(Outline(kInk.lighter(150), 1.6));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5.5, 7 + i * 3.6), QPointF(14.5, 7 + i * 3.6));
}

void Help(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  QFont font;
  font.setBold(true);
  // The pixel size is in grid units too, so the mark scales with the icon.
  font.setPixelSize(14);
  p.setFont(font);
  p.setPen(Qt::white);
  // The text box is the disc's bounds less 0 to 2.5 at each side, so centring puts the mark on the
  // disc's centre.
  p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

void Video(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawRoundedRect(QRectF(1.5, 5, 21, 14), 4, 4);
  QPainterPath play;
  play.moveTo(9.8, 8.6);
  play.lineTo(15.6, 12);
  play.lineTo(9.8, 15.4);
  play.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(play);
}

// The capture bar's common figure: a small camera, upper left, so that a
// badge at the lower right tells the commands apart.
void Camera(QPainter& p) {
  QPainterPath body;
  // The body and the raised top on the left overlap; simplified() joins them into one outline with
  // no seam between.
  body.addRoundedRect(QRectF(1.5, 6.5, 17, 12), 2, 2);
  body.addRoundedRect(QRectF(5, 4, 6.5, 3.5), 1, 1);
  p.setPen(Outline(kInk, 1.2));
  p.setBrush(QColor(0x7a, 0x86, 0x96));
  p.drawPath(body.simplified());
  p.setBrush(kSky);
  p.drawEllipse(QPointF(10, 12.5), 3.8, 3.8);
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawEllipse(QPointF(15.6, 9), 0.9, 0.9);
}

void BadgeDisc(QPainter& p, const QColor& color) {
  p.setPen(Outline(Qt::white, 1.2));
  p.setBrush(color);
  // A slightly larger disc than Badge's (5.6 against 5.2), left open for the caller's symbol in
  // white.
  p.drawEllipse(QPointF(17.5, 17.5), 5.6, 5.6);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
}

// The part of the screen to capture: a dashed frame with its corner handles.
void Range(QPainter& p) {
  // A translucent sky fill, alpha 110, so the dashed frame reads as a region.
  p.setBrush(QColor(0x8c, 0xc4, 0xf0, 110));
  QPen dashed(kBlue, 1.5, Qt::CustomDashLine);
  // Dash lengths count in pen widths: 2 and 1.5 at width 1.5 make 3-unit dashes and 2.25-unit
  // gaps.
  dashed.setDashPattern({2.0, 1.5});
  p.setPen(dashed);
  p.drawRect(QRectF(3.5, 5, 17, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  for (const QPointF& c : {QPointF(3.5, 5), QPointF(20.5, 5), QPointF(3.5, 19), QPointF(20.5, 19)})
    p.drawRect(QRectF(c.x() - 1.8, c.y() - 1.8, 3.6, 3.6));
}

void CaptureStart(QPainter& p) {
  Camera(p);
  BadgeDisc(p, kGreen);
  QPainterPath play;
  play.moveTo(15.6, 14.6);
  // The play triangle points right and is filled with the white that BadgeDisc left set.
  play.lineTo(20.6, 17.5);
  play.lineTo(15.6, 20.4);
  play.closeSubpath();
  p.drawPath(play);
}

void CaptureStop(QPainter& p) {
  Camera(p);
  BadgeDisc(p, kRed);
  p.drawRect(QRectF(15.1, 15.1, 4.8, 4.8));
}

void CapturePause(QPainter& p) {
  Camera(p);
  BadgeDisc(p, kAmberDark);
  p.drawRect(QRectF(14.9, 14.8, 1.9, 5.4));
  p.drawRect(QRectF(18.2, 14.8, 1.9, 5.4));
}

void CaptureSettings(QPainter& p) {
  Camera(p);
  // save and restore keep the small gear's transform from reaching anything drawn after.
  p.save();
  p.translate(11, 11);
  // The gear's centre 12 maps to 11 + 12 × 0.58 ≈ 18, and its outer radius to about 5.5, so it
  // takes the badge's place.
  p.scale(0.58, 0.58);
  Gear(p);
  p.restore();
}

}  // namespace

QIcon ToolBarIcon(int id) {
  // Each call draws its icon anew; nothing is cached here.
  switch (id) {
    case res::ID_OPEN_BACKGROUND:
      return Render([](QPainter& p) {
        Folder(p);
        Picture(p, QRectF(9, 2.5, 13, 10));
      });
    case res::ID_ADD_TILE_FOLDER:
      return Render([](QPainter& p) {
        Folder(p);
        Badge(p, kGreen, true);
      });
    case res::ID_CLEAR_TILE_LIST:
      return Render([](QPainter& p) {
        ListLines(p);
        Badge(p, kRed, false);
      });
    case res::ID_SAVE_MOSAIC: return Render(Disk);
    case res::ID_MOSAIC_BACK: return Render([](QPainter& p) { Arrow(p, true); });
    case res::ID_MOSAIC_FORWARD: return Render([](QPainter& p) { Arrow(p, false); });
    case res::ID_MOSAIC_SETTINGS: return Render(Gear);
    case res::ID_CREATE_HIGH_QUALITY: return Render(MosaicGrid);
    case res::ID_HOW_TO_USE: return Render(Help);
    case res::ID_ONLINE_VIDEO: return Render(Video);
    case res::ID_CAPTURE_RANGE: return Render(Range);
    case res::ID_CAPTURE_START: return Render(CaptureStart);
    case res::ID_CAPTURE_STOP: return Render(CaptureStop);
    case res::ID_CAPTURE_PAUSE: return Render(CapturePause);
    case res::ID_CAPTURE_SETTINGS: return Render(CaptureSettings);
    // A null QIcon for any id not handled above.
    default: return QIcon();
  }
}

}  // namespace zv
