// 戻る and 進む after a real build when the snapshot they read is gone or
// damaged, or its memory cannot be had: each says so and leaves the picture
// shown, the side shown and the tile mask as they were, so that 保存 and
// closing go on with the picture that is there. The same for the abort of
// a build, which brings the background back from snapshot 0.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>
#include <vector>

#include "build_fixture.h"
#include "image/picture_memory.h"
#include "mosaic/settings_dialog_support.h"
#include "mosaic/tile_mask_dlg.h"

namespace zvtest {
namespace {

constexpr int kBack = 33101;
constexpr int kForward = 33102;
constexpr int kSave = 33103;
constexpr int kTileMask = 33120;

const QString kDone = QStringLiteral("完了");
const QString kAborted = QStringLiteral("処理を中止しました。");
const QString kNoMemory = QString::fromUtf8(zv::kOutOfMemoryText);
const QString kBackgroundUnreadable = QStringLiteral("作業フォルダから背景画像を読み込めませんでした。");
const QString kMosaicUnreadable = QStringLiteral("作業フォルダからフォトモザイクを読み込めませんでした。");

// What happens to a snapshot before the command reads it, and whether the
// failure is one of memory (the file is whole then).
struct Damage {
  const char* name;
  std::function<void(const QString& path)> apply;
  bool memory = false;
};

void Resize(const QString& path, qint64 size) {
  QFile file(path);
  ASSERT_TRUE(file.resize(size)) << path.toStdString();
}

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"removed", [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }},
      {"empty", [](const QString& p) { Resize(p, 0); }},
      {"header alone", [](const QString& p) { Resize(p, 8); }},
      {"last byte missing", [](const QString& p) { Resize(p, QFileInfo(p).size() - 1); }},
      {"a byte too many", [](const QString& p) { Resize(p, QFileInfo(p).size() + 1); }},
      {"header of a wider picture",
       [](const QString& p) {
         QByteArray bytes = ReadFile(p);
         bytes[0] = char(bytes[0] + 1);
         ASSERT_TRUE(WriteFile(p, bytes));
       }},
      {"a folder in its place",
       [](const QString& p) {
         ASSERT_TRUE(QFile::remove(p));
         ASSERT_TRUE(QDir().mkdir(p));
       }},
      {"no memory", [](const QString&) { zv::PictureMemoryFaults::FailNth(1); }, true},
  };
  return damages;
}

class BackForwardTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    for (int i = 0; i < 4; ++i) AddSolidTile(i % 2 ? 255 : 0, 8, 8);
    Configure(4, 3, 8, 8, 1);  // a 32 × 24 mosaic over a 10 × 10 background
    SetBackground(MakeImage(10, 10, [](int x, int y, int c) { return (x * 9 + y * 4 + c * 30) & 0xFF; }));
    background = Mosaic();
    doc->OnCreateHighQuality();
    ASSERT_EQ(ui.messages, std::vector<QString>{kDone});
    ASSERT_EQ(doc->m_showingBackground, 0);
    // A tile mask shown over the mosaic: 進む paints it again.
    ui.dialogHandlers.push_back([](QDialog& d) {
      auto& dlg = dynamic_cast<CTileMaskDlg&>(d);
      dlg.SetSliderPos(1278, 5);
      Click(dlg, 1059);
      dlg.accept();
      return 0;
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kTileMask));
    ASSERT_EQ(doc->m_maskDefined, 1);
    ASSERT_EQ(doc->m_maskShown, 1);
    mosaic = Mosaic();
    ASSERT_NE(mosaic, background);
    ui.messages.clear();
  }
  void TearDown() override {
    zv::PictureMemoryFaults::FailNth(0);
    BuildTest::TearDown();
  }

  // Runs the command with the snapshot damaged, then puts the file back.
  void RunDamaged(const Damage& damage, int n, int command) {
    const QString path = doc->GetSnapshotPath(n);
    const QByteArray whole = ReadFile(path);
    ASSERT_FALSE(whole.isEmpty());
    damage.apply(path);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(command));
    zv::PictureMemoryFaults::FailNth(0);
    if (QFileInfo(path).isDir()) {
      ASSERT_TRUE(QDir().rmdir(path));
    }
    ASSERT_TRUE(WriteFile(path, whole));
  }

  // The state that a failed 戻る or 進む must leave as it found it.
  struct Shown {
    CZvImage* picture;
    QByteArray pixels;
    int side, maskDefined, maskShown;
    bool back, forward, save;
    bool operator==(const Shown&) const = default;
  };
  Shown Now() const {
    return {doc->m_pBackground, Pixels(), doc->m_showingBackground, doc->m_maskDefined, doc->m_maskShown,
            Enabled(kBack), Enabled(kForward), Enabled(kSave)};
  }
  // The picture shown; empty for none or one without pixels.
  QByteArray Pixels() const {
    return doc->m_pBackground && doc->m_pBackground->resultPixels ? Mosaic() : QByteArray();
  }

  QByteArray background, mosaic;
};

