// Saving the mosaic with its .mix side file, and 戻る / 進む between the
// background and the finished mosaic.
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "build_fixture.h"

namespace zvtest {
namespace {

std::vector<int> Ints(const QByteArray& data) {
  std::vector<int> values;
  for (int at = 0; at + 4 <= data.size(); at += 4) values.push_back(qFromLittleEndian<qint32>(data.constData() + at));
  return values;
}

class MosaicSaveTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    AddSolidTile(0, 40, 40);
    AddSolidTile(255, 40, 40);
    Configure(20, 15, 36, 36, 3);
    SetBackground(MakeSolid(720, 540, 0, 0, 0));
    doc->OnCreateHighQuality();
    ASSERT_EQ(doc->m_showingBackground, 0);
    ui.messages.clear();
  }
  void Save(const QString& name) {
    ui.fileAnswers.push_back(dir.filePath(name));
    doc->OnSaveMosaic();
  }
};

TEST_F(MosaicSaveTest, SideFileHoldsTheLastBuildInProcessingOrder) {
  Save("x.jpg");
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("フォトモザイク画像ファイルとMIXファイルが保存されました。")});
  CZvImage saved;
  ASSERT_TRUE(saved.LoadFile(QFile::encodeName(dir.filePath("x.jpg")).constData()));
  EXPECT_EQ(saved.width, 720);
  const QByteArray mix = ReadFile(dir.filePath("x.mix"));
  ASSERT_EQ(mix.size(), 2428);
  const std::vector<int> v = Ints(mix);
  EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 7), (std::vector<int>{300, 720, 540, 36, 36, 20, 15}));
  // A black background has no detail anywhere: raster order from the bottom row.
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(v[std::size_t(7 + i)], i % 20) << i;
    ASSERT_EQ(v[std::size_t(307 + i)], i / 20) << i;
  }

  // Another extension is replaced whole; the content follows the last build
  // even when the settings changed since.
  doc->m_tileWidth = 50;
  Save("y.jpeg");
  EXPECT_EQ(ReadFile(dir.filePath("y.mix")), mix);
  EXPECT_FALSE(QFile::exists(dir.filePath("y..mix")));
}

TEST_F(MosaicSaveTest, ModesWithoutReusableLayoutSaveThePictureOnly) {
  struct Case {
    int mode, grid;
    const char* says;
  };
  for (const Case& c : {Case{0, 1, "形状認識が１の場合"}, Case{2, 3, "ドット絵タイプの場合"}}) {
    doc->m_selectionMode = c.mode;
    doc->m_shapeGrid = c.grid;
    ui.messages.clear();
    Save(QStringLiteral("m%1.jpg").arg(c.mode));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QString::fromUtf8(c.says)));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("m%1.jpg").arg(c.mode))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("m%1.mix").arg(c.mode))));
  }
}

TEST_F(MosaicSaveTest, FailuresAreReportedAndNeverAsSuccess) {
  // The side file cannot be written: an error, no success message.
  ASSERT_TRUE(QDir(dir.path()).mkdir("z.mix"));
  Save("z.jpg");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("MIXファイルを保存できませんでした")));

  // The picture cannot be written: the save message with its free-space
  // hint, and no side file.
  ui.messages.clear();
  Save("no/such/folder/w.jpg");
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral(
                             "ファイルを保存できませんでした。\n"
                             "コマ画像の保存が途中までしかできない場合は保存先の空き容量を確認してください。")});
  EXPECT_FALSE(QFile::exists(dir.filePath("no/such/folder/w.mix")));

  // Cancel writes nothing.
  ui.messages.clear();
  doc->OnSaveMosaic();
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MosaicSaveTest, ChooserAsksAboutTheJpegAndANameThatIsItsOwnSideFileIsRefused) {
  Save("x.jpg");
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].defaultSuffix, "jpg");
  EXPECT_TRUE(ui.fileRequests[0].confirmOverwrite);
  const QByteArray picture = ReadFile(dir.filePath("x.jpg"));
  const QByteArray mix = ReadFile(dir.filePath("x.mix"));

  // x.mix as the picture's name: refused, the chooser again, nothing written.
  ui.messages.clear();
  ui.fileAnswers = {dir.filePath("x.mix"), dir.filePath("x.mix"), ""};
  doc->OnSaveMosaic();
  EXPECT_EQ(ui.fileRequests.size(), 4u);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("MIXファイルと同じ名前")));
  EXPECT_EQ(ReadFile(dir.filePath("x.jpg")), picture);
  EXPECT_EQ(ReadFile(dir.filePath("x.mix")), mix);

  // Then a proper name is saved as ever.
  ui.messages.clear();
  ui.fileAnswers = {dir.filePath("x.mix"), dir.filePath("z")};
  doc->OnSaveMosaic();
  EXPECT_EQ(ui.messages.back(), QStringLiteral("フォトモザイク画像ファイルとMIXファイルが保存されました。"));
  EXPECT_EQ(ReadFile(dir.filePath("z.jpg")), picture);
  EXPECT_EQ(ReadFile(dir.filePath("z.mix")), mix);
}

TEST_F(MosaicSaveTest, BackAndForwardSwapSnapshotsWithoutChangingThem) {
  const QByteArray mosaic = Mosaic();
  const QByteArray files[2] = {ReadFile(doc->GetSnapshotPath(0)), ReadFile(doc->GetSnapshotPath(1))};
  ASSERT_FALSE(files[0].isEmpty());
  doc->OnBack();
  EXPECT_EQ(doc->m_showingBackground, 1);
  const auto black = MakeSolid(720, 540, 0, 0, 0);
  EXPECT_EQ(Mosaic(), Bytes(*black, black->resultPixels));
  doc->OnForward();
  EXPECT_EQ(doc->m_showingBackground, 0);
  EXPECT_EQ(Mosaic(), mosaic);
  doc->OnBack();
  EXPECT_EQ(doc->m_pBackground->width, 720);
  EXPECT_EQ(ReadFile(doc->GetSnapshotPath(0)), files[0]);
  EXPECT_EQ(ReadFile(doc->GetSnapshotPath(1)), files[1]);
  // Both return at once while a build runs.
  doc->m_busy = 1;
  doc->OnForward();
  EXPECT_EQ(doc->m_showingBackground, 1);
  doc->m_busy = 0;
}

}  // namespace
}  // namespace zvtest
