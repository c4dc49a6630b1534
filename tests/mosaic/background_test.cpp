// Opening the background picture: the turn asked for afterwards, the earlier
// build's snapshots, and failed or cancelled opens that must change nothing.
#include <QAbstractButton>

#include <algorithm>
#include <string>
#include <vector>

#include "app/rqv_view.h"
#include "app/globals.h"
#include "dialogs/tone/size_edits.h"
#include "doc_frame_fixture.h"
#include "image/jpeg_builder.h"
#include "image/picture_memory.h"
#include "mosaic/background_rotation_dlg.h"
#include "platform/main_window_input.h"
#include "platform/wait_cursor.h"

namespace {

using zvtest::DocFrameTest;

constexpr int kOpenBackground = 32899;

class BackgroundTest : public DocFrameTest {
 protected:
  // The rotation dialog's answer: click radio (0 none), then OK or Cancel.
  void AnswerRotation(int radio, bool ok) {
    ui.dialogHandlers.push_back([radio, ok](QDialog& d) {
      auto& dlg = dynamic_cast<CBackgroundRotationDlg&>(d);
      if (radio) qobject_cast<QAbstractButton*>(dlg.GetDlgItem(radio))->click();
      if (ok) d.accept(); else d.reject();
      return 0;
    });
  }
  // A finished build's state: a mosaic shown, both snapshots on disk.
  void FakeFinishedBuild() {
    doc->m_pBackground = zvtest::MakeSolid(40, 30, 10, 20, 30).release();
    for (int n : {0, 1}) ASSERT_TRUE(doc->m_pBackground->SaveSnapshot(Snapshot(n).constData()));
    doc->m_hasSnapshot0 = doc->m_hasSnapshot1 = 1;
    doc->m_showingBackground = 0;
  }
  QByteArray Snapshot(int n) const { return QFile::encodeName(doc->GetSnapshotPath(n)); }
  bool SnapshotExists(int n) const { return QFile::exists(doc->GetSnapshotPath(n)); }
};

TEST_F(BackgroundTest, OpensFittedAndTurnsAsChosen) {
  const QString path = WriteJpeg(QStringLiteral("bg.jpg"), 64, 48);
  using Turn = void (CZvImage::*)();
  const struct {
    int radio;
    bool ok;
    Turn turn;  // nullptr: kept as loaded
  } cases[] = {
      {0, true, nullptr},     // OK without a choice
      {1059, true, nullptr},  // そのまま
      {1060, false, nullptr}, // Cancel
      {1060, true, &CZvImage::TurnRight90},
      {1061, true, &CZvImage::TurnLeft90},
      {1062, true, &CZvImage::Turn180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    CZvImage expected;
    ASSERT_TRUE(expected.LoadFile(QFile::encodeName(path).constData()));
    if (c.turn) {
      zv::MainWindowDisabledScope asACommandWould;  // the turns leave the window disabled
      (expected.*c.turn)();
    }

    FakeFinishedBuild();
    g_pRQVView->m_bFit = 0;
    ui.fileAnswers.push_back(path);
    AnswerRotation(c.radio, c.ok);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));

    ASSERT_NE(doc->m_pBackground, nullptr);
    EXPECT_EQ(doc->m_pBackground->width, expected.width);
    EXPECT_EQ(doc->m_pBackground->height, expected.height);
    EXPECT_EQ(zvtest::Bytes(*doc->m_pBackground, doc->m_pBackground->resultPixels),
              zvtest::Bytes(expected, expected.resultPixels));
    EXPECT_EQ(doc->m_showingBackground, 1);
    EXPECT_EQ(doc->m_hasSnapshot0, 0);
    EXPECT_EQ(doc->m_hasSnapshot1, 0);
    EXPECT_FALSE(SnapshotExists(0));
    EXPECT_FALSE(SnapshotExists(1));
    EXPECT_EQ(g_pRQVView->m_bFit, 1);
    EXPECT_EQ(g_pRQVView->Picture(), doc->m_pBackground);
    EXPECT_TRUE(ui.messages.empty());
    delete doc->m_pBackground;
    doc->m_pBackground = nullptr;
  }
  EXPECT_EQ(ui.dialogsShown, 6);
  EXPECT_EQ(zv::WaitCursorCount(), 0);
  EXPECT_TRUE(zv::IsMainWindowEnabled());
}

