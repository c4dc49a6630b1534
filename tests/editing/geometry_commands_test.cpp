// 拡大・縮小, 綺麗に縮小 and the reduced-image commands through the real
// handlers, with the user scripted in their dialogs.
#include <gtest/gtest.h>

#include "dialogs/tone/reduced_image_dlg.h"
#include "dialogs/tone/resize_dlg.h"
#include "dialogs/tone/smooth_shrink_dlg.h"
#include "editing/edit_fixture.h"

namespace {

// Command ids passed to the fixture's Dispatch.
constexpr int kFlipVertical = 32873;
constexpr int kResize = 33006;
constexpr int kShrinkSmooth = 33007;
constexpr int kReducedWoven = 33056;
constexpr int kReducedTranslucent = 33057;
constexpr int kReducedKaleidoscope = 33058;
constexpr int kUndo = 32884;

class GeometryCommands : public zvtest::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // Example pixel: (x 1, y 1, channel 0) is 3 + 5 = 8; the masking keeps every value within
    // 0..255.
    Picture(zvtest::MakeImage(300, 200, [](int x, int y, int c) { return (x * 3 + y * 5 + c * 11) & 255; }));
  }
  // The picture as a routine would leave it: run(copy) on a copy of the result.
  QByteArray Expected(const std::function<void(CZvImage&)>& run) {
    // A zeroed picture of the same size has the same BufferSize, so the whole result buffer can be
    // copied across.
    auto copy = zvtest::MakeImage(doc->m_pImage->width, doc->m_pImage->height, [](int, int, int) { return 0; });
    std::memcpy(copy->resultPixels, doc->m_pImage->resultPixels, doc->m_pImage->BufferSize());
    // The routines read the source, so the copy's result becomes its source first, as in the real
    // handler.
    copy->CopyResultToSource();
    run(*copy);
    return zvtest::Bytes(*copy, copy->resultPixels);
  }
};

TEST_F(GeometryCommands, ResizeRunsTheChosenInterpolationRefitsAndUndoes) {
  struct Case {
    int interpolation;
    void (CZvImage::*routine)(int, int);
  } cases[] = {{0, &CZvImage::ResizeNearest}, {1, &CZvImage::ResizeBilinear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interpolation);
    // Gives undo a state to go back to after the resize.
    ASSERT_TRUE(Dispatch(kFlipVertical));  // a state to come back to
    const QByteArray before = Shown();
    // Computed from the flipped picture, before the dispatch changes it.
    const QByteArray want = Expected([&](CZvImage& m) { (m.*c.routine)(150, 100); });
    // A fitted view lets the test check that the resize refits it.
    frame->PictureView()->m_bFit = 1;
    Answer<CResizeDlg>([&](CResizeDlg& d) {
      EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_WIDTH), QStringLiteral("300"));
      d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("150"));  // the height follows: 100
      d.SetCurSel(CResizeDlg::IDC_INTERPOLATION, c.interpolation);
      d.accept();
    });
    ASSERT_TRUE(Dispatch(kResize));
    ASSERT_EQ(doc->m_pImage->width, 150);
    ASSERT_EQ(doc->m_pImage->height, 100);
    EXPECT_EQ(Shown(), want);
    // Twice the new height: 2 × 100. The smooth shrink and reduced-image tests follow the same
    // rule with 2 × 13 and 2 × 200.
    EXPECT_EQ(ProgressUpper(), 200);
    EXPECT_EQ(Rows().last(), QStringLiteral("拡大・縮小"));
    // The snapshot written for the current history state records the new width.
    EXPECT_EQ(CZvImage::ReadSnapshotWidth(doc->GetHistoryPath(doc->m_historyCurrent).toUtf8().constData()), 150);
    // The view was refitted to the new size.
    CPixmondeView* view = frame->PictureView();
    // Clearing the zoom and recomputing it must give the same value, so the stored zoom already
    // fitted the 150 × 100 picture.
    const float zoom = view->m_zoom;
    view->m_zoom = -1;
    view->UpdateZoom();
    EXPECT_EQ(view->m_zoom, zoom);
    EXPECT_EQ(view->m_displayMode, 4);

    // Undo must restore the 300-wide flipped state exactly.
    ASSERT_TRUE(Dispatch(kUndo));
    EXPECT_EQ(doc->m_pImage->width, 300);
    EXPECT_EQ(Shown(), before);
  }
}

