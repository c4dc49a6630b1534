// The cell pass with its draws made ahead and its tiles placed on workers
// gives the mosaic, the lists, the last tile and the generator state of the
// plain pass, also when a tile is disabled in the middle of the pass or no
// thread can start; the placed cells reach the mosaic view on screen.
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QImage>
#include <QPixmap>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/rqv_view.h"
#include "build_fixture.h"
#include "mosaic/tile_temp_cache.h"
#include "platform/crt_rand.h"
#include "support/thread_limit.h"

namespace zvtest {
namespace {

class CellPassTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    for (int i = 0; i < 30; ++i)
      AddTile(MakeImage(20 + i % 7, 16 + i % 5, [i](int x, int y, int c) {
        return (x * (i % 9 + 2) + y * (c + 3) * (i % 4 + 1) + i * 37 + c * 11) & 0xFF;
      }));
    Configure(12, 9, 8, 6, 3);
    doc->m_candidateCount = 6;
    doc->m_scatter = 40;
    doc->m_weight1 = 50;
    doc->m_weight2 = 30;
    doc->m_weight3 = 20;
    doc->m_correctTiles = 1;
    doc->m_tileCorrection = 30;
    doc->m_tileEnabled[4] = 0;
    // Tile 7's temporary can never be written: it is disabled at the first
    // cell that chooses it, and the draws from there on change.
    doc->m_tileTempPaths[7] = dir.filePath(QStringLiteral("missing/folder/t.tmp"));
  }
  std::unique_ptr<CZvImage> Background() const {
    return MakeImage(96, 54, [](int x, int y, int c) { return (x * x / 5 + y * 7 + c * 70 + x * y / 3) & 0xFF; });
  }

  struct Result {
    QByteArray mosaic, lastTile;
    std::vector<int> cellTiles, candidates, uses, enabled;
    std::vector<double> distances;
    unsigned int state = 0;
    bool tempsGone = false;
    bool operator==(const Result&) const = default;
  };
  Result Build(int threads) {
    doc->m_buildThreads = threads;
    doc->m_tileEnabled.assign(doc->m_tileEnabled.size(), 1);
    doc->m_tileEnabled[4] = 0;
    SetBackground(Background());
    doc->OnCreateHighQuality();
    EXPECT_EQ(doc->m_showingBackground, 0);
    const CZvImage* last = doc->m_pTileImage;
    EXPECT_NE(last, nullptr);
    return {Mosaic(),          last ? Bytes(*last, last->resultPixels) : QByteArray(),
            doc->m_cellTiles,  doc->m_candidates,
            doc->m_tileUseCounts, doc->m_tileEnabled,
            doc->m_distances,  crt::State(),
            TempsGone()};
  }
};

TEST_F(CellPassTest, WorkersGiveThePlainPassMosaic) {
  for (int model : {0, 1}) {
    SCOPED_TRACE(model == 0 ? "RGB" : "HSB");
    doc->m_colorModel = model;
    const Result plain = Build(0);
    EXPECT_TRUE(plain.tempsGone);
    // The broken tile was chosen in the pass, not at its first cell only.
    EXPECT_EQ(plain.enabled[7], 0);
    EXPECT_NE(std::find(plain.candidates.begin() + 1, plain.candidates.end(), 7), plain.candidates.end());
    EXPECT_EQ(std::count(plain.cellTiles.begin(), plain.cellTiles.end(), 7), 0);
    for (int threads : {1, 3}) {
      SCOPED_TRACE(threads);
      EXPECT_EQ(Build(threads), plain);
    }
    // With the temporaries no longer in memory when the cell pass starts,
    // each is read from its file the first time: every file is still there.
    zv::SetPumpHook([this, cleared = false]() mutable {
      if (cleared || doc->m_orderCols.empty() || !doc->m_cellTiles.empty()) return;
      zv::TileTempCache::Clear();
      cleared = true;
    });
    EXPECT_EQ(Build(3), plain);
    zv::SetPumpHook({});
  }
}

TEST_F(CellPassTest, BuildWithoutAnyNewThreadGivesTheSameMosaic) {
  const Result threaded = Build(-1);
  const ScopedNoNewThreads noThreads;
  const int refusedBefore = RefusedThreadStarts();
  EXPECT_EQ(Build(-1), threaded);
  EXPECT_GT(RefusedThreadStarts(), refusedBefore);
}