// Some cameras and programs leave out a JPEG's end marker: the background
// opens as the whole file does.
TEST_F(BackgroundTest, AJpegWithoutItsEndMarkerOpensAsTheWholeFile) {
  for (jpegtest::Coding coding : {jpegtest::Coding::kBaseline, jpegtest::Coding::kProgressive}) {
    const QByteArray whole = jpegtest::Encoded(61, 45, coding);
    const QString path = dir.filePath(QStringLiteral("bg.jpg"));
    ASSERT_TRUE(zvtest::WriteFile(path, whole));
    CZvImage expected;
    ASSERT_TRUE(expected.LoadFile(QFile::encodeName(path).constData()));
    ASSERT_TRUE(zvtest::WriteFile(path, jpegtest::WithoutEndMarker(whole)));
    ui.fileAnswers.push_back(path);
    AnswerRotation(0, true);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_NE(doc->m_pBackground, nullptr);
    EXPECT_EQ(zvtest::Bytes(*doc->m_pBackground, doc->m_pBackground->resultPixels),
              zvtest::Bytes(expected, expected.resultPixels));
  }
}

TEST_F(BackgroundTest, QuarterTurnOfA640By480PictureIs480By640) {
  ui.fileAnswers.push_back(WriteJpeg(QStringLiteral("wide.jpg"), 640, 480));
  AnswerRotation(1060, true);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
  ASSERT_NE(doc->m_pBackground, nullptr);
  EXPECT_EQ(doc->m_pBackground->width, 480);
  EXPECT_EQ(doc->m_pBackground->height, 640);
}

// Settings confirmed on a 4:3 background, then another background opened:
// with the mosaic's aspect kept the mosaic takes the new shape (the longer
// side kept, within 500..1920, whole cells of 36 × 27), so the build never
// squeezes the picture; with the box unchecked the size stays. A shape too
// long for the range gets the longer side at 1920 and the other at 500, as a
// first opening shows it, and the box stays checked; whole cells never take
// a side below 500.
TEST_F(BackgroundTest, NewBackgroundReshapesAMosaicWhoseAspectIsKept) {
  const struct {
    const char* name;
    int w, h, radio;  // the new background and its turn (0 none)
    bool keep;
    int width, height;
  } cases[] = {
      {"16:9", 160, 90, 0, true, 1908, 1053},                // 1908 × 1073, cut to 39 rows
      {"4:3 turned to 3:4", 120, 90, 1060, true, 1404, 1890},  // 1431 × 1908, cut to 39 × 70
      {"6:1", 168, 28, 0, true, 1908, 513},                  // 1920 × 500: 53 × 19 cells
      {"1:6", 28, 168, 0, true, 504, 1917},                  // 500 × 1920: 14 × 71 cells
      {"16:9, aspect not kept", 160, 90, 0, false, 1908, 1431},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    delete doc->m_pImage;
    doc->m_pImage = zvtest::MakeSolid(64, 48, 0, 0, 0).release();
    ui.fileAnswers.push_back(WriteJpeg(QStringLiteral("first.jpg"), 120, 90));
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
    doc->m_mosaicWidth = doc->m_mosaicHeight = doc->m_tileWidth = doc->m_tileHeight = -1;
    doc->m_keepMosaicAspect = 1;
    ui.dialogHandlers.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<zv::TemplateDialog&>(d);
      if (!c.keep) qobject_cast<QAbstractButton*>(dlg.GetDlgItem(1247))->click();
      d.accept();
      return 0;
    });
    doc->OnMosaicSettings();
    ASSERT_EQ(doc->m_mosaicWidth, 1908);
    ASSERT_EQ(doc->m_mosaicHeight, 1431);

    ui.fileAnswers.push_back(WriteJpeg(QStringLiteral("second.jpg"), c.w, c.h));
    AnswerRotation(c.radio, true);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
    EXPECT_EQ(doc->m_mosaicWidth, c.width);
    EXPECT_EQ(doc->m_mosaicHeight, c.height);
    EXPECT_EQ(doc->m_columns * 36, c.width);
    EXPECT_EQ(doc->m_rows * 27, c.height);
    EXPECT_EQ(doc->m_keepMosaicAspect, c.keep ? 1 : 0);
  }
}

