// The tile mask (33120, 33121): which cells it blacks out, that switching it
// off gives back the mosaic byte for byte, the mask dialog, and when the two
// commands are enabled.
#include <gtest/gtest.h>

#include <QFile>
#include <QSlider>

#include <set>
#include <utility>

#include "app/pixmonde_doc.h"
#include "mosaic/settings_dialog_support.h"
#include "mosaic/tile_mask_dlg.h"
#include "support/test_helpers.h"

namespace {

using Cell = std::pair<int, int>;  // column, buffer row of cells

// A finished 4 × 3-cell mosaic of 3 × 2-pixel tiles (12 × 6 pixels, rows
// padded) whose pixels are all non-black, with a processing order that is
// not raster order.
struct TileMask : ::testing::Test {
  static constexpr int kTileW = 3, kTileH = 2, kCols = 4, kRows = 3;

  TileMask() {
    doc.m_pBackground = zvtest::MakeImage(kCols * kTileW, kRows * kTileH, [](int x, int y, int c) {
                          return 1 + (x * 7 + y * 13 + c * 29) % 250;
                        }).release();
    doc.m_lastTileWidth = kTileW;
    doc.m_lastTileHeight = kTileH;
    doc.m_tileWidth = kTileW;
    doc.m_tileHeight = kTileH;
    const Cell order[] = {{2, 1}, {0, 0}, {3, 2}, {1, 1}, {0, 2}, {3, 0},
                          {1, 0}, {2, 2}, {0, 1}, {3, 1}, {2, 0}, {1, 2}};
    for (const Cell& c : order) {
      doc.m_orderCols.push_back(c.first);
      doc.m_orderRows.push_back(c.second);
    }
    doc.m_maskCount = kCols * kRows / 2;
    doc.m_showingBackground = 0;
    doc.m_hasSnapshot0 = 1;
    doc.m_hasSnapshot1 = 1;
    original = zvtest::Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels);
  }

  // The cells at processing positions first .. first + count - 1.
  std::set<Cell> Cells(int first, int count) const {
    std::set<Cell> cells;
    for (int i = first; i < first + count; ++i) cells.insert({doc.m_orderCols[i], doc.m_orderRows[i]});
    return cells;
  }

  // Every pixel is black inside the given cells and unchanged elsewhere.
  void ExpectMasked(const std::set<Cell>& black) const {
    const CZvImage& p = *doc.m_pBackground;
    const QByteArray now = zvtest::Bytes(p, p.resultPixels);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        for (int c = 0; c < 3; ++c) {
          const int at = y * p.Stride() + x * 3 + c;
          const bool masked = black.count({x / kTileW, y / kTileH}) > 0;
          ASSERT_EQ(now[at], masked ? char(0) : original[at]) << "pixel " << x << "," << y;
        }
  }

  // Runs 33120 with the dialog answered: slider at count, place button, OK.
  void SetMask(int count, int place) {
    script.dialogHandlers.push_back([count, place](QDialog& d) {
      auto& dlg = dynamic_cast<CTileMaskDlg&>(d);
      dlg.SetSliderPos(1278, count);
      zvtest::Click(dlg, place == 0 ? 1059 : 1060);
      dlg.accept();
      return 0;
    });
    doc.HandleCommand(33120);
  }

  bool Enabled(int id) {
    zv::CmdUI ui;
    ui.id = id;
    doc.UpdateCommand(ui);
    return ui.enabled;
  }
  bool Checked(int id) {
    zv::CmdUI ui;
    ui.id = id;
    doc.UpdateCommand(ui);
    return ui.checked;
  }

  CPixmondeDoc doc;
  zv::UiScript script;
  QByteArray original;
};

TEST_F(TileMask, PaintsTheFirstOrLastCellsAndTheToggleRestoresThem) {
  struct Case {
    int count, place, first;
  };
  const Case cases[] = {
      {5, 0, 0},   // 細かい部分: the first five cells filled
      {5, 1, 7},   // 粗い部分: the last five
      {0, 0, 0},   // nothing
      {0, 1, 12},  // nothing
      {12, 0, 0},  // all of it
      {12, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " place " << c.place);
    SetMask(c.count, c.place);
    EXPECT_EQ(doc.m_maskCount, c.count);
    EXPECT_EQ(doc.m_maskPlace, c.place);
    EXPECT_EQ(doc.m_maskDefined, 1);
    EXPECT_EQ(doc.m_maskShown, 1);
    ExpectMasked(Cells(c.first, c.count));

    doc.HandleCommand(33121);
    EXPECT_EQ(doc.m_maskShown, 0);
    EXPECT_EQ(zvtest::Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels), original);

    doc.HandleCommand(33121);
    EXPECT_EQ(doc.m_maskShown, 1);
    ExpectMasked(Cells(c.first, c.count));
    doc.HandleCommand(33121);  // off again: the next case starts unmasked
  }
}

TEST_F(TileMask, ANewCountWhileShownStartsFromTheUnmaskedMosaic) {
  SetMask(8, 0);
  SetMask(3, 0);
  ExpectMasked(Cells(0, 3));
  SetMask(4, 1);
  ExpectMasked(Cells(8, 4));
  doc.HandleCommand(33121);
  EXPECT_EQ(zvtest::Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels), original);
}