TEST_F(GeometryCommands, SmoothShrinkLeavesOutWhiteOnlyWhileTheBoxIsChecked) {
  // White stripes between coloured ones: left out, the averages keep the
  // colours; with the box unchecked they take their share.
  Picture(zvtest::MakeImage(60, 40, [](int x, int, int c) { return x % 3 == 0 ? 255 : 40 + c * 30; }));
  for (int checked : {0, 1}) {
    SCOPED_TRACE(checked);
    // Checked passes white as the colour to leave out; unchecked passes kNoIgnoredColor, so white
    // is averaged in.
    const COLORREF left = checked ? RGB(255, 255, 255) : CZvImage::kNoIgnoredColor;
    // Height 40 × 20 / 60 = 13.33, truncated to 13.
    const QByteArray want = Expected([&](CZvImage& m) { m.ShrinkSmooth(20, 13, left); });
    Answer<CSmoothShrinkDlg>([&](CSmoothShrinkDlg& d) {
      d.CheckDlgButton(CSmoothShrinkDlg::IDC_IGNORE, checked);
      d.SetDlgItemText(CSmoothShrinkDlg::IDC_WIDTH, QStringLiteral("20"));  // height 40 × 20 / 60
      EXPECT_TRUE(d.IsDlgItemEnabled(zv::IDOK));
      d.accept();
    });
    ASSERT_TRUE(Dispatch(kShrinkSmooth));
    ASSERT_EQ(doc->m_pImage->width, 20);
    ASSERT_EQ(doc->m_pImage->height, 13);
    EXPECT_EQ(Shown(), want);
    EXPECT_EQ(ProgressUpper(), 26);
    EXPECT_EQ(Rows().last(), QStringLiteral("綺麗に縮小"));
    // A fresh copy of the same stripes, so the unchecked and checked runs start from identical
    // pixels.
    Picture(zvtest::MakeImage(60, 40, [](int x, int, int c) { return x % 3 == 0 ? 255 : 40 + c * 30; }));
  }
  // Both runs differ: white counted in one, left out in the other.
  ASSERT_EQ(doc->m_historyLast, 2);
  // The saved states differ, so the box changed the averages.
  EXPECT_NE(zvtest::ReadFile(doc->GetHistoryPath(1)), zvtest::ReadFile(doc->GetHistoryPath(2)));
}

TEST_F(GeometryCommands, ResizingAOnePixelHighPictureReadsOnlyItsRow) {
  Picture(zvtest::MakeImage(5, 1, [](int x, int, int c) { return 40 * x + c; }));
  Answer<CResizeDlg>([](CResizeDlg& d) {
    // Aspect unchecked, so the height of 3 is taken as typed.
    d.CheckDlgButton(CResizeDlg::IDC_KEEP_ASPECT, 0);
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("9"));
    d.SetDlgItemText(CResizeDlg::IDC_HEIGHT, QStringLiteral("3"));
    d.accept();
  });
  ASSERT_TRUE(Dispatch(kResize));
  const CZvImage& m = *doc->m_pImage;
  ASSERT_EQ(m.height, 3);
  // Column 8 lies at 8 × 4 / 9 = 3.56: 120 × 0.44 + 160 × 0.56; every row is
  // the one row, with no term from a row above it.
  const BYTE* row0 = m.resultPixels;
  // The left edge copies pixel 0 (value 0) unchanged.
  EXPECT_EQ(row0[0], 0);
  EXPECT_EQ(row0[8 * 3], 142);
  // Rows 1 and 2 must equal row 0 over all 27 bytes (9 pixels × 3).
  for (int i = 1; i < 3; ++i) EXPECT_EQ(QByteArray((const char*)m.resultPixels + i * m.Stride(), 27),
                                        QByteArray((const char*)row0, 27));
}