// Backgrounds of one shape after another, 設定 confirmed with OK after each
// open (the user's untick where a step says so): a shape that the mosaic
// range cannot hold (8:1, 6:1, 1:4) gets the nearest size but leaves
// 縦横比を保つ checked, so the next background is fitted to its own shape
// again, a tall one tall and a 4:3 one 4:3. Pictures at a tenth of the
// sizes they stand for (the shapes alone count); a 64 × 48 sample gives
// tiles of 36 × 27.
TEST_F(BackgroundTest, ShapeTooLongForTheRangeLeavesTheAspectKept) {
  struct Step {
    int w, h;
    bool untick = false;  // the user unchecks 縦横比を保つ in the dialog
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    int width, height;  // the mosaic at the end
    bool kept;
  } chains[] = {
      {"4:3, 8:1, 1:8", {{160, 120}, {240, 30}, {30, 240}}, 504, 1917, true},  // 500 × 1920: 14 × 71 cells
      {"4:3, 8:1, 4:3", {{160, 120}, {240, 30}, {160, 120}}, 1908, 1431, true},
      {"4:3, 6:1, 1:8", {{160, 120}, {168, 28}, {30, 240}}, 504, 1917, true},
      {"4:3, 1:4, 4:3", {{160, 120}, {60, 240}, {160, 120}}, 1908, 1431, true},
      {"first settings on 8:1, then 4:3", {{240, 30}, {160, 120}}, 1908, 1431, true},
      {"4:3, 8:1 unticked by the user, 1:8", {{160, 120}, {240, 30, true}, {30, 240}}, 1908, 513, false},
  };
  delete doc->m_pImage;
  doc->m_pImage = zvtest::MakeSolid(64, 48, 0, 0, 0).release();
  for (const auto& chain : chains) {
    SCOPED_TRACE(chain.name);
    doc->m_mosaicWidth = doc->m_mosaicHeight = doc->m_tileWidth = doc->m_tileHeight = -1;
    doc->m_keepMosaicAspect = doc->m_keepTileAspect = 1;
    bool unticked = false;
    for (const Step& step : chain.steps) {
      SCOPED_TRACE(testing::Message() << step.w << "x" << step.h);
      ui.fileAnswers.push_back(WriteJpeg(QStringLiteral("%1x%2.jpg").arg(step.w).arg(step.h), step.w, step.h));
      ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
      ui.messages.clear();
      bool accepted = false;
      ui.dialogHandlers.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<zv::TemplateDialog&>(d);
        EXPECT_EQ(dlg.IsDlgButtonChecked(1247), unticked ? 0 : 1);
        if (step.untick) qobject_cast<QAbstractButton*>(dlg.GetDlgItem(1247))->click();
        d.accept();
        accepted = d.result() == zv::IDOK;
        if (!accepted) d.reject();
        return 0;
      });
      doc->OnMosaicSettings();
      ASSERT_TRUE(accepted) << (ui.messages.empty() ? std::string() : ui.messages.front().toStdString());
      unticked = unticked || step.untick;
      EXPECT_EQ(doc->m_keepMosaicAspect, unticked ? 0 : 1);
    }
    EXPECT_EQ(doc->m_mosaicWidth, chain.width);
    EXPECT_EQ(doc->m_mosaicHeight, chain.height);
    EXPECT_EQ(doc->m_columns * 36, chain.width);
    EXPECT_EQ(doc->m_rows * 27, chain.height);
    EXPECT_EQ(doc->m_keepMosaicAspect, chain.kept ? 1 : 0);
  }
}