TEST_F(BackForwardTest, BackThatCannotReadItsSnapshotKeepsTheMosaicShown) {
  const Shown before = Now();
  ASSERT_TRUE(before.back && before.save && !before.forward);
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    ui.messages.clear();
    RunDamaged(damage, 0, kBack);
    EXPECT_EQ(ui.messages, std::vector<QString>{damage.memory ? kNoMemory : kBackgroundUnreadable});
    EXPECT_TRUE(Now() == before);
    EXPECT_EQ(Pixels(), mosaic);
  }

  // 保存 then writes the mosaic that is still shown.
  ui.messages.clear();
  const QString saved = dir.filePath(QStringLiteral("saved.jpg"));
  ui.fileAnswers.push_back(saved);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kSave));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].endsWith(QStringLiteral("フォトモザイク画像ファイルのみが保存されました。")))
      << ui.messages[0].toStdString();
  CZvImage written;
  ASSERT_TRUE(written.LoadFile(QFile::encodeName(saved).constData()));
  EXPECT_EQ(written.width, 32);
  EXPECT_EQ(written.height, 24);

  // With the file whole again, 戻る works and the mask stays defined.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kBack));
  EXPECT_EQ(Pixels(), background);
  EXPECT_EQ(doc->m_showingBackground, 1);
  EXPECT_EQ(doc->m_maskShown, 1);
}

TEST_F(BackForwardTest, ForwardThatCannotReadItsSnapshotKeepsTheBackgroundShown) {
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kBack));
  ASSERT_EQ(Pixels(), background);
  const Shown before = Now();
  ASSERT_TRUE(before.forward && !before.back && !before.save);
  std::vector<Damage> damages = Damages();
  // The mosaic is read, and the mask to be painted on it finds no memory.
  damages.push_back({"no memory for the mask", [](const QString&) { zv::PictureMemoryFaults::FailNth(2); }, true});
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    ui.messages.clear();
    RunDamaged(damage, 1, kForward);
    EXPECT_EQ(ui.messages, std::vector<QString>{damage.memory ? kNoMemory : kMosaicUnreadable});
    EXPECT_TRUE(Now() == before);
    EXPECT_EQ(Pixels(), background);
  }
  // With the file whole again, 進む shows the mosaic with its mask.
  ui.messages.clear();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kForward));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Pixels(), mosaic);
  EXPECT_EQ(doc->m_showingBackground, 0);
}

// Closing asks to save the mosaic while the background is shown; when the
// mosaic cannot be read back, the answer Yes says so and nothing is saved
// (no file chooser) nor closed.
TEST_F(BackForwardTest, ClosingWithTheMosaicUnreadableSavesNothingAndStaysOpen) {
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kBack));
  ASSERT_TRUE(QFile::remove(doc->GetSnapshotPath(1)));
  ui.messageAnswers.push_back(zv::IDYES);
  EXPECT_FALSE(doc->CanClose());
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1], kMosaicUnreadable);
  EXPECT_TRUE(ui.fileRequests.empty());
  EXPECT_EQ(Pixels(), background);
  EXPECT_EQ(doc->m_showingBackground, 1);
}

// An abort brings the background back from snapshot 0. When that cannot be
// read it is said so, and what the build left stays: never an empty picture.
TEST_F(BackForwardTest, AbortThatCannotReadTheBackgroundBackSaysSoAndKeepsThePicture) {
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kBack));
  CZvImage* building = nullptr;
  zv::SetPumpHook([&, done = false]() mutable {
    if (done || !doc->m_busy || doc->m_cellTiles.size() != 5) return;
    done = true;
    building = doc->m_pBackground;
    ASSERT_TRUE(QFile::remove(doc->GetSnapshotPath(0)));
    doc->RequestBuildAbort();
  });
  ui.messages.clear();
  doc->OnCreateHighQuality();
  zv::SetPumpHook({});
  EXPECT_EQ(ui.messages, (std::vector<QString>{kAborted, kBackgroundUnreadable}));
  EXPECT_EQ(doc->m_busy, 0);
  EXPECT_TRUE(TempsGone());
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(doc->m_pBackground, building);
  ASSERT_NE(doc->m_pBackground->resultPixels, nullptr);
  EXPECT_EQ(doc->m_pBackground->width, 32);
  EXPECT_EQ(doc->m_showingBackground, 1);
  // 進む still shows the last finished mosaic.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kForward));
  EXPECT_EQ(Pixels(), mosaic);
}

// For the abort, whose picture is an unfinished mosaic, memory that is
// short lets that picture go to make room for the background. Here the
// mosaic shown stands in for it.
TEST_F(BackForwardTest, AbortShortOfMemoryLetsTheUnfinishedPictureGo) {
  zv::PictureMemoryFaults::FailNth(1);  // the first read of the background
  EXPECT_EQ(doc->ShowSnapshotBackground(true), nullptr);
  EXPECT_EQ(Pixels(), background);
  EXPECT_EQ(doc->m_showingBackground, 1);

  ASSERT_TRUE(zv::CommandRouter::Dispatch(kForward));
  zv::PictureMemoryFaults::FailNth(1, zv::ThreadRole::kOther, true);  // no memory at all
  EXPECT_STREQ(doc->ShowSnapshotBackground(true), zv::kOutOfMemoryText);
  zv::PictureMemoryFaults::FailNth(0);
  // Nothing is shown; 戻る reads the background again.
  EXPECT_EQ(doc->m_pBackground, nullptr);
  EXPECT_EQ(doc->m_showingBackground, 0);
  ASSERT_TRUE(Enabled(kBack));
  EXPECT_FALSE(Enabled(kSave));
  ui.messages.clear();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kBack));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Pixels(), background);
}

}  // namespace
}  // namespace zvtest
