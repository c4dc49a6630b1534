// The tile list box: line texts, newest tile on top, selection and double
// click, and the guards for a running build and for stale indexes.
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

#include "app/pixmonde_view.h"
#include "app/tile_list_box.h"
#include "frame_fixture.h"
#include "image/zv_image.h"

namespace {

using zvtest::FrameTest;

TEST_F(FrameTest, LineTextShowsMarkCountAndName) {
  doc->m_tileNames = {QStringLiteral("a.jpg"), QStringLiteral("long.jpg")};
  doc->m_tileUseCounts = {12, 1234567};
  const struct {
    int t;
    bool enabled;
    const char* text;
  } cases[] = {
      {0, true, "○   000012   a.jpg"},
      {0, false, "×   000012   a.jpg"},
      {1, true, "○   1234567   long.jpg"},  // more than six digits: all of them
  };
  for (const auto& c : cases) EXPECT_EQ(frame->FormatTileListEntry(c.t, c.enabled), QString::fromUtf8(c.text));
}

TEST_F(FrameTest, NewestTileOnTopAndSelectionTranslatesIndexes) {
  int selChanges = 0;
  CTileListBox* box = frame->TileListBox();
  auto previous = box->onSelChange;
  box->onSelChange = [&] { ++selChanges; previous(); };

  AddTile(QStringLiteral("a.jpg"));
  AddTile(QStringLiteral("b.jpg"));
  AddTile(QStringLiteral("c.jpg"));
  EXPECT_EQ(frame->GetListCount(), 3);
  EXPECT_TRUE(frame->GetListText(0).endsWith(QStringLiteral("c.jpg")));
  EXPECT_TRUE(frame->GetListText(2).endsWith(QStringLiteral("a.jpg")));

  frame->SelectTileListEntry(0);  // tile 0 is the last line
  EXPECT_EQ(box->GetCurSel(), 2);
  doc->m_tileUseCounts[1] = 7;
  doc->m_tileEnabled[1] = 0;
  frame->RefreshTileListEntry(1);
  EXPECT_EQ(frame->GetListText(1), QStringLiteral("×   000007   b.jpg"));
  EXPECT_EQ(box->GetCurSel(), 1);

  // The program's own insertions, refreshes and selections never run the
  // selection handler (it would load a picture inside a build).
  EXPECT_EQ(selChanges, 0);
  EXPECT_EQ(doc->m_pImage, nullptr);

  // Indexes outside the list change nothing.
  frame->SelectTileListEntry(5);
  frame->SelectTileListEntry(-1);
  frame->RefreshTileListEntry(9);
  EXPECT_EQ(box->GetCurSel(), 1);
  EXPECT_EQ(frame->GetListCount(), 3);

  frame->ClearTileList();
  EXPECT_EQ(frame->GetListCount(), 0);
  frame->ShowSelectedTile();  // no line selected: nothing to show
  EXPECT_EQ(doc->m_pImage, nullptr);
}

TEST_F(FrameTest, ProgramSelectionsShowAtThePumpAndLinesAreRewrittenInPlace) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) AddTile(QString::fromUtf8(name));
  CTileListBox* box = frame->TileListBox();
  QListWidgetItem* lineOfB = box->item(3);
  for (int t = 0; t < 5; ++t) {
    doc->m_tileUseCounts[std::size_t(t)] = t + 1;
    frame->RefreshTileListEntry(t);
  }
  // The last selection answers at once; each line keeps its place and gets its new text.
  EXPECT_EQ(box->GetCurSel(), 0);
  EXPECT_TRUE(box->GetSel(0));
  EXPECT_FALSE(box->GetSel(4));
  EXPECT_EQ(box->item(3), lineOfB);
  EXPECT_EQ(lineOfB->text(), QStringLiteral("○   000002   b.jpg"));
  QCoreApplication::processEvents();
  ASSERT_EQ(box->selectedItems().size(), 1);
  EXPECT_EQ(box->selectedItems().front(), box->item(0));
  EXPECT_EQ(box->currentRow(), 0);

  // A selection not shown yet is shown before a line is inserted, and moves with the lines.
  frame->SelectTileListEntry(2);
  AddTile(QStringLiteral("f.jpg"));
  EXPECT_EQ(box->GetCurSel(), 3);
  EXPECT_EQ(box->currentRow(), 3);

  // The user's own choice wins over a selection the program has not shown yet.
  frame->SelectTileListEntry(0);
  box->setCurrentRow(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(box->GetCurSel(), 1);
  EXPECT_EQ(box->currentRow(), 1);
}

