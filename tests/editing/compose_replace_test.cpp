// Compose mode and the commands that would put another picture in place of
// the one being blended: each is refused with one message and changes
// nothing (picture, blend, mode, history, tile list); the blend can still be
// kept afterwards. Opening a background touches nothing of the blend and
// stays possible.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "app/tile_list_box.h"
#include "capture/capture_frame_dlg.h"
#include "editing/composite_source_dlg.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"
#include "compose_source_answer.h"

namespace {

const QString kFinishFirst = QStringLiteral("合成モード中です。確定またはキャンセルで合成を終えてから実行してください。");

class ComposeReplace : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    ASSERT_TRUE(dir.isValid());
    // Two tiles on disk, the first one being edited.
    for (int t = 0; t < 2; ++t) {
      const QString path = dir.filePath(QStringLiteral("tile%1.jpg").arg(t));
      ASSERT_TRUE(zvtest::MakeSolid(6, 4, 40 + 80 * t, 128, 0)->SaveJpeg(QFile::encodeName(path).constData()));
      doc->AppendTileEntry(path);
      frame->AddTileListEntry(t);
    }
    SelectTile(0);
    ASSERT_NE(doc->m_pImage, nullptr);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(32874));  // 水平方向に反転: states 0 and 1
    // Compose mode blending state 0 into state 1, its mask shaped.
    zvtest::AnswerComposeSource(ui);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(32886));
    ASSERT_EQ(doc->m_composeMode, 1);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(32801));  // マスク：左から右へ
    doc->m_pImage->RecomposeIfChanged();
  }

  // The user clicks tile t's line in the list.
  void SelectTile(int t) {
    auto* list = frame->findChild<CTileListBox*>(QStringLiteral("ctl_1199"));
    list->setCurrentRow(list->count() - 1 - t);
  }

  int SelectedTile() {
    auto* list = frame->findChild<CTileListBox*>(QStringLiteral("ctl_1199"));
    return list->count() - 1 - list->GetCurSel();
  }

  // Everything the refusal must leave as it was.
  struct Blend {
    const CZvImage* picture;
    QByteArray result, source, overlay, mask;
    int composeMode, tool, last, current, tiles;
    QStringList rows;
    bool operator==(const Blend&) const = default;
  };
  Blend Now() {
    const CZvImage& m = *doc->m_pImage;
    QStringList rows;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) rows << frame->GetHistoryText(i);
    return Blend{&m,
                 zvtest::Bytes(m, m.resultPixels),
                 zvtest::Bytes(m, m.sourcePixels),
                 zvtest::Bytes(m, m.overPixels),
                 zvtest::Bytes(m, m.maskPixels),
                 doc->m_composeMode,
                 frame->m_toolType,
                 doc->m_historyLast,
                 doc->m_historyCurrent,
                 frame->GetListCount(),
                 rows};
  }

  QTemporaryDir dir;
};

TEST_F(ComposeReplace, EveryCommandThatReplacesThePictureIsRefused) {
  frame->m_toolType = 6;
  // A machine so busy that no put-off show of the list comes before the
  // user's next click: the refused line must be put back at once.
  frame->findChild<CTileListBox*>(QStringLiteral("ctl_1199"))
      ->SetPacing({[] { return qint64(0); }, [](qint64, std::function<void()>) {}});
  // A background and settings, so that the builds would start.
  doc->m_pBackground = zvtest::MakeSolid(16, 8, 90, 90, 90).release();
  doc->m_tileWidth = doc->m_tileHeight = 4;
  doc->m_columns = 4;
  doc->m_rows = 2;
  doc->m_mosaicWidth = 16;
  doc->m_mosaicHeight = 8;
  doc->m_settingsDone = 1;
  const struct {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"a tile clicked", [&] { SelectTile(1); }},
      {"画像を開く", [] { zv::CommandRouter::Dispatch(32771); }},
      {"新規作成", [] { zv::CommandRouter::Dispatch(32797); }},
      {"コマ画像リストのクリア", [] { zv::CommandRouter::Dispatch(33100); }},
      {"作成（高画質モード）", [] { zv::CommandRouter::Dispatch(33097); }},
      {"作成（高速モード）", [] { zv::CommandRouter::Dispatch(33128); }},
      {"観賞（高画質モード）", [] { zv::CommandRouter::Dispatch(33124); }},
      {"観賞（高速モード）", [] { zv::CommandRouter::Dispatch(33129); }},
      {"a captured frame", [] { zv::CommandRouter::Dispatch(33078); }},
  };
  const Blend before = Now();
  const QStringList files = QDir(doc->m_workFolder).entryList(QDir::Files, QDir::Name);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    const int dialogs = ui.dialogsShown;
    c.run();
    ASSERT_EQ(ui.messages.size(), 1u);  // nothing asked before: no question, no dialog, no file chooser
    EXPECT_EQ(ui.messages[0], kFinishFirst);
    EXPECT_EQ(ui.dialogsShown, dialogs);
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(QDir(doc->m_workFolder).entryList(QDir::Files, QDir::Name), files);
    EXPECT_EQ(frame->GetListCount(), 2);
    ASSERT_NE(doc->m_pCaptureFrame, nullptr);  // the tool window stays the mode's
    EXPECT_TRUE(doc->m_pCaptureFrame->IsComposeTool());
  }
  EXPECT_EQ(SelectedTile(), 0);  // the line of the tile being edited is selected again

  // The blend is still there to keep: it becomes the newest state.
  const QByteArray blend = before.result;
  ASSERT_TRUE(doc->KeepCompositeMode());
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_EQ(doc->m_historyCurrent, 2);
  EXPECT_EQ(frame->GetHistoryText(2), QStringLiteral("合成"));
  EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels), blend);

  // Afterwards a tile click replaces the picture again.
  ui.messages.clear();
  ui.messageAnswers.push_back(zv::IDNO);  // the edits are not saved
  SelectTile(1);
  EXPECT_EQ(SelectedTile(), 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("編集中の画像は保存されていません。保存しますか？"));
  EXPECT_EQ(doc->m_historyLast, -1);
}

// The background is the mosaic's picture: opening one leaves the picture,
// the blend and its history alone.
TEST_F(ComposeReplace, OpeningABackgroundLeavesTheBlend) {
  const QString path = dir.filePath(QStringLiteral("background.jpg"));
  ASSERT_TRUE(zvtest::MakeSolid(20, 10, 200, 10, 10)->SaveJpeg(QFile::encodeName(path).constData()));
  const Blend before = Now();
  ui.fileAnswers.push_back(path);
  ui.dialogHandlers.push_back([](QDialog&) { return int(zv::IDCANCEL); });  // no turn
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32899));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_NE(doc->m_pBackground, nullptr);
  EXPECT_EQ(doc->m_pBackground->width, 20);
  EXPECT_EQ(Now(), before);
}

}  // namespace