TEST_F(CellPassTest, AbortAmongTheDrawsAheadRestoresTheBackground) {
  const Result finished = Build(3);
  doc->OnBack();
  SetBackground(Background());
  const QByteArray before = Mosaic();
  ui.messages.clear();
  zv::SetPumpHook([this] {
    if (doc->m_cellTiles.size() == 40) doc->RequestBuildAbort();
  });
  doc->OnCreateHighQuality();
  zv::SetPumpHook({});
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("処理を中止しました。")});
  EXPECT_EQ(Mosaic(), before);
  EXPECT_EQ(doc->m_cellTiles, finished.cellTiles);
  EXPECT_TRUE(TempsGone());
  // Nothing of the stopped pass reaches the next build.
  EXPECT_EQ(Build(3), finished);
}

// The parts of the mosaic view painted, each with the number of cells placed
// when it was painted.
struct PaintedParts : QObject {
  CPixmondeDoc* doc = nullptr;
  std::vector<std::pair<QRegion, std::size_t>> paints;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      paints.emplace_back(static_cast<QPaintEvent*>(event)->region(), doc->m_cellTiles.size());
    return false;
  }
};

TEST_F(CellPassTest, EveryPlacedCellIsRepaintedAfterItsPlacement) {
  frame->resize(900, 600);
  frame->show();
  QApplication::processEvents();
  CRQVView* view = frame->MosaicView();
  ASSERT_TRUE(view && view->isVisible());
  PaintedParts parts;
  parts.doc = doc.get();
  view->viewport()->installEventFilter(&parts);
  // Slow enough that the window is pumped in the middle of the pass too.
  zv::SetPumpHook([] { QThread::usleep(1000); });
  Build(-1);
  zv::SetPumpHook({});
  QApplication::processEvents();
  view->viewport()->removeEventFilter(&parts);
  ASSERT_EQ(view->m_bFit, 1);
  const double z = view->m_zoom;
  // Cell entries are in raster order from the top-left cell after the build;
  // the cell at processing step k was placed before a paint of more than k cells.
  std::vector<int> stepOf(doc->m_cellTiles.size());
  for (std::size_t k = 0; k < doc->m_orderCols.size(); ++k)
    stepOf[std::size_t((doc->m_rows - 1 - doc->m_orderRows[k]) * doc->m_columns + doc->m_orderCols[k])] = int(k);
  // The view follows the pass: it paints placed cells in the middle of it,
  // not only the whole pane after the resize.
  const QRegion whole(view->viewport()->rect());
  const int midPassCellPaints = int(std::count_if(parts.paints.begin(), parts.paints.end(), [&](const auto& paint) {
    return paint.second > 0 && paint.second < doc->m_cellTiles.size() && paint.first != whole;
  }));
  EXPECT_GT(midPassCellPaints, 0);
  for (int row = 0; row < doc->m_rows; ++row)
    for (int col = 0; col < doc->m_columns; ++col) {
      // The cell's whole device pixels inside its scaled rectangle.
      const QRect cell(int(std::ceil(col * doc->m_tileWidth * z)), int(std::ceil(row * doc->m_tileHeight * z)),
                       int(doc->m_tileWidth * z) - 1, int(doc->m_tileHeight * z) - 1);
      const std::size_t step = std::size_t(stepOf[std::size_t(row * doc->m_columns + col)]);
      const bool shown = std::any_of(parts.paints.begin(), parts.paints.end(), [&](const auto& paint) {
        return paint.second > step && paint.first.contains(cell);
      });
      EXPECT_TRUE(shown) << "cell " << col << ", " << row << " placed at step " << step;
    }
  // What the window shows is the finished mosaic, as a fresh paint draws it.
  const QPoint at = view->viewport()->mapTo(frame.get(), QPoint(0, 0));
  const QImage shown = frame->screen()
                           ->grabWindow(frame->winId(), at.x(), at.y(), view->viewport()->width(),
                                        view->viewport()->height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage fresh = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), fresh.size());
  EXPECT_TRUE(shown == fresh);
}

}  // namespace
}  // namespace zvtest