TEST_F(TileMask, PaintsWithTheLastBuildsTileSizeAndNeverOutsideThePicture) {
  // The settings were confirmed again with larger tiles after the build: the
  // cells still are those of the build.
  doc.m_tileWidth = 5;
  doc.m_tileHeight = 4;
  SetMask(12, 0);
  ExpectMasked(Cells(0, 12));
  doc.HandleCommand(33121);

  // A picture cut short of the last column and row of cells (11 × 5 pixels):
  // only what lies inside it turns black. The buffer holds one spare row and
  // the row padding is marked, so painting past either edge shows.
  auto* small = zvtest::MakeImage(11, 6, [](int, int, int) { return 200; }).release();
  small->height = 5;
  const int stride = small->Stride();
  for (int y = 0; y < 6; ++y)
    for (int pad = 33; pad < stride; ++pad) small->resultPixels[y * stride + pad] = 7;
  const QByteArray before(reinterpret_cast<const char*>(small->resultPixels), 6 * stride);
  delete doc.m_pBackground;
  doc.m_pBackground = small;
  doc.m_maskShown = 0;
  SetMask(12, 1);
  for (int i = 0; i < 6 * stride; ++i) {
    const bool inside = i < 5 * stride && i % stride < 33;
    ASSERT_EQ(small->resultPixels[i], inside ? 0 : BYTE(before[i])) << "byte " << i;
  }
  doc.HandleCommand(33121);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(small->resultPixels), 5 * stride), before.left(5 * stride));
}

TEST_F(TileMask, ForwardPaintsAShownMaskAgainOnTheReloadedMosaic) {
  // Snapshot 1 is this mosaic, snapshot 0 a plain background, as a build leaves them.
  ASSERT_TRUE(doc.m_pBackground->SaveSnapshot(QFile::encodeName(doc.GetSnapshotPath(1)).constData()));
  ASSERT_TRUE(zvtest::MakeSolid(20, 10, 9, 9, 9)->SaveSnapshot(QFile::encodeName(doc.GetSnapshotPath(0)).constData()));
  doc.m_backgroundWidth = 20;
  doc.m_backgroundHeight = 10;
  doc.m_mosaicWidth = kCols * kTileW;
  doc.m_mosaicHeight = kRows * kTileH;
  SetMask(5, 1);
  doc.HandleCommand(33101);  // 戻る
  EXPECT_EQ(doc.m_pBackground->width, 20);
  EXPECT_EQ(doc.m_maskShown, 1);
  doc.HandleCommand(33102);  // 進む
  EXPECT_EQ(doc.m_maskShown, 1);
  ExpectMasked(Cells(7, 5));
  doc.HandleCommand(33121);
  EXPECT_EQ(zvtest::Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels), original);
}

TEST_F(TileMask, DialogOpensOnTheDocumentsValuesAndCancelChangesNothing) {
  doc.m_maskPlace = 1;
  doc.m_maskCount = 6;
  int maximum = -1, position = -1, place = -2;
  QString shown, followed;
  script.dialogHandlers.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<CTileMaskDlg&>(d);
    auto* slider = qobject_cast<QSlider*>(dlg.GetDlgItem(1278));
    maximum = slider->maximum();
    position = dlg.GetSliderPos(1278);
    shown = dlg.GetDlgItemText(1279);
    place = dlg.GetRadioIndex(1059);
    slider->setValue(9);  // the user drags: the number follows
    followed = dlg.GetDlgItemText(1279);
    return 0;
  });
  doc.HandleCommand(33120);
  EXPECT_EQ(maximum, 12);
  EXPECT_EQ(position, 6);
  EXPECT_EQ(shown, "6");
  EXPECT_EQ(place, 1);
  EXPECT_EQ(followed, "9");
  EXPECT_EQ(doc.m_maskCount, 6);
  EXPECT_EQ(doc.m_maskDefined, 0);
  EXPECT_EQ(doc.m_maskShown, 0);
  EXPECT_EQ(zvtest::Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels), original);
}

TEST_F(TileMask, CommandsAreEnabledOnlyOnAShownMosaic) {
  // 33120: the mosaic is shown, a build has left snapshot 0, nothing runs.
  EXPECT_TRUE(Enabled(33120));
  doc.m_busy = 1;
  EXPECT_FALSE(Enabled(33120));
  doc.m_busy = 0;
  doc.m_hasSnapshot0 = 0;
  EXPECT_FALSE(Enabled(33120));
  doc.m_hasSnapshot0 = 1;
  doc.m_showingBackground = 1;
  EXPECT_FALSE(Enabled(33120));
  doc.m_showingBackground = 0;

  // 33121: only with a defined mask on the shown mosaic; checked while shown.
  EXPECT_FALSE(Enabled(33121));
  SetMask(2, 0);
  EXPECT_TRUE(Enabled(33121));
  EXPECT_TRUE(Checked(33121));
  doc.HandleCommand(33121);
  EXPECT_TRUE(Enabled(33121));
  EXPECT_FALSE(Checked(33121));
  doc.HandleCommand(33121);
  doc.m_showingBackground = 1;  // 戻る: the background is shown
  EXPECT_FALSE(Enabled(33121));
  EXPECT_FALSE(Checked(33121));

  // While a build runs both commands do nothing even when reached by id.
  doc.m_showingBackground = 0;
  doc.m_busy = 1;
  doc.HandleCommand(33121);
  EXPECT_EQ(doc.m_maskShown, 1);
  doc.HandleCommand(33120);
  EXPECT_EQ(script.dialogsShown, 1);
}

}  // namespace
