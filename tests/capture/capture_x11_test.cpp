// The capture on a real X server, as the user runs it: the range window set
// over a window whose picture changes, the settings, start, pause, the frame
// limit, and a mosaic built from the frames; then regions partly off the
// screen and of one pixel. The capture timer's ticks are driven by the test
// (its interval is long enough never to fire) on a clock that moves only when
// told, so nothing depends on how fast the machine is.
//
// CaptureOnScreen runs only on the xcb platform; CaptureOnX11 runs it in a
// process of its own on an Xvfb it starts (skipped without Xvfb).
#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "capture/capture_range_dlg.h"
#include "capture/capture_settings_dlg.h"
#include "capture_fixture.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"
#include "support/xvfb_run.h"

namespace {

using zvtest::CaptureTest;

constexpr int kRange = 33079, kStart = 33084, kStop = 33085, kPause = 33091, kSettings = 33086;

// A window whose picture is a smooth pattern of its phase: what the capture
// is to film.
class Scene : public QWidget {
 public:
  Scene() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  static QRgb At(int x, int y, int phase) {
    return qRgb((x + 70 * phase) & 255, (y + 30 * phase) & 255, (2 * phase * 40 + (x + y) / 4) & 255);
  }
  void SetPhase(int p) {
    phase = p;
    update();
  }
  int phase = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage picture(size(), QImage::Format_RGB32);
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) picture.setPixel(x, y, At(x, y, phase));
    QPainter(this).drawImage(0, 0, picture);
  }
};

// The picture's pixel at column x, screen row y.
QRgb PictureAt(const CZvImage& image, int x, int y) {
  const BYTE* p = image.resultPixels + std::size_t(image.height - 1 - y) * image.Stride() + 3 * x;
  return qRgb(p[2], p[1], p[0]);
}

class CaptureOnScreen : public CaptureTest {
 protected:
  void SetUp() override {
    if (!zvtest::OnXcb()) GTEST_SKIP() << "needs an X server: CaptureOnX11 runs this on Xvfb";
    CaptureTest::SetUp();
    engine->SetScreenSource(zv::MakeDesktopScreenSource());
    scene.setGeometry(kSceneLeft, kSceneTop, 240, 180);
    scene.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene));
  }

  // The screen rectangle r shows the scene at its phase (the parts of r off
  // every screen black). Waits for the window system at most five seconds.
  bool ScreenShowsScene(const CRect& r) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
      QCoreApplication::processEvents();
      if (SceneIn(engine->Source().Grab(r), r)) return true;
      QThread::msleep(20);
    }
    return false;
  }
  // image (of screen rectangle r) is the scene at its phase.
  bool SceneIn(const QImage& image, const CRect& r) const {
    if (image.size() != QSize(r.Width(), r.Height())) return false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != (Expected(r.left + x, r.top + y) & 0xFFFFFF)) return false;
    return true;
  }
  QRgb Expected(int sx, int sy) const {
    if (sx < 0 || sy < 0) return qRgb(0, 0, 0);
    return Scene::At(sx - scene.x(), sy - scene.y(), scene.phase);
  }
  // The current picture is exactly the scene under the capture rectangle.
  void ExpectPictureIsTheScene() {
    const CRect& r = view->m_captureRect;
    ASSERT_NE(doc->m_pImage, nullptr);
    ASSERT_EQ(doc->m_pImage->width, r.Width());
    ASSERT_EQ(doc->m_pImage->height, r.Height());
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x)
        ASSERT_EQ(PictureAt(*doc->m_pImage, x, y) & 0xFFFFFF, Expected(r.left + x, r.top + y) & 0xFFFFFF)
            << x << "," << y << " phase " << scene.phase;
  }
  // The range window set over the screen rectangle (left, top, w, h) with
  // 範囲 and 範囲設定.
  void SetRange(int left, int top, int w, int h) {
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kRange));
    CCaptureRangeDlg* range = engine->RangeWindow();
    ASSERT_NE(range, nullptr);
    range->setGeometry(left, top, w, h);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(range));
    qobject_cast<QAbstractButton*>(range->GetDlgItem(1232))->click();
    ASSERT_FALSE(range->isVisible());
    ASSERT_EQ(view->m_captureRect, (CRect{left, top, left + w, top + h}));
  }
  // One tick with the scene at phase, once the screen shows it.
  void TickAt(int phase) {
    scene.SetPhase(phase);
    ASSERT_TRUE(ScreenShowsScene(view->m_captureRect)) << "phase " << phase;
    now += 100;
    engine->OnTimer();
  }
  // 設定 with the folder of the fixture, the longest interval (the test
  // ticks itself) and a frame limit.
  void Settings(int frames) {
    ui.dialogHandlers.push_back([this, frames](QDialog& d) {
      auto& dlg = dynamic_cast<CCaptureSettingsDlg&>(d);
      ui.folderAnswers.push_back(folder.path());
      qobject_cast<QAbstractButton*>(dlg.GetDlgItem(1235))->click();
      dlg.SetDlgItemText(1233, "600000");
      dlg.SetDlgItemText(1237, QString::number(frames));
      dlg.accept();
      return 0;
    });
    doc->m_captureFolderSet = 0;
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kSettings));
    ASSERT_EQ(doc->m_captureFolderSet, 1);
  }

  static constexpr int kSceneLeft = 200, kSceneTop = 150;
  Scene scene;
};

