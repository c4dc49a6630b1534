// The overlay and mask commands without menu items, through the document's
// routing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"

namespace {

class LayerCommands : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    // A layered picture: source, overlay, mask 128, result composed.
    auto m = zvtest::MakeImage(12, 256, [](int x, int y, int c) { return (x * 20 + y + c * 7) & 255; });
    m->CopyResultToSource();
    m->overPixels = m->AllocBuffer();
    for (std::size_t i = 0; i < m->BufferSize(); ++i) m->overPixels[i] = BYTE(i * 31);
    m->FillMask(128);
    m->Compose();
    doc->m_pImage = m.release();
    // The commands serve compose mode's layered picture: enabled only there.
    doc->m_composeMode = 1;
  }
  void TearDown() override {
    doc->m_composeMode = 0;
    FrameTest::TearDown();
  }
  CZvImage& P() { return *doc->m_pImage; }
  int MaskAt(int x, int row) { return P().maskPixels[row * P().Stride() + 3 * x]; }
  QByteArray Buffer(const BYTE* b) { return zvtest::Bytes(P(), b); }
};

TEST_F(LayerCommands, RampsLayTheirGreysAlongRowsOrColumns) {
  const struct {
    int id;
    int first, last;  // grey at the first and at the last row or column
    bool rows;
  } cases[] = {
      {32799, 0, 255, true}, {32800, 255, 0, true}, {32801, 0, 255, false}, {32802, 255, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    frame->PictureView()->m_displayMode = 1;
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    EXPECT_EQ(frame->PictureView()->m_displayMode, 4);
    if (c.rows) {
      EXPECT_EQ(MaskAt(5, 0), c.first);
      EXPECT_EQ(MaskAt(5, 255), c.last);
      EXPECT_EQ(MaskAt(0, 100), c.first == 0 ? 100 : 155);  // height 256: row r gets r
    } else {
      EXPECT_EQ(MaskAt(0, 9), c.first);
      EXPECT_EQ(MaskAt(11, 9), c.last);
    }
  }
  // In compose terms: 32801 shows the source at the left, the overlay at the right.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32801));
  P().RecomposeIfChanged();
  const int s = P().Stride();
  EXPECT_EQ(P().resultPixels[7 * s + 0], P().sourcePixels[7 * s + 0]);
  EXPECT_EQ(P().resultPixels[7 * s + 33], P().overPixels[7 * s + 33]);
}

TEST_F(LayerCommands, OverlayOnlyHasItsOwnIdAndShowsTheSource) {
  const QByteArray overlay = Buffer(P().overPixels);
  // The OK of a dialog or bar routed as a command reaches no handler.
  for (int id : {1, 2}) EXPECT_FALSE(zv::CommandRouter::Dispatch(id)) << id;
  EXPECT_EQ(Buffer(P().overPixels), overlay);

  ASSERT_TRUE(zv::CommandRouter::Dispatch(CPixmondeDoc::kOverlayOnlyCommand));
  P().RecomposeIfChanged();
  EXPECT_EQ(Buffer(P().resultPixels), Buffer(P().sourcePixels));
  EXPECT_EQ(MaskAt(3, 3), 255);
}

// Each colour command with its fixed values, on one overlay pixel.
TEST_F(LayerCommands, ColourShiftsUseTheirFixedValues) {
  const struct {
    int id;
    int r, g, b;  // the pixel after the command, from (10, 20, 30)
  } cases[] = {
      {32810, 110, 70, 230},  // red + 100, green + 50, blue + 200
      {32811, 210, 220, 0},   // yellow 200: red + 200, green + 200, blue − 600
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::memset(P().overPixels, 0, P().BufferSize());
    P().overPixels[0] = 30;
    P().overPixels[1] = 20;
    P().overPixels[2] = 10;
    frame->PictureView()->m_displayMode = 4;
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    EXPECT_EQ(P().overPixels[2], c.r);
    EXPECT_EQ(P().overPixels[1], c.g);
    EXPECT_EQ(P().overPixels[0], c.b);
    EXPECT_EQ(frame->PictureView()->m_displayMode, 2);
  }
  // The mean of every overlay channel moves to red 100, green 200, blue 250.
  for (std::size_t i = 0; i < P().BufferSize(); ++i) P().overPixels[i] = 60;
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32814));
  EXPECT_EQ(P().overPixels[0], 250);
  EXPECT_EQ(P().overPixels[1], 200);
  EXPECT_EQ(P().overPixels[2], 100);
  // Brightness + 30 lightens a grey overlay.
  for (std::size_t i = 0; i < P().BufferSize(); ++i) P().overPixels[i] = 60;
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32813));
  EXPECT_GT(P().overPixels[0] + P().overPixels[1] + P().overPixels[2], 180);
}

TEST_F(LayerCommands, BlurAndLightenWorkOnTheOverlayOnly) {
  const QByteArray source = Buffer(P().sourcePixels);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32798));
  EXPECT_EQ(frame->PictureView()->m_displayMode, 2);
  EXPECT_EQ(Buffer(P().overPixels), source);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32815));
  EXPECT_NE(Buffer(P().overPixels), source);
  EXPECT_EQ(Buffer(P().sourcePixels), source);
  // Centre of a flat area stays flat; the disc sums 57 cells over 57.
  const int s = P().Stride();
  std::memset(P().overPixels, 0, P().BufferSize());
  for (int y = 0; y < P().height; ++y)
    for (int x = 0; x < 12 * 3; ++x) P().overPixels[y * s + x] = 90;
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32815));
  EXPECT_EQ(P().overPixels[100 * s + 15], 90);

  P().FreeOverlay();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32857));  // made from zero: the source
  EXPECT_EQ(Buffer(P().overPixels), source);
  for (int i = 0; i < int(P().BufferSize()); ++i) P().overPixels[i] = BYTE(i & 1 ? 200 : 0);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32857));
  for (int i : {0, 1, 301, 3000}) EXPECT_EQ(P().overPixels[i], std::max<BYTE>(BYTE(source[i]), i & 1 ? 200 : 0));
}

// The lightened overlay shows in the blend at the next turn of the event
// loop, without any other repaint.
TEST_F(LayerCommands, LightenRedrawsTheBlend) {
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  frame->PictureView()->m_displayMode = 4;
  QCoreApplication::processEvents();
  P().RecomposeIfChanged();
  const QByteArray before = Buffer(P().resultPixels);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32857));
  EXPECT_EQ(frame->PictureView()->m_displayMode, 4);
  QCoreApplication::processEvents();
  EXPECT_NE(Buffer(P().resultPixels), before);
}

TEST_F(LayerCommands, MissingBuffersOrPictureChangeNothing) {
  P().FreeOverlay();
  for (int id : {32810, 32811, 32813, 32814, 32815}) ASSERT_TRUE(zv::CommandRouter::Dispatch(id));
  EXPECT_TRUE(P().IsOverlayEmpty());
  EXPECT_TRUE(ui.messages.empty());
  P().FreeSource();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32857));
  EXPECT_TRUE(P().IsOverlayEmpty());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32798));
  EXPECT_TRUE(P().IsOverlayEmpty());

  delete doc->m_pImage;
  doc->m_pImage = nullptr;
  for (int id : {32798, 32810, 32811, 32813, 32814, 32815, 32857, 32799, 32800, 32801, 32802, CPixmondeDoc::kOverlayOnlyCommand})
    zv::CommandRouter::Dispatch(id);
  EXPECT_EQ(doc->m_pImage, nullptr);
}

}  // namespace
