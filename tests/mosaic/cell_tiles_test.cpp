// The finished mosaic's cells after the tile list changed: a click on a cell
// selects the entry that holds the picture placed there, and no line at all
// when the list no longer holds it (a line of another list would name a
// picture that is not in the mosaic).
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "app/rqv_view.h"
#include "app/tile_list_box.h"
#include "build_fixture.h"

namespace zvtest {
namespace {

constexpr int kAddFile = 33098;
constexpr int kAddFolder = 33099;
constexpr int kClear = 33100;
constexpr int kCells = 7, kTile = 8;  // a mosaic of 7 × 7 cells of 8 × 8

class CellTilesTest : public BuildTest {
 protected:
  // A folder of solid 16 × 16 JPEGs, one per grey, named t0.jpg, t1.jpg, ...
  QString WriteFolder(const QString& name, const std::vector<int>& greys) {
    QDir().mkpath(dir.filePath(name));
    for (std::size_t i = 0; i < greys.size(); ++i) {
      const QString path = dir.filePath(QStringLiteral("%1/t%2.jpg").arg(name).arg(i));
      EXPECT_TRUE(MakeSolid(16, 16, greys[i], greys[i], greys[i])->SaveJpeg(QFile::encodeName(path).constData()));
    }
    return dir.filePath(name);
  }
  void AddFolder(const QString& folder) {
    ui.folderAnswers.push_back(folder);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFolder));
  }
  void AddFile(const QString& path) {
    ui.fileAnswers.push_back(path);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFile));
  }
  void ClearList() {
    ui.messageAnswers.push_back(zv::IDYES);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kClear));
    ASSERT_TRUE(doc->m_tilePaths.empty());
  }

  // A finished build from the folder: the path of the picture placed in each
  // cell (raster order from the top-left).
  std::vector<QString> BuildFrom(const QString& folder) {
    AddFolder(folder);
    Configure(kCells, kCells, kTile, kTile, 1);
    SetBackground(MakeImage(kCells * kTile, kCells * kTile, [](int x, int y, int) { return (x + y) * 2; }));
    doc->OnCreateHighQuality();
    EXPECT_EQ(doc->m_showingBackground, 0);
    std::vector<QString> placed;
    for (int t : doc->m_cellTiles) placed.push_back(doc->m_tilePaths[std::size_t(t)]);
    EXPECT_EQ(placed.size(), std::size_t(kCells * kCells));
    return placed;
  }

  // Presses and releases the left button over cell (col, row) of the mosaic
  // shown at 1:1, row 0 at the top; the path of the line then selected, or
  // "" for none.
  QString ClickCell(int col, int row) {
    frame->MosaicView()->OnActualSize();
    QWidget* pane = frame->MosaicView()->viewport();
    const QPoint at(col * kTile + kTile / 2, row * kTile + kTile / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QMouseEvent event(type, at, pane->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
      QCoreApplication::sendEvent(pane, &event);
    }
    const int line = frame->TileListBox()->GetCurSel();
    return line < 0 ? QString() : doc->m_tilePaths[std::size_t(frame->GetListCount() - 1 - line)];
  }

  // Clicks every cell: each selects the line of the picture placed there
  // while the list holds that picture, and no line otherwise (the picture
  // shown then stays). Returns how many cells selected a line.
  int ClickEveryCell(const std::vector<QString>& placed) {
    int selected = 0;
    for (int cell = 0; cell < kCells * kCells; ++cell) {
      const QString& path = placed[std::size_t(cell)];
      const bool listed = std::find(doc->m_tilePaths.begin(), doc->m_tilePaths.end(), path) != doc->m_tilePaths.end();
      const QString shownBefore = doc->m_picturePath;
      const QString line = ClickCell(cell % kCells, cell / kCells);
      EXPECT_EQ(line, listed ? path : QString()) << "cell " << cell;
      EXPECT_EQ(doc->m_picturePath, listed ? path : shownBefore) << "cell " << cell;
      EXPECT_EQ(frame->MosaicView()->CellText(),
                QStringLiteral("%1_%2").arg(cell % kCells, 3, 10, QLatin1Char('0')).arg(cell / kCells, 3, 10,
                                                                                       QLatin1Char('0')));
      if (!line.isEmpty()) ++selected;
    }
    return selected;
  }
};

TEST_F(CellTilesTest, CellsSelectOnlyEntriesThatHoldThePicturePlacedThere) {
  const QString first = WriteFolder(QStringLiteral("first"), {0, 40, 80, 120, 160, 200, 240});
  const QString other = WriteFolder(QStringLiteral("other"), {20, 60, 100, 140, 180, 220, 250, 10, 30});
  const std::vector<QString> placed = BuildFrom(first);
  ASSERT_GT(std::set<QString>(placed.begin(), placed.end()).size(), 2u);
  QStringList firstFiles;
  for (int i = 6; i >= 0; --i) firstFiles << QDir(first).filePath(QStringLiteral("t%1.jpg").arg(i));

  const struct {
    const char* name;
    bool clear;
    std::function<void()> fill;
    int selected;  // cells that select a line: -1 some but not all
  } cases[] = {
      {"the list the build read", false, [] {}, kCells * kCells},
      {"another folder", true, [&] { AddFolder(other); }, 0},
      {"another folder, then the top-left cell's picture", true,
       [&] {
         AddFolder(other);
         AddFile(placed[0]);
       },
       -1},
      {"the same folder again", true, [&] { AddFolder(first); }, kCells * kCells},
      {"the same pictures one by one, last first", true,
       [&] {
         for (const QString& path : firstFiles) AddFile(path);
       },
       kCells * kCells},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.clear) ClearList();
    c.fill();
    const int selected = ClickEveryCell(placed);
    if (c.selected >= 0) {
      EXPECT_EQ(selected, c.selected);
    } else {
      EXPECT_GT(selected, 0);
      EXPECT_LT(selected, kCells * kCells);
    }
  }
}

// A build from the new list that is aborted brings back the last finished
// mosaic's cells, which still name the pictures of the list that build read.
TEST_F(CellTilesTest, AbortedBuildFromANewListKeepsTheCellsOfTheFinishedMosaic) {
  const QString first = WriteFolder(QStringLiteral("first"), {0, 40, 80, 120, 160, 200, 240});
  const QString other = WriteFolder(QStringLiteral("other"), {20, 60, 100, 140, 180, 220, 250, 10, 30});
  const std::vector<QString> placed = BuildFrom(first);
  ClearList();
  AddFolder(other);
  doc->OnBack();
  zv::SetPumpHook([this] {
    if (doc->m_busy && doc->m_cellTiles.size() == 5) doc->RequestBuildAbort();
  });
  doc->OnCreateHighQuality();
  zv::SetPumpHook({});
  ASSERT_EQ(ui.messages.back(), QStringLiteral("処理を中止しました。"));
  doc->OnForward();
  ASSERT_EQ(doc->m_showingBackground, 0);
  EXPECT_EQ(ClickEveryCell(placed), 0);
}

}  // namespace
}  // namespace zvtest