TEST_F(CaptureOnScreen, FramesAreTheRegionAtEachTickAndBuildAMosaic) {
  SetRange(kSceneLeft + 30, kSceneTop + 20, 120, 90);
  Settings(3);
  ASSERT_TRUE(zv::CommandRouter::Query(kStart).enabled);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kStart));

  TickAt(1);
  ExpectPictureIsTheScene();
  TickAt(2);
  ExpectPictureIsTheScene();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kPause));
  TickAt(3);  // paused: no frame
  EXPECT_EQ(Frames().size(), 2);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kPause));
  TickAt(4);
  ExpectPictureIsTheScene();
  TickAt(5);  // the frame limit: no fourth frame
  EXPECT_EQ(ui.messages.back(), QString::fromUtf8(zv::kFrameLimitText));
  EXPECT_FALSE(zv::CommandRouter::Query(kStop).enabled);

  // The files are the frames: each nearest its own phase of the scene.
  const QStringList frames = Frames();
  ASSERT_EQ(frames, (QStringList{"pic_000001.jpg", "pic_000002.jpg", "pic_000003.jpg"}));
  const int phases[] = {1, 2, 4};
  for (int f = 0; f < 3; ++f) {
    CZvImage saved;
    ASSERT_TRUE(saved.LoadFile(QFile::encodeName(folder.filePath(frames[f])).constData()));
    ASSERT_EQ(saved.width, 120);
    ASSERT_EQ(saved.height, 90);
    for (int phase : {1, 2, 4}) {
      long diff = 0;
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
          const QRgb want = Scene::At(30 + x, 20 + y, phase), got = PictureAt(saved, x, y);
          diff += std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                  std::abs(qBlue(want) - qBlue(got));
        }
      const double mean = double(diff) / (120 * 90 * 3);
      if (phase == phases[f])
        EXPECT_LT(mean, 3.0) << frames[f].toStdString();
      else
        EXPECT_GT(mean, 20.0) << frames[f].toStdString() << " against phase " << phase;
    }
  }

  // The frames are the tile list; a mosaic builds from them.
  ASSERT_EQ(Tiles(), 3);
  EXPECT_EQ(frame->GetListCount(), 3);
  delete doc->m_pBackground;
  doc->m_pBackground = zvtest::MakeImage(96, 72, [](int x, int y, int c) { return (x * 2 + y + c * 70) & 255; }).release();
  doc->m_showingBackground = 1;
  doc->m_tileWidth = 24;
  doc->m_tileHeight = 18;
  doc->m_columns = 4;
  doc->m_rows = 4;
  doc->m_mosaicWidth = 96;
  doc->m_mosaicHeight = 72;
  doc->m_shapeGrid = 2;
  doc->m_settingsDone = 1;
  doc->OnCreateHighQuality();
  EXPECT_EQ(ui.messages.back(), QStringLiteral("完了"));
  EXPECT_EQ(doc->m_showingBackground, 0);
  ASSERT_EQ(doc->m_cellTiles.size(), 16u);
  for (int t : doc->m_cellTiles) EXPECT_TRUE(t >= 0 && t < 3) << t;
}

// A region partly off the screen gives black there and the screen elsewhere;
// a region of one pixel gives a frame of one pixel.
TEST_F(CaptureOnScreen, RegionsOffTheScreenAndOfOnePixel) {
  scene.move(0, 0);
  Settings(10);
  SetRange(-40, -30, 100, 80);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kStart));
  TickAt(1);
  ExpectPictureIsTheScene();
  EXPECT_EQ(PictureAt(*doc->m_pImage, 0, 0), qRgb(0, 0, 0));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kStop));

  SetRange(37, 41, 1, 1);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kStart));
  TickAt(2);
  ExpectPictureIsTheScene();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kStop));
  ASSERT_EQ(Frames(), (QStringList{"pic_000001.jpg", "pic_000002.jpg"}));
  CZvImage pixel;
  ASSERT_TRUE(pixel.LoadFile(QFile::encodeName(folder.filePath("pic_000002.jpg")).constData()));
  EXPECT_EQ(pixel.width, 1);
  EXPECT_EQ(pixel.height, 1);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(CaptureOnX11, TheScreenTestsRunUnderXvfb) {
  const zvtest::XvfbRun run = zvtest::RunUnderXvfb(QStringLiteral("CaptureOnScreen.*"));
  if (run.skipped) GTEST_SKIP() << run.why;
  ASSERT_TRUE(run.finished) << run.output.right(3000).toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.right(3000).toStdString();
  EXPECT_TRUE(run.output.contains("[  PASSED  ] 2 tests.")) << run.output.right(3000).toStdString();
  EXPECT_FALSE(run.output.contains("SKIPPED")) << run.output.right(3000).toStdString();
}

}  // namespace