TEST_F(FrameTest, ProgramSelectionsAreShownAtMostTenTimesASecond) {
  CTileListBox* box = frame->TileListBox();
  // The test steps the clock and runs the shows that were put off itself.
  qint64 now = 5000;
  std::vector<std::pair<qint64, std::function<void()>>> putOff;
  box->SetPacing({[&] { return now; }, [&](qint64 wait, std::function<void()> show) { putOff.emplace_back(wait, std::move(show)); }});
  auto runPutOff = [&] {
    for (auto& [wait, show] : std::exchange(putOff, {})) show();
  };
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) AddTile(QString::fromUtf8(name));
  runPutOff();
  now += 1000;

  frame->SelectTileListEntry(0);  // the bottom line
  ASSERT_EQ(putOff.size(), 1u);
  EXPECT_EQ(putOff[0].first, 0);  // long after the last show: at once
  runPutOff();
  EXPECT_EQ(box->currentRow(), 2);

  // 30 ms later two more selections: the program has the last at once, and
  // one show, 100 ms after the last, serves both.
  now += 30;
  frame->SelectTileListEntry(1);
  frame->SelectTileListEntry(2);
  ASSERT_EQ(putOff.size(), 1u);
  EXPECT_EQ(putOff[0].first, 70);
  EXPECT_EQ(box->currentRow(), 2);
  EXPECT_EQ(box->GetCurSel(), 0);
  now += 70;
  runPutOff();
  EXPECT_EQ(box->currentRow(), 0);

  now += 150;
  frame->SelectTileListEntry(1);
  ASSERT_EQ(putOff.size(), 1u);
  EXPECT_EQ(putOff[0].first, 0);
  runPutOff();
  EXPECT_EQ(box->currentRow(), 1);
  box->SetPacing({});
}

TEST_F(FrameTest, DoubleClickTogglesTheTileAndKeepsItSelected) {
  AddTile(QStringLiteral("a.jpg"), 7);
  AddTile(QStringLiteral("b.jpg"));
  CTileListBox* box = frame->TileListBox();
  box->SetCurSel(1);  // tile 0
  frame->OnDblClkTileList();
  EXPECT_EQ(doc->m_tileEnabled[0], 0);
  EXPECT_EQ(frame->GetListText(1), QStringLiteral("×   000007   a.jpg"));
  EXPECT_EQ(box->GetCurSel(), 1);
  frame->OnDblClkTileList();
  EXPECT_EQ(doc->m_tileEnabled[0], 1);
  EXPECT_EQ(frame->GetListText(1), QStringLiteral("○   000007   a.jpg"));

  // While a build runs the list box changes nothing in the document.
  doc->m_busy = 1;
  frame->OnDblClkTileList();
  frame->OnSelChangeTileList();
  EXPECT_EQ(doc->m_tileEnabled[0], 1);
  EXPECT_EQ(doc->m_pImage, nullptr);
  doc->m_busy = 0;

  // A line whose tile is gone from the document's lists does nothing.
  doc->m_tileEnabled.clear();
  doc->m_tilePaths.clear();
  frame->OnDblClkTileList();
  frame->OnSelChangeTileList();
  EXPECT_EQ(doc->m_pImage, nullptr);
}

TEST_F(FrameTest, SelectingALineShowsThatTile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("red.png"));
  QImage red(40, 30, QImage::Format_RGB888);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(path, "PNG"));

  AddTile(QStringLiteral("red.png"), 0, path);
  AddTile(QStringLiteral("missing.jpg"));
  frame->SelectTileListEntry(0);
  frame->ShowSelectedTile();
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 40);
  EXPECT_EQ(doc->m_pImage->height, 30);

  // A tile that cannot be read leaves an empty picture.
  frame->SelectTileListEntry(1);
  frame->ShowSelectedTile();
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 0);
}

}  // namespace