// Settings confirmed on a background and a sample picture of one shape, then
// a background and a sample of another shape: the settings dialog shows
// sizes that OK accepts as they are, and once confirmed (cut to whole cells)
// they are shown and accepted again unchanged. Every shape from 1:8 to 8:1
// after every other.
TEST_F(BackgroundTest, SettingsShownAfterAnyChangeOfShapeAreAccepted) {
  struct Shape {
    int w, h;
  };
  const Shape shapes[] = {{40, 320}, {40, 240}, {40, 120}, {90, 120}, {100, 100},
                          {120, 90}, {120, 40}, {240, 40}, {320, 40}};
  auto jpeg = [&](const Shape& s) {
    const QString name = QStringLiteral("%1x%2.jpg").arg(s.w).arg(s.h);
    return QFileInfo::exists(dir.filePath(name)) ? dir.filePath(name) : WriteJpeg(name, s.w, s.h);
  };
  struct Shown {
    std::string mosaic, tile;
  };
  // Runs 設定 and presses OK on what it shows; false when OK was refused.
  auto confirm = [&](Shown* shown) {
    bool accepted = false;
    ui.messages.clear();
    ui.dialogHandlers.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<zv::TemplateDialog&>(d);
      shown->mosaic = (dlg.GetDlgItemText(1057) + "x" + dlg.GetDlgItemText(1058)).toStdString();
      shown->tile = (dlg.GetDlgItemText(1061) + "x" + dlg.GetDlgItemText(1062)).toStdString();
      d.accept();
      accepted = d.result() == zv::IDOK;
      if (!accepted) d.reject();
      return 0;
    });
    doc->OnMosaicSettings();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    return accepted;
  };
  for (const Shape& first : shapes) {
    for (const Shape& second : shapes) {
      if (&first == &second) continue;
      SCOPED_TRACE(testing::Message() << first.w << ":" << first.h << " then " << second.w << ":" << second.h);
      doc->m_mosaicWidth = doc->m_mosaicHeight = doc->m_tileWidth = doc->m_tileHeight = -1;
      doc->m_keepMosaicAspect = doc->m_keepTileAspect = 1;
      delete doc->m_pImage;
      doc->m_pImage = zvtest::MakeSolid(first.w, first.h, 0, 0, 0).release();
      ui.fileAnswers.push_back(jpeg(first));
      ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
      Shown shown;
      ASSERT_TRUE(confirm(&shown));

      delete doc->m_pImage;
      doc->m_pImage = zvtest::MakeSolid(second.w, second.h, 0, 0, 0).release();
      ui.fileAnswers.push_back(jpeg(second));
      ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
      ASSERT_TRUE(confirm(&shown)) << shown.mosaic << " " << shown.tile;
      const int mw = doc->m_mosaicWidth, mh = doc->m_mosaicHeight, tw = doc->m_tileWidth, th = doc->m_tileHeight;
      EXPECT_TRUE(mw >= 500 && mw <= 1920 && mh >= 500 && mh <= 1920) << mw << "x" << mh;
      EXPECT_TRUE(tw >= 10 && tw <= 100 && th >= 10 && th <= 100) << tw << "x" << th;
      EXPECT_EQ(mw, doc->m_columns * tw);
      EXPECT_EQ(mh, doc->m_rows * th);
      // The mosaic's aspect stays kept whatever the shapes, so the mosaic lies
      // as the new background does (in its aspect where the range allows it,
      // up to 1920 : 500, else the nearest size).
      EXPECT_EQ(doc->m_keepMosaicAspect, 1);
      if (second.w != second.h) {
        EXPECT_EQ(mw > mh, second.w > second.h) << mw << "x" << mh;
      }

      Shown again;
      ASSERT_TRUE(confirm(&again));
      EXPECT_EQ(again.mosaic, std::to_string(mw) + "x" + std::to_string(mh));
      EXPECT_EQ(doc->m_mosaicWidth, mw);
      EXPECT_EQ(doc->m_mosaicHeight, mh);
    }
  }
}

