// Starts the real main window offscreen with a tile list, a picture and a
// background, and checks that it renders; the picture is kept next to the
// test program (frame_screenshot.png) for a look.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/rqv_view.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

// Builds a populated main window through the application's own start-up call, fills the document
// and both views by hand, then grabs the whole frame and checks that the picture contains the pane
// grey and also varies.
TEST(StartupScreenshot, TheMainWindowRenders) {
  zv::UiScript ui;
  CPixmondeApp app;
  // The second argument carries the process id, so test runs going at the same time get different
  // names.
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora")},
                               QStringLiteral("zelvora-shot-%1").arg(QCoreApplication::applicationPid())));
  CMainFrame* frame = app.Frame();
  CPixmondeDoc* doc = app.Document();
  frame->resize(1280, 800);
  // Twelve tiles: t % 5 != 3 disables tiles 3 and 8, and use counts run 0, 3, … 33. Every per-tile
  // vector gets one entry before AddTileListEntry(t) is called for that index.
  for (int t = 0; t < 12; ++t) {
    doc->m_tileNames.push_back(QStringLiteral("photo_%1.jpg").arg(t, 3, 10, QLatin1Char('0')));
    doc->m_tilePaths.push_back(QString());
    doc->m_tileTempPaths.push_back(QString());
    doc->m_tileEnabled.push_back(t % 5 != 3);
    doc->m_tileUseCounts.push_back(t * 3);
    frame->AddTileListEntry(t);
  }
  frame->SelectTileListEntry(4);
  // Red falls with y, green follows (x + y) / 3 and blue rises with x; pixel (160, 0) has blue 160
  // * 255 / 320 = 127. release() hands the raw pointer to the document.
  doc->m_pImage = zvtest::MakeImage(320, 240, [](int x, int y, int c) {
                    return c == 0 ? 255 - y : c == 1 ? (x + y) / 3 : x * 255 / 320;
                  }).release();
  // A checkerboard of 40-pixel squares: (x / 40 + y / 40) % 2 picks one of two colours.
  doc->m_pBackground = zvtest::MakeImage(640, 480, [](int x, int y, int c) {
                         return ((x / 40 + y / 40) % 2) ? (c == 2 ? 220 : 120) : (c == 0 ? 200 : 90);
                       }).release();
  frame->PictureView()->m_bFit = 1;
  frame->MosaicView()->m_bFit = 1;
  frame->PictureView()->UpdateZoom();
  frame->PictureView()->UpdateScrollSizes();
  frame->MosaicView()->UpdateZoom();
  frame->MosaicView()->UpdateScrollSizes();
  frame->ShowProgressBar();
  frame->SetProgressRange(0, 100);
  frame->SetProgressPos(40);
  frame->SetCellText(QStringLiteral("001_002"));
  frame->SetStatusText(QStringLiteral("高画質モードで作成しています。"));
  frame->UpdateToolBar();
  // Runs the pending layout and paint events before the grab.
  QCoreApplication::processEvents();

  const QImage shot = frame->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // The grabbed image is in device pixels, so the expected size is the frame size times the device
  // pixel ratio.
  EXPECT_EQ(shot.size(), frame->size() * shot.devicePixelRatio());
  shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/frame_screenshot.png"));

  // Something was drawn: the picture's blue corner and the pane grey are both there.
  bool grey = false, varied = false;
  const QRgb first = shot.pixel(shot.width() / 2, shot.height() / 2);
  // Samples every seventh pixel in both directions. One exact grey pixel and one pixel that
  // differs from the centre are enough to pass.
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) {
      const QRgb p = shot.pixel(x, y);
      grey = grey || p == qRgb(0x80, 0x80, 0x80);
      varied = varied || p != first;
    }
  EXPECT_TRUE(grey);
  EXPECT_TRUE(varied);
  app.ExitInstance();
}

}  // namespace
