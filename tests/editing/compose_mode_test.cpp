// Compose mode through the real handlers: the source dialog, the blend, the
// mask commands, leaving with OK (a new state) or Cancel (nothing kept).
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QTest>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "capture/capture_frame_dlg.h"
#include "editing/composite_source_dlg.h"
#include "image/zv_image.h"
#include "res/menus.h"
#include "support/test_helpers.h"

namespace {

constexpr int kFlipHorizontal = 32874;
constexpr int kFlipVertical = 32873;
constexpr int kRotateClockwise = 32967;
constexpr int kComposite = 32886;
constexpr int kInvertMask = 32887;
constexpr int kResetMask = 32898;
constexpr int kSaveAs = 32900;
constexpr int kUndo = 32884;
constexpr int kRedo = 32885;

class ComposeMode : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    doc->m_pImage = zvtest::MakeImage(6, 4, [](int x, int y, int c) { return x * 40 + y * 13 + c * 5; }).release();
    // State 0 (the picture as it was) and state 1 (the current one) of the same size.
    state0 = Shown();
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipVertical));
    state1 = Shown();
  }
  QByteArray Shown() { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) rows << frame->GetHistoryText(i);
    return rows;
  }
  // Runs 合成モード choosing history row `row` in the source dialog (-1:
  // keep the initial row) and answering `answer`.
  bool Enter(int row, int answer = zv::IDOK) {
    ui.dialogHandlers.push_back([row, answer](QDialog& d) {
      auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
      if (row >= 0) {
        dlg.SetCurSel(1199, row);
        dlg.OnSelChangeList();
      }
      return answer;
    });
    return zv::CommandRouter::Dispatch(kComposite);
  }
  // Blend of the default mask: (source × 127 + overlay × 128) / 255.
  static QByteArray Blend(const QByteArray& source, const QByteArray& overlay) {
    QByteArray out(source.size(), '\0');
    for (int i = 0; i < source.size(); ++i)
      out[i] = char((BYTE(source[i]) * 127 + BYTE(overlay[i]) * 128) / 255);
    return out;
  }
  QByteArray Drawn() {
    doc->m_pImage->RecomposeIfChanged();
    return Shown();
  }

  QByteArray state0, state1;
};

TEST_F(ComposeMode, EnteringBlendsTheChosenStateAndLocksTheOtherCommands) {
  ASSERT_TRUE(Enter(0));
  EXPECT_EQ(doc->m_composeMode, 1);
  EXPECT_EQ(Shown(), Blend(state0, state1));
  EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->sourcePixels), state0);
  EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->overPixels), state1);
  EXPECT_EQ(doc->m_historyLast, 1);
  EXPECT_EQ(doc->m_historyCurrent, 1);
  for (int id : {kFlipHorizontal, kUndo, kRedo, kSaveAs, kComposite})
    EXPECT_FALSE(zv::CommandRouter::Query(id).enabled) << id;
  for (int id : {kInvertMask, kResetMask, 32901, 32781, 32826, 32789})
    EXPECT_TRUE(zv::CommandRouter::Query(id).enabled) << id;

  // The tool window: its OK and Cancel show, 試し撮り is off.
  CCaptureFrameDlg* tool = doc->m_pCaptureFrame;
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_TRUE(tool->GetDlgItem(zv::IDOK)->isVisible());
  EXPECT_TRUE(tool->GetDlgItem(zv::IDCANCEL)->isVisible());
  EXPECT_FALSE(tool->IsDlgItemEnabled(1231));
  tool->OnTestShot();
  EXPECT_EQ(Shown(), Blend(state0, state1));
}

TEST_F(ComposeMode, InvertTwiceAndResetGiveTheResultsBack) {
  ASSERT_TRUE(Enter(0));
  const QByteArray entered = Drawn();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kInvertMask));
  const QByteArray inverted = Drawn();
  EXPECT_EQ(inverted, Blend(state1, state0));  // 127 now weighs the overlay
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kInvertMask));
  EXPECT_EQ(Drawn(), entered);

  doc->m_pImage->MaskRampColumns(0, 5, 0, 255);
  ASSERT_NE(Drawn(), entered);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kResetMask));
  EXPECT_EQ(Drawn(), entered);
}

