// The mosaic view: cell hit test while dragging over the mosaic, fit and
// actual size, painting and its context menu.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/rqv_view.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// A finished mosaic of 10 × 8 cells of 50 × 50 pixels; cell c holds tile 100 + c
// of a list of 180 tiles that is still the one the build read.
struct MosaicView : ::testing::Test {
  MosaicView() {
    zv::CommandRouter::SetChain([this] { return std::vector<zv::CommandTarget*>{&view, &doc}; });
    doc.m_pBackground = zvtest::MakeSolid(500, 400, 10, 20, 30).release();
    doc.m_columns = doc.m_lastColumns = 10;
    doc.m_rows = doc.m_lastRows = 8;
    doc.m_tileWidth = doc.m_tileHeight = 50;
    doc.m_lastTileWidth = doc.m_lastTileHeight = 50;
    for (int c = 0; c < 80; ++c) doc.m_cellTiles.push_back(100 + c);
    for (int t = 0; t < 180; ++t) doc.m_tilePaths.push_back(QStringLiteral("/tiles/%1.jpg").arg(t));
    doc.m_cellTilePaths = doc.m_tilePaths;
    doc.m_showingBackground = 0;
    view.SetCellHitHandler([this](int tile) { shown.push_back(tile); });
    view.resize(250, 200);
    view.show();
    view.OnInitialUpdate();
    QCoreApplication::processEvents();
  }
  ~MosaicView() override { zv::CommandRouter::SetChain({}); }
  void Press(QPoint at) { Mouse(view.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton); }
  void Move(QPoint at) { Mouse(view.viewport(), QEvent::MouseMove, at, Qt::NoButton); }
  void Release(QPoint at) { Mouse(view.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton); }

  zv::UiScript ui;
  CPixmondeDoc doc;
  CRQVView view;
  std::vector<int> shown;  // tiles shown, in order
};

TEST_F(MosaicView, FittedPointFindsItsCell) {
  view.resize(300, 200);
  EXPECT_TRUE(zv::CommandRouter::Dispatch(33095));
  QCoreApplication::processEvents();  // the scroll bars go, the pane grows, the zoom follows
  ASSERT_FLOAT_EQ(view.m_zoom, 0.5f);  // the picture shows as 250 × 200
  Press(QPoint(30, 60));
  EXPECT_EQ(view.m_hitCol, 1);
  EXPECT_EQ(view.m_hitRow, 2);
  EXPECT_EQ(view.m_lastCell, 21);
  EXPECT_EQ(view.CellText(), "001_002");
  Move(QPoint(249, 199));
  EXPECT_EQ(view.m_lastCell, 79);
  Move(QPoint(260, 10));  // right of the picture: nothing
  EXPECT_EQ(view.m_lastCell, 79);
  EXPECT_EQ(shown, (std::vector<int>{121, 179}));
}

