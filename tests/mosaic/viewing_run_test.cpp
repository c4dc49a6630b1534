// 観賞 with the real build: counted passes that replay the mosaic and end on
// the background, pauses through the scripted wait, the grey canvas, and
// 中止 during a pass or during its closing pause.
#include <QFile>

#include <algorithm>

#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "build_fixture.h"
#include "mosaic/settings_dialog_support.h"
#include "mosaic/viewing_settings_dlg.h"

namespace zvtest {
namespace {

class ViewingRunTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    for (int i = 0; i < 4; ++i) AddSolidTile(i % 2 ? 255 : 0);
    Configure(4, 3, 8, 8, 3);
    SetBackground(Background());
  }
  static std::unique_ptr<CZvImage> Background() {
    return MakeImage(32, 24, [](int x, int y, int c) { return (x * 9 + y * 4 + c * 30) & 0xFF; });
  }
  // Answers the settings dialog: counted (count) or unlimited (nullptr),
  // 0.1 s after each tile, endWait s at the end, background shown or hidden.
  void Answer(const char* count, const char* endWait, bool hide) {
    ui.dialogHandlers.push_back([=](QDialog& q) {
      auto& d = dynamic_cast<CViewingSettingsDlg&>(q);
      Click(d, count ? 1059 : 1060);
      if (count) d.SetDlgItemText(1055, count);
      d.SetDlgItemText(1056, "0.1");
      d.SetDlgItemText(1057, endWait);
      Click(d, hide ? 1062 : 1061);
      d.accept();
      return 0;
    });
  }
  int Count(int ms) const { return int(std::count(ui.waits.begin(), ui.waits.end(), ms)); }
  bool TempsKept() const {
    for (const QString& path : doc->m_tileTempPaths)
      if (!QFile::exists(path)) return false;
    return true;
  }
};

TEST_F(ViewingRunTest, ThreeCountedPassesEndOnTheBackgroundAndForwardShowsTheMosaic) {
  const QByteArray background = Mosaic();
  Answer("3", "2", false);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33124));

  EXPECT_TRUE(ui.messages.empty());  // no 完了 after a pass
  EXPECT_EQ(Count(100), 3 * 12);     // a pause after every placed cell
  EXPECT_EQ(Count(2000), 3);         // and one at the end of each pass
  EXPECT_EQ(doc->m_viewingPass, 2);
  EXPECT_EQ(doc->m_viewingActive, 0);
  EXPECT_EQ(doc->m_busy, 0);
  EXPECT_EQ(doc->m_showingBackground, 1);
  EXPECT_EQ(Mosaic(), background);
  EXPECT_TRUE(TempsKept());  // they stay until the next build

  ASSERT_TRUE(zv::CommandRouter::Dispatch(33102));  // 進む
  const QByteArray viewed = Mosaic();
  EXPECT_NE(viewed, background);

  // Every pass replays the same mosaic, which is the one the build makes.
  doc->OnBack();
  doc->OnCreateHighQuality();
  EXPECT_EQ(Mosaic(), viewed);
  EXPECT_TRUE(TempsGone());
}

TEST_F(ViewingRunTest, RefusedPassBeforeAnyBuildKeepsTheBackground) {
  // No build has saved a snapshot 0 yet, so the 戻る after the refused pass
  // has nothing to bring back.
  const QByteArray background = Mosaic();
  std::fill(doc->m_tileEnabled.begin(), doc->m_tileEnabled.end(), 0);
  Answer("3", "0", false);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33124));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("コマ画像")));
  ASSERT_NE(doc->m_pBackground, nullptr);
  EXPECT_EQ(doc->m_pBackground->width, 32);
  EXPECT_EQ(Mosaic(), background);
  EXPECT_EQ(doc->m_showingBackground, 1);
}