TEST_F(ComposeMode, CancelInTheToolWindowRestoresThePictureAndKeepsNothing) {
  const QStringList rows = Rows();
  ASSERT_TRUE(Enter(0));
  frame->m_toolType = 4;
  doc->m_pImage->MaskRampRows(0, 3, 0, 255);
  doc->m_pCaptureFrame->reject();
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_EQ(frame->m_toolType, 0);
  EXPECT_FALSE(doc->m_pCaptureFrame->isVisible());
  EXPECT_EQ(Shown(), state1);
  EXPECT_TRUE(doc->m_pImage->IsSourceEmpty());
  EXPECT_TRUE(doc->m_pImage->IsOverlayEmpty());
  EXPECT_TRUE(doc->m_pImage->IsMaskEmpty());
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(doc->m_historyLast, 1);
  EXPECT_EQ(doc->m_historyCurrent, 1);
  EXPECT_TRUE(zv::CommandRouter::Query(kFlipHorizontal).enabled);
}

// OK and Enter both leave the mode keeping the blend as exactly one new state.
TEST_F(ComposeMode, OkOrEnterKeepsTheBlendAsOneNewState) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Enter" : "OK");
    const int before = doc->m_historyLast;
    const QByteArray current = Shown();
    ASSERT_TRUE(Enter(0));
    doc->m_pImage->InvertMask();
    const QByteArray blend = Drawn();
    ASSERT_NE(blend, current);
    CCaptureFrameDlg* tool = doc->m_pCaptureFrame;
    if (byKey)
      QTest::keyClick(tool, Qt::Key_Return);
    else
      tool->accept();
    EXPECT_EQ(doc->m_composeMode, 0);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(doc->m_historyLast, before + 1);
    EXPECT_EQ(doc->m_historyCurrent, before + 1);
    EXPECT_EQ(frame->GetHistoryText(before + 1), QStringLiteral("合成"));
    EXPECT_EQ(Shown(), blend);
    EXPECT_TRUE(doc->m_pImage->IsSourceEmpty() && doc->m_pImage->IsOverlayEmpty() && doc->m_pImage->IsMaskEmpty());
    auto saved = std::make_unique<CZvImage>();
    ASSERT_TRUE(saved->LoadSnapshot(doc->GetHistoryPath(before + 1).toUtf8().constData()));
    EXPECT_EQ(zvtest::Bytes(*saved, saved->resultPixels), blend);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
    EXPECT_EQ(Shown(), current);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kRedo));
  }
}

TEST_F(ComposeMode, TheSourceDialogListsHistoryRowsAndRefusesOtherSizes) {
  AddTile(QStringLiteral("tile.jpg"));  // the tile list never shows in the dialog
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRotateClockwise));  // state 2: 4 × 6
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRotateClockwise));  // state 3: 6 × 4, current
  const QByteArray current = Shown();

  bool checked = false;
  ui.dialogHandlers.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
    EXPECT_EQ(dlg.GetCount(1199), 4);
    EXPECT_EQ(dlg.GetItemText(1199, 2), frame->GetHistoryText(2));
    EXPECT_EQ(dlg.m_initialIndex, 3);
    EXPECT_EQ(dlg.GetCurSel(1199), 3);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(zv::IDOK));
    // Another size: refused, the choice stays.
    dlg.SetCurSel(1199, 2);
    dlg.OnSelChangeList();
    EXPECT_EQ(dlg.m_chosenIndex, 3);
    EXPECT_EQ(dlg.GetCurSel(1199), 3);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(zv::IDOK));
    // Same size: chosen, OK on, the preview shows that state.
    dlg.SetCurSel(1199, 0);
    dlg.OnSelChangeList();
    EXPECT_EQ(dlg.m_chosenIndex, 0);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(zv::IDOK));
    EXPECT_TRUE(dlg.PreviewPicture() != nullptr);
    EXPECT_EQ(zvtest::Bytes(*dlg.PreviewPicture(), dlg.PreviewPicture()->resultPixels), state0);
    // The dialog never touches the current picture.
    EXPECT_TRUE(doc->m_pImage->IsSourceEmpty());
    checked = true;
    return int(zv::IDCANCEL);
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kComposite));
  ASSERT_TRUE(checked);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("現在の画像とサイズが異なるため選択できません。"));
  // Cancel changed nothing.
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_EQ(Shown(), current);
  EXPECT_TRUE(doc->m_pImage->IsSourceEmpty() && doc->m_pImage->IsOverlayEmpty() && doc->m_pImage->IsMaskEmpty());
  EXPECT_EQ(doc->m_pCaptureFrame, nullptr);
}

