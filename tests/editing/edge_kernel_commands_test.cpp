// The contour and mesh commands without a menu item: each runs in the frame
// and keeps a history row under its text.
#include <gtest/gtest.h>

#include <QProgressBar>

#include "app/frame_fixture.h"
#include "image/zv_image.h"
#include "platform/profile.h"
#include "support/test_helpers.h"

namespace {

class EdgeKernelCommands : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    doc->m_pImage = zvtest::MakeSolid(23, 17, 100, 100, 100).release();
  }
  int ProgressUpper() { return frame->findChild<QProgressBar*>()->maximum(); }
};

TEST_F(EdgeKernelCommands, UniformGreyGivesTheKernelSumsAndARowEach) {
  struct Case {
    int id;
    int grey;  // every channel of every pixel afterwards
    const char* row;
    int rangePerRow;
  };
  const Case cases[] = {
      {32838, 0, "輪郭抽出", 10},    // the ring cancels the centre
      {32839, 210, "網目", 10},      // 21 × 100 / 10
      {32840, 100, "網目", 10},      // 21 × 100 / 21
      {32876, 0, "輪郭抽出", 10},    // right column minus left column
      {32877, 255, "輪郭抽出", 12},  // corners minus 4 × centre, inverted
  };
  int state = 0;  // state 0: the picture before the first command
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    delete doc->m_pImage;
    doc->m_pImage = zvtest::MakeSolid(23, 17, 100, 100, 100).release();
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    ++state;
    EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels),
              zvtest::Bytes(*zvtest::MakeSolid(23, 17, c.grey, c.grey, c.grey), zvtest::MakeSolid(23, 17, c.grey, c.grey, c.grey)->resultPixels));
    EXPECT_EQ(doc->m_historyCurrent, state);
    EXPECT_EQ(frame->GetHistoryText(state), QString::fromUtf8(c.row));
    EXPECT_EQ(ProgressUpper(), c.rangePerRow * 17);
    EXPECT_EQ(doc->m_pImage->sourcePixels, nullptr);
  }
}

TEST_F(EdgeKernelCommands, ContoursBringOutAStep) {
  delete doc->m_pImage;
  // Left half black, right half white: the horizontal difference lights the step.
  doc->m_pImage = zvtest::MakeImage(30, 12, [](int x, int, int) { return x < 15 ? 0 : 255; }).release();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32876));
  const CZvImage& m = *doc->m_pImage;
  const int stride = (3 * m.width + 3) & ~3;
  EXPECT_EQ(m.resultPixels[6 * stride + 3 * 14], 255);
  EXPECT_EQ(m.resultPixels[6 * stride + 3 * 2], 0);
  EXPECT_EQ(m.resultPixels[6 * stride + 3 * 27], 0);
}

}  // namespace
