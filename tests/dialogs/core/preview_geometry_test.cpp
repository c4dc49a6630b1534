// Thumbnail scale, region frame, click mapping and the whole-picture pane.
#include <gtest/gtest.h>

#include "dialogs/core/preview_geometry.h"

namespace {

using zv::FrameRect;
using zv::OriginForPoint;
using zv::RegionOrigin;

TEST(PreviewGeometry, ScaleIsTheSmallerOfTheTwoRatios) {
  EXPECT_FLOAT_EQ(zv::ThumbnailScale(200, 200, 400, 100), 0.5f);  // width limits
  EXPECT_FLOAT_EQ(zv::ThumbnailScale(200, 100, 100, 400), 0.25f);  // height limits
  EXPECT_FLOAT_EQ(zv::ThumbnailScale(200, 200, 50, 50), 4.0f);
  EXPECT_EQ(zv::ThumbnailScale(200, 200, 0, 50), 0.0f);
  EXPECT_EQ(zv::ThumbnailScale(0, 200, 50, 50), 0.0f);
}

TEST(PreviewGeometry, FrameFollowsTheRegionAndIsCutToThePicture) {
  // 400 × 200 picture at 0.5, region 100 × 50 at the lower-left corner.
  EXPECT_EQ(zv::RegionFrame({0, 0}, 100, 50, 0.5f, 400, 200), (FrameRect{1, 75, 49, 99}));
  // At the top-right corner.
  EXPECT_EQ(zv::RegionFrame({300, 150}, 100, 50, 0.5f, 400, 200), (FrameRect{151, 0, 199, 24}));
  // A region larger than the picture is cut to the picture's scaled area.
  EXPECT_EQ(zv::RegionFrame({0, 0}, 1000, 1000, 0.5f, 400, 200), (FrameRect{1, 0, 200, 99}));
  // A region too small to show leaves an empty frame.
  EXPECT_EQ(zv::RegionFrame({0, 0}, 1, 1, 0.5f, 400, 200), (FrameRect{}));
}

TEST(PreviewGeometry, ClickPutsTheRegionsLowerLeftCornerAndKeepsItInside) {
  // 400 × 200 picture shown at 0.5 (a 200 × 100 area), region 100 × 50.
  struct Case {
    int px, py;
    RegionOrigin origin;
  } cases[] = {
      {0, 99, {0, 1}},        // last pane row: y = 200 − 1 − trunc(99 / 0.5)
      {0, 98, {0, 3}},
      {10, 50, {20, 99}},     // y = 200 − 1 − 100
      {0, 0, {0, 150}},       // the very top: the region's top edge on the top row
      {199, 0, {300, 150}},   // top-right, pushed back inside
      {500, 500, {300, 0}},   // past the pane: clamped
      {-40, -40, {0, 150}},   // dragged out to the top-left
  };
  for (const Case& c : cases)
    EXPECT_EQ(OriginForPoint(c.px, c.py, 0.5f, 400, 200, 100, 50), c.origin) << c.px << "," << c.py;
  // The top row of the pane reaches buffer row H − 1: with a one-row region
  // the click at the top puts it on the picture's top row.
  EXPECT_EQ(OriginForPoint(0, 0, 0.5f, 400, 200, 1, 1), (RegionOrigin{0, 199}));
  // The last pane row of the picture reaches buffer row 0.
  EXPECT_EQ(OriginForPoint(0, 99, 0.5f, 400, 200, 1, 1), (RegionOrigin{0, 1}));
  EXPECT_EQ(OriginForPoint(0, 199, 1.0f, 400, 200, 1, 1), (RegionOrigin{0, 0}));
}

TEST(PreviewGeometry, PictureSmallerThanTheRegionAlwaysGetsOriginZero) {
  for (int px : {0, 30, 300})
    for (int py : {0, 30, 300}) EXPECT_EQ(OriginForPoint(px, py, 4.0f, 50, 40, 100, 100), (RegionOrigin{0, 0}));
  EXPECT_EQ(OriginForPoint(10, 10, 0.0f, 50, 40, 10, 10), (RegionOrigin{0, 0}));  // no scale yet
}

TEST(PreviewGeometry, WholePicturePaneKeepsTheAspectWithSidesOfAtLeastOne) {
  EXPECT_EQ(zv::FittedPane(200, 200, 400, 100), (zv::PaneSize{200, 50}));
  EXPECT_EQ(zv::FittedPane(200, 200, 100, 400), (zv::PaneSize{50, 200}));
  EXPECT_EQ(zv::FittedPane(200, 100, 100, 100), (zv::PaneSize{100, 100}));  // the height limits
  EXPECT_EQ(zv::FittedPane(200, 200, 10000, 1), (zv::PaneSize{200, 1}));    // never 0 high
  EXPECT_EQ(zv::FittedPane(200, 200, 1, 10000), (zv::PaneSize{1, 200}));
}

// The picture drawn into its fitted pane covers it to the last column and
// row (at most one pixel beyond, the one the fitting rounded away), over
// pictures of every proportion, reduced and enlarged; a pane of other
// proportions keeps the fitting scale and its margin.
TEST(PreviewGeometry, TheFittedPaneIsFilledToItsLastColumnAndRow) {
  const auto drawn = [](float s, int side) { return static_cast<int>(s * static_cast<float>(side)); };
  int checked = 0;
  for (const auto& [pw, ph] : {std::pair{420, 360}, std::pair{300, 421}})
    for (int W = 7; W < 3000; W += 37)
      for (int H = 5; H < 3000; H += 41) {
        const zv::PaneSize pane = zv::FittedPane(pw, ph, W, H);
        if (pane.width < 2 || pane.height < 2) continue;  // a picture of one thin line
        const float s = zv::PaneFillingScale(pane.width, pane.height, W, H);
        ASSERT_GE(drawn(s, W), pane.width) << W << "x" << H;
        ASSERT_GE(drawn(s, H), pane.height) << W << "x" << H;
        ASSERT_LE(drawn(s, W), pane.width + 1) << W << "x" << H;
        ASSERT_LE(drawn(s, H), pane.height + 1) << W << "x" << H;
        ++checked;
      }
  EXPECT_GT(checked, 5000);
  EXPECT_FLOAT_EQ(zv::PaneFillingScale(200, 200, 400, 100), zv::ThumbnailScale(200, 200, 400, 100));
  EXPECT_EQ(zv::PaneFillingScale(0, 200, 400, 100), 0.0f);
}

}  // namespace