TEST_F(ViewingRunTest, HiddenBackgroundPlacesTheTilesOnGrey) {
  // At the first pause the first cell is placed and the rest still grey.
  QByteArray atFirstPause;
  zv::SetPumpHook([&] {
    if (atFirstPause.isEmpty() && ui.waits.size() == 1) atFirstPause = Mosaic();
  });
  Answer("1", "0", true);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33129));
  zv::SetPumpHook({});
  ASSERT_FALSE(atFirstPause.isEmpty());
  const int cols = doc->m_orderCols[0], rows = doc->m_orderRows[0];
  const CZvImage& p = *doc->m_pBackground;
  int grey = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool first = x / 8 == cols && y / 8 == rows;
      const char b = atFirstPause[y * p.Stride() + x * 3];
      if (first) {
        ASSERT_NE(b, char(128)) << x << "," << y;
      } else {
        ASSERT_EQ(b, char(128)) << x << "," << y;
        ++grey;
      }
    }
  EXPECT_EQ(grey, 32 * 24 - 64);
  EXPECT_EQ(Count(0), 1);
}

TEST_F(ViewingRunTest, StopEndsTheLoop) {
  struct Case {
    const char* name;
    const char* count;  // nullptr: unlimited
    int stopPass;
    bool duringCells;  // else during the pause at the end of the pass
  };
  const Case cases[] = {
      {"unlimited, in the cells of the second pass", nullptr, 1, true},
      {"counted, in the closing pause of the first pass", "3", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBackground(Background());
    ui.messages.clear();
    ui.waits.clear();
    Answer(c.count, "5", false);
    zv::SetPumpHook([this, c, done = false]() mutable {
      if (done || !doc->m_busy || doc->m_viewingPass != c.stopPass) return;
      const bool inCells = doc->m_cellTiles.size() == 5;
      const bool inEndPause = !ui.waits.empty() && ui.waits.back() == 5000;
      if (c.duringCells ? !inCells : !inEndPause) return;
      done = true;
      g_pView->OnProgressAbort();  // the progress window's 中止
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(33124));
    zv::SetPumpHook({});
    EXPECT_EQ(Count(5000), c.stopPass + (c.duringCells ? 0 : 1));
    // The user hears of the stop at either moment; a pass stopped in its
    // closing pause was whole, so its tiles stay for the next viewing.
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("処理を中止しました。")});
    if (c.duringCells) EXPECT_TRUE(TempsGone());
    else EXPECT_TRUE(TempsKept());
    EXPECT_EQ(doc->m_viewingActive, 0);
    EXPECT_EQ(doc->m_busy, 0);
    EXPECT_EQ(doc->m_showingBackground, 1);
    EXPECT_EQ(Mosaic(), Bytes(*Background(), Background()->resultPixels));
  }
}

// A pass whose background cannot be read back afterwards says so and ends
// the viewing on the mosaic it made: no next pass builds over that mosaic.
TEST_F(ViewingRunTest, ABackgroundThatDoesNotComeBackEndsTheViewing) {
  Answer("3", "2", false);
  QByteArray made;
  zv::SetPumpHook([this, &made] {
    const bool inEndPause = !ui.waits.empty() && ui.waits.back() == 2000;
    if (!made.isEmpty() || !doc->m_busy || !inEndPause) return;
    made = Mosaic();
    ASSERT_TRUE(QFile::remove(doc->GetSnapshotPath(0)));
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33124));
  zv::SetPumpHook({});
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("作業フォルダから背景画像を読み込めませんでした。")});
  EXPECT_EQ(Count(2000), 1);
  EXPECT_EQ(doc->m_viewingPass, 0);
  EXPECT_EQ(doc->m_viewingActive, 0);
  EXPECT_EQ(doc->m_busy, 0);
  EXPECT_EQ(doc->m_showingBackground, 0);
  ASSERT_FALSE(made.isEmpty());
  EXPECT_EQ(Mosaic(), made);
}

}  // namespace
}  // namespace zvtest