TEST_F(ComposeMode, AStateFileThatChangedIsRefusedBeforeThePictureChanges) {
  const struct {
    const char* name;
    QByteArray (*damage)(const QByteArray&);
    const char* message;
  } cases[] = {
      {"short", [](const QByteArray& b) { return b.left(b.size() - 5); }, "履歴ファイルを読み込めませんでした。"},
      {"other size in the header",
       [](const QByteArray& b) {
         QByteArray c = b;
         c[0] = char(3);  // width 3: the rows no longer fit either
         return c;
       },
       "現在の画像とサイズが異なるため選択できません。"},
  };
  const QString path = doc->GetHistoryPath(0);
  const QByteArray good = zvtest::ReadFile(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    // The row is accepted while the file is sound and damaged before OK.
    ui.dialogHandlers.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
      dlg.SetCurSel(1199, 0);
      dlg.OnSelChangeList();
      EXPECT_EQ(dlg.m_chosenIndex, 0);
      EXPECT_TRUE(zvtest::WriteFile(path, c.damage(good)));
      return int(zv::IDOK);
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kComposite));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], QString::fromUtf8(c.message));
    EXPECT_EQ(doc->m_composeMode, 0);
    EXPECT_EQ(doc->m_pImage->width, 6);
    EXPECT_EQ(doc->m_pImage->height, 4);
    EXPECT_EQ(Shown(), state1);
    EXPECT_TRUE(doc->m_pImage->IsSourceEmpty());
    ASSERT_TRUE(zvtest::WriteFile(path, good));
  }
}

TEST_F(ComposeMode, AHistoryOfOneRowNeverEnablesOk) {
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  // Only the current row can be chosen: re-choosing it keeps OK off.
  ui.dialogHandlers.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
    dlg.SetCurSel(1199, 0);
    dlg.OnSelChangeList();
    EXPECT_FALSE(dlg.IsDlgItemEnabled(zv::IDOK));
    return int(zv::IDOK);  // pressed anyway: the current state cannot be blended into itself
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kComposite));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("合成画像が現在の画像と同一です。\n合成モードに入れません。"));
  EXPECT_EQ(doc->m_composeMode, 0);
}

// The editing menu's items of the mode and of save-as, by their paths.
TEST(ComposeMenu, ItemsStandWhereTheMenuPutsThem) {
  const std::vector<res::MenuItem>* menu = res::LoadMenu(res::IDR_EDIT_MENU);
  ASSERT_NE(menu, nullptr);
  const auto popup = [](const std::vector<res::MenuItem>& items, const char* text) -> const res::MenuItem* {
    for (const res::MenuItem& item : items)
      if (item.IsPopup() && QString::fromUtf8(item.text) == QString::fromUtf8(text)) return &item;
    return nullptr;
  };
  const auto ids = [](const res::MenuItem* p) {
    std::vector<int> out;
    if (p)
      for (const res::MenuItem& item : p->items) out.push_back(item.id);
    return out;
  };
  const res::MenuItem* compose = popup(*menu, "合成");
  ASSERT_NE(compose, nullptr);
  // 斜め, 水平, 垂直 lead the tools; separators are 0.
  EXPECT_EQ(ids(popup(compose->items, "合成ツール")),
            (std::vector<int>{32828, 32826, 32827, 32829, 0, 32889, 32888, 0, 32894, 32891, 32892}));
  const std::vector<int> items = ids(compose);
  EXPECT_EQ(items.front(), kComposite);
  EXPECT_NE(std::find(items.begin(), items.end(), kResetMask), items.end());
  EXPECT_EQ(ids(popup(*menu, "ﾌｧｲﾙ(&F)")), (std::vector<int>{32797, 32771, kSaveAs, 0, 32780, 32901, 32781, 32782}));
}

// A state of another size loaded by undo or redo cannot keep the overlay
// and mask of the old size.
TEST_F(ComposeMode, UndoToAnotherSizeFreesTheOverlayAndMask) {
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRotateClockwise));
  doc->m_pImage->CopyResultToOverlay();
  doc->m_pImage->FillMask(128);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_EQ(doc->m_pImage->width, 6);
  EXPECT_TRUE(doc->m_pImage->IsOverlayEmpty());
  EXPECT_TRUE(doc->m_pImage->IsMaskEmpty());
  frame->PictureView()->repaint();  // drawing the other size reads nothing of the old one
}

}  // namespace