TEST_F(GeometryCommands, ReducedImagesShowTheirCaptionAndRunTheirPattern) {
  struct Case {
    int id;
    const char* caption;
    void (CZvImage::*routine)(int);
  } cases[] = {
      {kReducedWoven, "縮小画像（織り込む）", &CZvImage::ReducedImageWoven},
      {kReducedTranslucent, "縮小画像（半透明）", &CZvImage::ReducedImageTranslucent},
      {kReducedKaleidoscope, "縮小画像（万華鏡）", &CZvImage::ReducedImageKaleidoscope},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QString caption;
    int divisor = 0;
    Answer<CReducedImageDlg>([&](CReducedImageDlg& d) {
      caption = d.windowTitle();
      // The dialog opens with a divisor of 10; the test sets 4.
      divisor = d.GetSliderPos(CReducedImageDlg::IDC_DIVISOR);
      d.SetSliderPos(CReducedImageDlg::IDC_DIVISOR, 4);
      d.accept();
    });
    // Built before the dispatch, from the untouched 300 × 200 picture.
    const QByteArray want = Expected([&](CZvImage& m) { (m.*c.routine)(4); });
    ASSERT_TRUE(Dispatch(c.id));
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(divisor, 10);
    EXPECT_EQ(Shown(), want);
    EXPECT_EQ(Rows().last(), QString::fromUtf8(c.caption));
    // The picture keeps its height of 200, so the bound is 2 × 200.
    EXPECT_EQ(ProgressUpper(), 400);
  }
}

// These commands open no dialog; each must leave the routine's result and its own history label.
TEST_F(GeometryCommands, HalfFlipsRunTheirRoutine) {
  struct Case {
    int id;
    const char* label;
    void (CZvImage::*routine)();
  } cases[] = {
      {33043, "水平に半分を反転", &CZvImage::HalfFlipHorizontal},
      {33044, "垂直に半分を反転", &CZvImage::HalfFlipVertical},
      {33045, "水平・垂直に半分を反転", &CZvImage::HalfFlipBoth},
  };
  for (const Case& c : cases) {
    const QByteArray want = Expected([&](CZvImage& m) { (m.*c.routine)(); });
    ASSERT_TRUE(Dispatch(c.id));
    EXPECT_EQ(Shown(), want) << c.label;
    EXPECT_EQ(Rows().last(), QString::fromUtf8(c.label));
  }
}

TEST_F(GeometryCommands, CancelAndRefusedSizesLeaveEverythingAsItWas) {
  ASSERT_TRUE(Dispatch(kFlipVertical));
  const Everything before = Capture();
  // A size the picture layer cannot hold is refused inside the dialog, which
  // the user then cancels.
  Answer<CResizeDlg>([](CResizeDlg& d) {
    d.CheckDlgButton(CResizeDlg::IDC_KEEP_ASPECT, 0);
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("30000"));
    d.SetDlgItemText(CResizeDlg::IDC_HEIGHT, QStringLiteral("30000"));
    d.accept();
    d.reject();
  });
  Dispatch(kResize);
  EXPECT_EQ(ui.messages, std::vector<QString>{QString::fromUtf8(zv::kPictureTooLarge)});
  Answer<CSmoothShrinkDlg>([](CSmoothShrinkDlg& d) {
    d.SetDlgItemText(CSmoothShrinkDlg::IDC_WIDTH, QStringLiteral("20"));
    d.reject();
  });
  Dispatch(kShrinkSmooth);
  for (int id : {kReducedWoven, kReducedTranslucent, kReducedKaleidoscope}) {
    Answer<CReducedImageDlg>([](CReducedImageDlg& d) { d.reject(); });
    Dispatch(id);
  }
  // Five dialogs: resize, smooth shrink and the three reduced images; each was shown and none
  // changed anything.
  EXPECT_EQ(ui.dialogsShown, 5);
  EXPECT_TRUE(Capture() == before);
}

}  // namespace