TEST_F(MosaicView, DraggingLoadsATileOncePerCellEntered) {
  Press(QPoint(10, 10));
  Move(QPoint(40, 20));   // same cell
  Move(QPoint(149, 0));   // column 2, row 0 at 1:1
  Move(QPoint(20, 20));   // back to the first cell
  Release(QPoint(20, 20));
  EXPECT_EQ(shown, (std::vector<int>{100, 102, 100}));
  EXPECT_EQ(view.CellText(), "000_000");

  // After the release a move hits nothing; the builds' call acts only while held.
  Move(QPoint(60, 60));
  view.SelectCellAt(0, 0);
  EXPECT_EQ(shown.size(), 3u);

  // A release lost to another window: the next move without the button ends the hold.
  Press(QPoint(60, 60));
  QMouseEvent free(QEvent::MouseMove, QPoint(110, 10), view.viewport()->mapToGlobal(QPoint(110, 10)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &free);
  view.SelectCellAt(0, 0);
  EXPECT_EQ(shown, (std::vector<int>{100, 102, 100, 111}));
  EXPECT_FALSE(view.HasMouseCapture());
}

TEST_F(MosaicView, NothingIsHitOnTheBackgroundOrOutsideTheCells) {
  doc.m_showingBackground = 1;
  Press(QPoint(10, 10));
  Release(QPoint(10, 10));
  EXPECT_TRUE(shown.empty());

  // Fewer cells than the grid: a cell past the list changes nothing, and
  // later hits still work (the guard is released).
  doc.m_showingBackground = 0;
  doc.m_cellTiles.resize(12);
  Press(QPoint(10, 60));  // cell 10 exists
  Move(QPoint(110, 60));  // cell 12 does not
  EXPECT_EQ(view.m_lastCell, 10);
  EXPECT_EQ(view.CellText(), "000_001");
  Move(QPoint(60, 10));
  EXPECT_EQ(shown, (std::vector<int>{110, 101}));
  EXPECT_EQ(view.m_hitTestBusy, 0);
}

TEST_F(MosaicView, CellsFollowTheLastBuildNotLaterSettings) {
  // 戻る, settings confirmed with 25-pixel tiles (20 columns), 進む: the mosaic
  // shown is still the last build's 10 × 8 cells of 50 pixels.
  doc.m_tileWidth = doc.m_tileHeight = 25;
  doc.m_columns = 20;
  doc.m_rows = 16;
  Press(QPoint(60, 110));
  EXPECT_EQ(view.CellText(), "001_002");
  EXPECT_EQ(shown, std::vector<int>{121});
}

TEST_F(MosaicView, ScrolledPointsAreTestedWhereTheyLieOnThePicture) {
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
  const int right = view.viewport()->width() - 1;
  ASSERT_EQ(right + view.GetScrollPosition().x, 499);
  Press(QPoint(right, 0));
  EXPECT_EQ(view.m_lastCell, 9);
  // A narrower picture under the same scroll position: the pane's right edge
  // lies past the picture and must not wrap into a cell of the next row.
  delete doc.m_pBackground;
  doc.m_pBackground = zvtest::MakeSolid(300, 400, 0, 0, 0).release();
  Move(QPoint(right, 60));
  EXPECT_EQ(view.m_lastCell, 9);
  EXPECT_EQ(shown, std::vector<int>{109});
}

TEST_F(MosaicView, CellTextPadsToThreeDigits) {
  struct Case {
    int col, row;
    const char* text;
  };
  for (const Case& c : {Case{4, 12, "004_012"}, Case{0, 0, "000_000"}, Case{1234, 5, "1234_005"}}) {
    view.m_hitCol = c.col;
    view.m_hitRow = c.row;
    EXPECT_EQ(view.CellText(), c.text);
  }
}

TEST_F(MosaicView, FitCommandsAndPopupNeedTheBackground) {
  EXPECT_TRUE(zv::CommandRouter::Query(33096).checked);
  EXPECT_EQ(view.ScrollTotalSize(), QSize(500, 400));
  ui.popupAnswers.push_back(33095);
  Mouse(view.viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
  ASSERT_EQ(ui.popupMenus.size(), 1u);
  EXPECT_EQ(ui.popupMenus[0], (QStringList{"画面にフィット", "等倍で表示"}));
  EXPECT_EQ(view.m_bFit, 1);
  EXPECT_EQ(view.ScrollTotalSize(), QSize(0, 0));

  delete doc.m_pBackground;
  doc.m_pBackground = nullptr;
  EXPECT_FALSE(zv::CommandRouter::Query(33095).enabled);
  EXPECT_FALSE(zv::CommandRouter::Query(33096).enabled);
  Mouse(view.viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(ui.popupMenus.size(), 1u);
  const QImage grey = view.viewport()->grab().toImage();
  EXPECT_EQ(grey.pixel(5, 5), 0xFF808080);
}

TEST_F(MosaicView, PaintsTheMosaicAndRepaintsAPlacedCell) {
  QImage shownImage = view.viewport()->grab().toImage();
  EXPECT_EQ(shownImage.pixel(0, 0), qRgb(10, 20, 30));
  // A placed cell changes the picture; invalidating its rectangle shows it.
  CZvImage& mosaic = *doc.m_pBackground;
  for (int y = 350; y < 400; ++y)  // top-left cell: buffer rows 350..399
    for (int x = 0; x < 50; ++x) mosaic.resultPixels[y * mosaic.Stride() + x * 3 + 2] = 255;
  view.InvalidatePictureRect(CRect{0, 0, 50, 50});
  shownImage = view.viewport()->grab().toImage();
  EXPECT_EQ(shownImage.pixel(49, 49), qRgb(255, 20, 30));
  EXPECT_EQ(shownImage.pixel(50, 49), qRgb(10, 20, 30));
}

}  // namespace
