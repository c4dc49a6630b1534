// A build that cannot get its memory, on the GUI thread or on any of its
// helpers, ends as 中止 does with "メモリが不足しています。": the background
// and the last finished lists back, no temporary left, the window and the
// commands free. A tile reader that finds no memory reads the tile again
// alone; the build never says 完了 over another mosaic.
#include <QDir>
#include <QThread>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "app/progress_window.h"
#include "build_fixture.h"
#include "image/picture_memory.h"
#include "platform/main_window_input.h"
#include "platform/thread_role.h"
#include "res/command_ids.h"

namespace zvtest {
namespace {

const QString kDone = QStringLiteral("完了");
const QString kNoMemory = QStringLiteral("メモリが不足しています。");

class BuildMemoryTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    for (int i = 0; i < 9; ++i)
      AddTile(MakeImage(18 + i * 3, 14 + i % 4 * 5, [i](int x, int y, int c) {
        return (x * (i % 5 + 2) + y * (c + 1) * (i % 3 + 1) + i * 31 + c * 23) & 0xFF;
      }));
    Configure(7, 5, 10, 8, 3);
    doc->m_candidateCount = 4;
    doc->m_scatter = 20;
    doc->m_correctBackground = 1;
    doc->m_backgroundCorrection = 30;
    doc->m_correctTiles = 1;
    doc->m_tileCorrection = 40;
    SetBackground(MakeImage(84, 50, [](int x, int y, int c) { return (x * 5 + y * y / 3 + c * 70) & 0xFF; }));
  }
  void TearDown() override {
    zv::PictureMemoryFaults::FailNth(0);
    BuildTest::TearDown();
  }

  // A build through the command router, as the menu runs it.
  void Build(int threads, bool fast = false) {
    doc->m_buildThreads = threads;
    ui.messages.clear();
    zv::EnableMainWindow();
    ASSERT_TRUE(zv::CommandRouter::Dispatch(fast ? res::ID_CREATE_FAST : res::ID_CREATE_HIGH_QUALITY));
  }

  // The state a build leaves that must be whole after any way out.
  void ExpectFree() {
    EXPECT_EQ(doc->m_busy, 0);
    EXPECT_EQ(doc->m_buildActive, 0);
    EXPECT_TRUE(zv::IsMainWindowEnabled());
    EXPECT_FALSE(g_pView->m_pProgressDlg && g_pView->m_pProgressDlg->isVisible());
    EXPECT_TRUE(TempsGone());
    // Nothing but the work folder's own files and the snapshots is left.
    for (const QString& name : QDir(doc->m_tempFolder).entryList(QDir::Files | QDir::Hidden))
      EXPECT_TRUE(name.startsWith(QStringLiteral("ktz_temp_")) || name == QStringLiteral(".lock")) << name.toStdString();
  }
};

// Each picture allocation of the build, on each kind of thread, failing in
// turn. The outcome is either the finished build of the same mosaic (a tile
// read again alone) or the memory message with everything as before.
TEST_F(BuildMemoryTest, EveryAllocationFailureEndsAsAnAbortOrIsReadAgain) {
  struct Kind {
    const char* name;
    zv::ThreadRole role;
    int threads;
    bool fast;
  };
  // The GUI thread does everything itself without helpers.
  const Kind kinds[] = {{"GUI thread", zv::ThreadRole::kOther, 0, false},
                        {"tile readers", zv::ThreadRole::kTileReader, 3, false},
                        {"tile readers, fast build", zv::ThreadRole::kTileReader, 3, true},
                        {"draws ahead", zv::ThreadRole::kDrawsAhead, 3, false},
                        {"cell placer", zv::ThreadRole::kCellPlacer, 3, false}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Build(3, kind.fast);
    ASSERT_EQ(ui.messages, std::vector<QString>{kDone});
    const QByteArray mosaic = Mosaic();
    const std::vector<int> cells = doc->m_cellTiles, order = doc->m_orderCols, mix = doc->m_mixCols;
    doc->OnBack();
    const QByteArray background = Mosaic();
    // The pass pauses at each cell, so that the draws ahead are made on their
    // workers and not by the pass itself.
    zv::SetPumpHook([this, on = kind.role == zv::ThreadRole::kDrawsAhead] {
      if (on && !doc->m_orderCols.empty()) QThread::usleep(300);
    });
    int aborted = 0, readAgain = 0;
    for (long n = 1;; ++n) {
      SCOPED_TRACE(n);
      zv::PictureMemoryFaults::FailNth(n, kind.role);
      Build(kind.threads, kind.fast);
      const bool failed = zv::PictureMemoryFaults::Asked() >= n;
      zv::PictureMemoryFaults::FailNth(0);
      ExpectFree();
      if (!failed) {
        EXPECT_EQ(ui.messages, std::vector<QString>{kDone});
        EXPECT_EQ(Mosaic(), mosaic);
        doc->OnBack();
        break;
      }
      if (ui.messages == std::vector<QString>{kDone}) {
        ++readAgain;
        EXPECT_EQ(Mosaic(), mosaic);
        EXPECT_EQ(doc->m_cellTiles, cells);
        doc->OnBack();
      } else {
        ++aborted;
        EXPECT_EQ(ui.messages, std::vector<QString>{kNoMemory});
        EXPECT_EQ(doc->m_showingBackground, 1);
        EXPECT_EQ(Mosaic(), background);
        // The lists of the last finished build, for the view and 進む.
        EXPECT_EQ(doc->m_cellTiles, cells);
        EXPECT_EQ(doc->m_orderCols, order);
        EXPECT_EQ(doc->m_mixCols, mix);
        EXPECT_EQ(doc->m_tileEnabled, std::vector<int>(9, 1));
      }
      ASSERT_LT(n, 2000) << "the allocations never end";
    }
    // A reader's tile is read again; every other failure stops the build
    // (the draws may all have been made by the pass itself).
    if (kind.role == zv::ThreadRole::kTileReader) {
      EXPECT_EQ(aborted, 0);
      EXPECT_GT(readAgain, 0);
    } else {
      if (kind.role != zv::ThreadRole::kDrawsAhead) {
        EXPECT_GT(aborted, 0);
      }
      if (kind.role != zv::ThreadRole::kOther) {
        EXPECT_EQ(readAgain, 0);
      }
    }
  }
}

// Readers that find no memory even alone stop the build: never a mosaic
// without the tile, and never 完了.
TEST_F(BuildMemoryTest, ATileWithoutMemoryEvenAloneStopsTheBuild) {
  Build(3);
  doc->OnBack();
  const QByteArray background = Mosaic();
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    zv::PictureMemoryFaults::FailNth(3, zv::ThreadRole::kTileReader, true);
    Build(threads);
    zv::PictureMemoryFaults::FailNth(0);
    ExpectFree();
    EXPECT_EQ(ui.messages, std::vector<QString>{kNoMemory});
    EXPECT_EQ(Mosaic(), background);
    EXPECT_EQ(doc->m_tileEnabled, std::vector<int>(9, 1));
    // The window takes the next build.
    Build(threads);
    EXPECT_EQ(ui.messages, std::vector<QString>{kDone});
    doc->OnBack();
  }
}

}  // namespace
}  // namespace zvtest
