// Aborting a build at each of its stages: the background comes back byte for
// byte, the temporaries are gone, the settings and the lists of the last
// finished build return, and nothing else starts while the build unwinds.
#include <QPushButton>

#include <functional>

#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "app/progress_window.h"
#include "build_fixture.h"
#include "image/picture_memory.h"

namespace zvtest {
namespace {

class BuildAbortTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    for (int i = 0; i < 4; ++i) AddSolidTile(i % 2 ? 255 : 0);
    Configure(4, 3, 8, 8, 3);
  }
  std::unique_ptr<CZvImage> Background() const {
    return MakeImage(35, 26, [](int x, int y, int c) { return (x * 9 + y * 4 + c * 30) & 0xFF; });
  }
  // Aborts once, at the first pump point where `when` holds, the way given.
  void AbortWhen(std::function<bool()> when, std::function<void()> how) {
    zv::SetPumpHook([this, when, how, done = false]() mutable {
      if (done || !doc->m_busy || !when()) return;
      done = true;
      how();
    });
  }
};

TEST_F(BuildAbortTest, EveryStageRestoresTheBackgroundAndTheLastFinishedLists) {
  // A finished build first: its lists must survive the aborted ones.
  SetBackground(Background());
  doc->OnCreateHighQuality();
  ASSERT_EQ(doc->m_showingBackground, 0);
  const std::vector<int> cellTiles = doc->m_cellTiles, cellCols = doc->m_cellCols, orderRows = doc->m_orderRows;
  const QByteArray finished = Mosaic();
  doc->OnBack();

  struct Stage {
    const char* name;
    std::function<bool(CPixmondeDoc&)> when;
  };
  const Stage stages[] = {
      {"tile pass", [](CPixmondeDoc& d) { return d.m_tileMeanR.size() == 18; }},
      {"cell statistics", [](CPixmondeDoc& d) { return !d.m_cellCols.empty() && d.m_orderCols.empty(); }},
      {"cell pass", [](CPixmondeDoc& d) { return d.m_cellTiles.size() == 5; }},
  };
  for (const Stage& stage : stages) {
    for (const char* way : {"busy cleared", "request", "中止 button"}) {
      SCOPED_TRACE(std::string(stage.name) + " / " + way);
      SetBackground(Background());
      const QByteArray before = Mosaic();
      doc->m_selectionMode = 1;
      doc->m_candidateCount = 9;
      ui.messages.clear();
      AbortWhen([&] { return stage.when(*doc); },
                [&] {
                  if (way[0] == 'b') {
                    doc->m_busy = 0;
                  } else if (way[0] == 'r') {
                    doc->RequestBuildAbort();
                  } else {
                    ASSERT_TRUE(g_pView && g_pView->m_pProgressDlg && g_pView->m_pProgressDlg->isVisible());
                    g_pView->m_pProgressDlg->AbortButton()->click();
                    EXPECT_FALSE(g_pView->m_pProgressDlg->isVisible());
                    EXPECT_EQ(doc->m_busy, 1);  // kept until the build has unwound
                  }
                });
      doc->OnCreateHighQuality();
      zv::SetPumpHook({});
      ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("処理を中止しました。")});
      EXPECT_EQ(Mosaic(), before);
      EXPECT_EQ(doc->m_showingBackground, 1);
      EXPECT_TRUE(TempsGone());
      EXPECT_EQ(doc->m_busy, 0);
      EXPECT_EQ(doc->m_candidateCount, 9);
      EXPECT_EQ(doc->m_cellTiles, cellTiles);
      EXPECT_EQ(doc->m_cellCols, cellCols);
      EXPECT_EQ(doc->m_orderRows, orderRows);
      doc->m_selectionMode = 0;
    }
  }
  // 進む still shows the last finished mosaic.
  doc->OnForward();
  EXPECT_EQ(Mosaic(), finished);
}

TEST_F(BuildAbortTest, NoSecondBuildStartsWhileAnAbortedOneUnwinds) {
  SetBackground(Background());
  const QByteArray before = Mosaic();
  int nestedRuns = 0;
  AbortWhen([&] { return doc->m_cellTiles.size() == 2; },
            [&] {
              doc->RequestBuildAbort();
              // A click on 作成 that arrives in the same pump.
              EXPECT_FALSE(zv::CommandRouter::Query(33097).enabled);
              const std::size_t placed = doc->m_cellTiles.size();
              doc->OnCreateFast();
              doc->OnMosaicSettings();
              if (doc->m_cellTiles.size() != placed) ++nestedRuns;
            });
  doc->OnCreateHighQuality();
  EXPECT_EQ(nestedRuns, 0);
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("処理を中止しました。")});
  EXPECT_EQ(ui.dialogsShown, 0);
  EXPECT_EQ(Mosaic(), before);
  EXPECT_EQ(doc->m_busy, 0);
  EXPECT_EQ(doc->m_buildActive, 0);
}

}  // namespace
// 進む without the memory for the mosaic says so and leaves the background
// shown (and 進む still possible).
TEST_F(BuildAbortTest, ForwardWithoutMemoryKeepsTheBackgroundShown) {
  SetBackground(Background());
  doc->OnCreateHighQuality();
  const QByteArray finished = Mosaic();
  doc->OnBack();
  const QByteArray background = Mosaic();
  ui.messages.clear();
  zv::PictureMemoryFaults::FailNth(1);
  zv::CommandRouter::Dispatch(33102);
  zv::PictureMemoryFaults::FailNth(0);
  EXPECT_EQ(ui.messages, std::vector<QString>{QString::fromUtf8(zv::kOutOfMemoryText)});
  ASSERT_NE(doc->m_pBackground, nullptr);
  EXPECT_EQ(Mosaic(), background);
  EXPECT_EQ(doc->m_showingBackground, 1);
  doc->OnForward();
  EXPECT_EQ(Mosaic(), finished);
}

}  // namespace zvtest
