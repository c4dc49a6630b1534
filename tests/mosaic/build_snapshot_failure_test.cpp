// A build whose snapshot cannot be written stops like an abort, with a
// message; the background stays, and 戻る and 進む keep working.
#include <QDir>

#include "build_fixture.h"
#include "support/fault_helpers.h"

namespace zvtest {
namespace {

const QString kNoSnapshot = QStringLiteral("作業フォルダに書き込めませんでしたので、処理を中止しました。");

class BuildSnapshotFailureTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    for (int i = 0; i < 4; ++i) AddSolidTile(i % 2 ? 255 : 0, 8, 8);
    Configure(4, 3, 8, 8, 1);  // a 32 × 24 mosaic: its snapshot is 2312 bytes
  }
  // 10 × 10: a snapshot of 328 bytes.
  std::unique_ptr<CZvImage> Background() const {
    return MakeImage(10, 10, [](int x, int y, int c) { return (x * 9 + y * 4 + c * 30) & 0xFF; });
  }
};

TEST_F(BuildSnapshotFailureTest, NoSnapshotZeroStopsBeforeTheBackgroundIsTouched) {
  SetBackground(Background());
  const QByteArray before = Mosaic();
  CZvImage* const background = doc->m_pBackground;
  // A folder where the snapshot should go: nothing can be written there.
  ASSERT_TRUE(QDir().mkpath(doc->GetSnapshotPath(0)));
  doc->OnCreateHighQuality();
  EXPECT_EQ(ui.messages, std::vector<QString>{kNoSnapshot});
  EXPECT_EQ(doc->m_pBackground, background);
  EXPECT_EQ(Mosaic(), before);
  EXPECT_EQ(doc->m_hasSnapshot0, 0);
  EXPECT_EQ(doc->m_showingBackground, 1);
  EXPECT_EQ(doc->m_busy, 0);
  EXPECT_TRUE(doc->m_cellTiles.empty());

  // 戻る has nothing to bring back and leaves the background alone.
  doc->OnBack();
  ASSERT_NE(doc->m_pBackground->resultPixels, nullptr);
  EXPECT_EQ(Mosaic(), before);
}

TEST_F(BuildSnapshotFailureTest, NoSnapshotOneEndsLikeAnAbortAndKeepsTheLastMosaic) {
  SetBackground(Background());
  doc->OnCreateHighQuality();
  ASSERT_EQ(doc->m_showingBackground, 0);
  const QByteArray finished = Mosaic();
  const std::vector<int> cellTiles = doc->m_cellTiles;
  doc->OnBack();

  SetBackground(MakeSolid(10, 10, 200, 100, 50));
  const QByteArray before = Mosaic();
  ui.messages.clear();
  {
    ScopedFileSizeLimit full(1500);  // the background's snapshot and the tiles fit, the mosaic's does not
    doc->OnCreateHighQuality();
  }
  EXPECT_EQ(ui.messages, std::vector<QString>{kNoSnapshot});
  EXPECT_EQ(Mosaic(), before);
  EXPECT_EQ(doc->m_showingBackground, 1);
  EXPECT_EQ(doc->m_busy, 0);
  EXPECT_TRUE(TempsGone());
  EXPECT_EQ(doc->m_cellTiles, cellTiles);

  doc->OnForward();
  EXPECT_EQ(Mosaic(), finished);
  doc->OnBack();
  EXPECT_EQ(Mosaic(), before);
}

}  // namespace
}  // namespace zvtest