// A file that is no picture, one of endless scans, one whose picture is too
// large, and a picture without the memory for it: each says why and keeps
// the old background and its snapshots.
TEST_F(BackgroundTest, FailedOpenSaysWhyAndKeepsTheOldBackgroundAndSnapshots) {
  const QString notOpened = QStringLiteral("ファイルを開くことができませんでした。");
  const QByteArray progressive = jpegtest::Saved(64, 48, true);
  const struct {
    const char* name;
    QByteArray file;
    long failingAllocation;  // of picture memory; 0: none
    QString message;
  } cases[] = {
      {"no picture", "no picture here", 0, notOpened},
      {"cut short", jpegtest::CutShort(progressive), 0, notOpened},
      {"endless scans", jpegtest::WithScans(progressive, 20000), 0, notOpened},
      {"too large", jpegtest::ClaimingSize(progressive, 30000, 30000), 0, QString::fromUtf8(zv::kPictureTooLarge)},
      {"no memory", jpegtest::Saved(64, 48, false), 1, QString::fromUtf8(zv::kOutOfMemoryText)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFinishedBuild();
    CZvImage* old = doc->m_pBackground;
    const QByteArray oldPixels = zvtest::Bytes(*old, old->resultPixels);
    const QString bad = dir.filePath(QStringLiteral("bad.jpg"));
    ASSERT_TRUE(zvtest::WriteFile(bad, c.file));
    ui.messages.clear();
    ui.fileAnswers.push_back(bad);
    zv::PictureMemoryFaults::FailNth(c.failingAllocation);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));
    zv::PictureMemoryFaults::FailNth(0);

    EXPECT_EQ(ui.messages, std::vector<QString>{c.message});
    EXPECT_EQ(ui.dialogsShown, 0);
    EXPECT_EQ(doc->m_pBackground, old);
    EXPECT_EQ(zvtest::Bytes(*old, old->resultPixels), oldPixels);
    EXPECT_EQ(doc->m_hasSnapshot0, 1);
    EXPECT_EQ(doc->m_hasSnapshot1, 1);
    EXPECT_TRUE(SnapshotExists(0));
    EXPECT_TRUE(SnapshotExists(1));
    EXPECT_EQ(doc->m_showingBackground, 0);
    EXPECT_EQ(zv::WaitCursorCount(), 0);
    EXPECT_TRUE(zv::IsMainWindowEnabled());
    delete doc->m_pBackground;
    doc->m_pBackground = nullptr;
  }
}

TEST_F(BackgroundTest, CancelChangesNothing) {
  FakeFinishedBuild();
  CZvImage* old = doc->m_pBackground;
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenBackground));  // no answer queued: Cancel
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_FALSE(ui.fileRequests[0].save);
  EXPECT_EQ(doc->m_pBackground, old);
  EXPECT_TRUE(SnapshotExists(0) && SnapshotExists(1));
  EXPECT_EQ(doc->m_hasSnapshot0 + doc->m_hasSnapshot1, 2);
  EXPECT_EQ(doc->m_showingBackground, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.dialogsShown, 0);
}

TEST_F(BackgroundTest, RefusedWhileBusy) {
  doc->m_busy = 1;
  EXPECT_FALSE(Enabled(kOpenBackground));
  ui.fileAnswers.push_back(WriteJpeg(QStringLiteral("bg.jpg"), 8, 8));
  doc->HandleCommand(kOpenBackground);
  EXPECT_TRUE(ui.fileRequests.empty());
  EXPECT_EQ(doc->m_pBackground, nullptr);
}

}  // namespace
