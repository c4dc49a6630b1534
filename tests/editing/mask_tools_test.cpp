// The picture view's mask tools: a drag in pane coordinates shapes the mask
// of the current picture with the frame's tool.
#include <gtest/gtest.h>

#include <QImage>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"

namespace {

class MaskTools : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    doc->m_pImage = zvtest::MakeImage(200, 50, [](int x, int y, int c) { return (x + y + c) & 255; }).release();
    view = frame->PictureView();
    view->m_bFit = 0;
    view->UpdateZoom();
    view->UpdateScrollSizes();
  }
  void Drag(int tool, CPoint from, CPoint to) {
    frame->m_toolType = tool;
    view->OnLButtonDown(from);
    view->OnMouseMove(to);
    view->OnLButtonUp(to);
  }
  // Mask grey at column x of the row seen y rows from the top.
  int Mask(int x, int seenY) {
    const CZvImage& m = *doc->m_pImage;
    return m.maskPixels[(m.height - 1 - seenY) * m.Stride() + 3 * x];
  }

  CPixmondeView* view = nullptr;
};

TEST_F(MaskTools, HorizontalRampRunsFromTheStartToTheEndColumn) {
  Drag(1, {10, 7}, {110, 30});
  ASSERT_FALSE(doc->m_pImage->IsMaskEmpty());
  for (int x : {0, 5, 10}) EXPECT_EQ(Mask(x, 0), 0) << x;
  EXPECT_EQ(Mask(60, 20), 127);
  // The end column itself is 0 + 2.55 × 100 in double, 254.99999999999997,
  // truncated; beyond it the ramp holds 255.
  EXPECT_EQ(Mask(110, 49), 254);
  for (int x : {111, 150, 199}) EXPECT_EQ(Mask(x, 49), 255) << x;
  EXPECT_EQ(view->m_dragStart, (CPoint{0, 0}));
  EXPECT_EQ(view->m_lastFrameCorner, (CPoint{-1, -1}));
}

TEST_F(MaskTools, VerticalRampCountsRowsFromTheTopAsSeen) {
  Drag(2, {50, 0}, {50, 10});
  EXPECT_EQ(Mask(0, 0), 0);     // the top row as seen is buffer row H − 1
  EXPECT_EQ(Mask(0, 5), 127);
  EXPECT_EQ(Mask(0, 10), 255);
  EXPECT_EQ(Mask(0, 49), 255);
}

TEST_F(MaskTools, ZeroLengthDragsLeaveTheMask) {
  doc->m_pImage->FillMask(77);
  for (int tool : {1, 2, 3, 4, 7}) {
    Drag(tool, {30, 20}, {30, 20});
    EXPECT_EQ(Mask(30, 20), 77) << tool;
    EXPECT_EQ(Mask(0, 0), 77) << tool;
  }
}

TEST_F(MaskTools, RegionsShowTheSourceInsideAndMergeByMinimum) {
  // A rectangle dragged out of the pane: only its part inside the picture.
  Drag(5, {-20, -10}, {40, 20});
  EXPECT_EQ(Mask(0, 0), 0);
  EXPECT_EQ(Mask(39, 19), 0);
  EXPECT_EQ(Mask(40, 19), 255);
  EXPECT_EQ(Mask(10, 20), 255);
  // Merging adds a second area and keeps the first.
  Drag(8, {100, 30}, {120, 40});
  EXPECT_EQ(Mask(0, 0), 0);
  EXPECT_EQ(Mask(110, 35), 0);
  EXPECT_EQ(Mask(130, 35), 255);

  // Without a mask the merging tools make one as the replacing tools do.
  for (auto [merge, replace] : {std::pair{8, 5}, std::pair{9, 6}}) {
    doc->m_pImage->FreeMask();
    Drag(replace, {20, 5}, {90, 45});
    const QByteArray replaced = zvtest::Bytes(*doc->m_pImage, doc->m_pImage->maskPixels);
    doc->m_pImage->FreeMask();
    Drag(merge, {20, 5}, {90, 45});
    EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->maskPixels), replaced) << merge;
  }
  EXPECT_EQ(Mask(55, 25), 0);   // the ellipse's centre
  EXPECT_EQ(Mask(21, 6), 255);  // its box's corner
}

TEST_F(MaskTools, PanePositionsScaleWithTheZoom) {
  view->m_zoom = 0.5f;
  EXPECT_EQ(view->PicturePoint({21, 9}), (CPoint{42, 18}));
  EXPECT_EQ(view->PicturePoint({-3, 0}), (CPoint{-6, 0}));
  Drag(1, {5, 0}, {55, 0});  // picture columns 10 to 110
  EXPECT_EQ(Mask(10, 0), 0);
  EXPECT_EQ(Mask(60, 0), 127);
  EXPECT_EQ(Mask(111, 0), 255);
}

TEST_F(MaskTools, NoToolNoPictureOrNoPressChangesNothing) {
  Drag(0, {10, 10}, {100, 10});
  EXPECT_TRUE(doc->m_pImage->IsMaskEmpty());
  frame->m_toolType = 1;
  view->OnLButtonUp({100, 10});  // a release without a press here
  EXPECT_TRUE(doc->m_pImage->IsMaskEmpty());
  delete doc->m_pImage;
  doc->m_pImage = nullptr;
  Drag(1, {10, 10}, {100, 10});
  EXPECT_FALSE(view->m_dragging);
}

// The band is painted over the picture while the drag runs and gone after;
// the mask changes only on release.
TEST_F(MaskTools, TheRubberBandIsPaintedOnlyDuringTheDrag) {
  view->resize(300, 120);
  const QImage before = view->viewport()->grab().toImage();
  frame->m_toolType = 5;
  view->OnLButtonDown({10, 10});
  view->OnMouseMove({60, 40});
  const QImage during = view->viewport()->grab().toImage();
  EXPECT_NE(during, before);
  EXPECT_TRUE(doc->m_pImage->IsMaskEmpty());
  EXPECT_EQ(view->m_lastFrameCorner, (CPoint{60, 40}));
  frame->m_toolType = 0;  // the tool is read at release: none leaves the mask
  view->OnLButtonUp({60, 40});
  EXPECT_TRUE(doc->m_pImage->IsMaskEmpty());
  EXPECT_EQ(view->viewport()->grab().toImage(), before);
}

}  // namespace
