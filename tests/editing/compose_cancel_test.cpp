// キャンセル in compose mode gives back the picture exactly as it was before
// 合成モード, whatever ran inside the mode: every command the mode enables,
// the mask tools, the mask and overlay files, the display modes. The history
// then agrees with what is shown and what a save writes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <functional>
#include <set>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/menu_builder.h"
#include "app/pixmonde_view.h"
#include "capture/capture_frame_dlg.h"
#include "editing/composite_source_dlg.h"
#include "editing/mask_open_dlg.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"

namespace {

constexpr int kGrayscale = 32833;
constexpr int kComposite = 32886;
constexpr int kSaveAs = 32900;
constexpr int kOpenMask = 32780, kOpenOverlay = 32782, kOpenMaskCombined = 32901, kSaveMask = 32781;
constexpr int kW = 16, kH = 12;

class ComposeCancel : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    ASSERT_TRUE(dir.isValid());
    doc->m_pImage = zvtest::MakeImage(kW, kH, [](int x, int y, int c) { return 20 + x * 13 + y * 7 + c * 50; }).release();
    // State 0 the colours, state 1 グレースケール: the picture before 合成モード.
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kGrayscale));
    before = Shown();
    rows = Rows();
    view = frame->PictureView();
    view->m_bFit = 0;
    view->UpdateZoom();
    view->UpdateScrollSizes();

    // Files for the file commands: a mask and an overlay of the picture's size.
    const auto bmp = [&](const char* name, int r, int g, int b) {
      const QString path = dir.filePath(QString::fromUtf8(name));
      EXPECT_TRUE(zvtest::MakeSolid(kW, kH, r, g, b)->SaveImageFile(QFile::encodeName(path).constData(), 1));
      return path;
    };
    maskFile = bmp("mask.bmp", 30, 30, 30);
    overlayFile = bmp("overlay.bmp", 0, 255, 255);
  }

  QByteArray Shown() { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }
  QStringList Rows() {
    QStringList out;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) out << frame->GetHistoryText(i);
    return out;
  }
  // 合成モード choosing 初期状態 (row 0), OK.
  void Enter() {
    ui.dialogHandlers.push_back([](QDialog& d) {
      auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
      dlg.SetCurSel(1199, 0);
      dlg.OnSelChangeList();
      return int(zv::IDOK);
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kComposite));
    ASSERT_EQ(doc->m_composeMode, 1);
  }
  void PressToolButton(int id) {
    ASSERT_NE(doc->m_pCaptureFrame, nullptr);
    auto* button = qobject_cast<QAbstractButton*>(doc->m_pCaptureFrame->GetDlgItem(id));
    ASSERT_NE(button, nullptr);
    button->click();
  }
  void Drag(int toolCommand, CPoint from, CPoint to) {
    ASSERT_TRUE(zv::CommandRouter::Dispatch(toolCommand));
    view->OnLButtonDown(from);
    view->OnMouseMove(to);
    view->OnLButtonUp(to);
  }
  // 32901 with path, combined by the small dialog's choice.
  void OpenMaskCombined(const QString& path, int combine) {
    ui.dialogHandlers.push_back([path](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(path);
      return 1;
    });
    ui.dialogHandlers.push_back([combine](QDialog& d) {
      auto& dlg = dynamic_cast<CMaskOpenDlg&>(d);
      dlg.SetRadioIndex(1059, combine);
      dlg.accept();
      return int(zv::IDOK);
    });
    zv::CommandRouter::Dispatch(kOpenMaskCombined);
  }
  // What 別名で保存 writes, read back.
  QByteArray Saved(const QString& name) {
    const QString path = dir.filePath(name);
    ui.fileAnswers.push_back(path);
    EXPECT_TRUE(zv::CommandRouter::Dispatch(kSaveAs));
    CZvImage back;
    EXPECT_TRUE(back.LoadBmp(QFile::encodeName(path).constData()));
    return zvtest::Bytes(back, back.sourcePixels);
  }
  // The ids of the menus' items that are enabled now.
  std::set<int> EnabledCommands() {
    std::set<int> ids;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
      for (QAction* action : menu->actions()) {
        if (action->menu()) walk(action->menu());
        else if (const int id = zv::CommandId(action); id && zv::CommandRouter::Query(id).enabled) ids.insert(id);
      }
    };
    for (QAction* top : frame->menuBar()->actions())
      if (top->menu()) walk(top->menu());
    return ids;
  }

  QTemporaryDir dir;
  QString maskFile, overlayFile;
  QByteArray before;
  QStringList rows;
  CPixmondeView* view = nullptr;
};

// Enter, run one command, キャンセル: the bytes before entering, in the
// picture, in the state the history shows and in what a save writes; both
// when the history state holds the picture and when the mode had to keep a
// copy of it (a picture no state is known to hold).
TEST_F(ComposeCancel, EveryCommandOfTheModeIsUndoneByCancel) {
  struct Case {
    const char* name;
    std::vector<int> ids;  // the commands the case covers
    std::function<void()> run;
  };
  const auto dispatch = [](int id) { return [id] { zv::CommandRouter::Dispatch(id); }; };
  std::vector<Case> cases;
  for (int id : {32887, 32898, 32798, 32810, 32811, 32813, 32814, 32815, 32857, 32799, 32800, 32801, 32802, 33200,
                 32790, 32788, 32789, 32787})
    cases.push_back({"command", {id}, dispatch(id)});
  // The mask tools: a drag with each.
  for (int id : {32826, 32827, 32828, 32829, 32889, 32888, 32894, 32891, 32892})
    cases.push_back({"tool", {id}, [this, id] { Drag(id, {2, 1}, {12, 9}); }});
  cases.push_back({"open mask", {kOpenMask}, [&] {
                     ui.fileAnswers.push_back(maskFile);
                     zv::CommandRouter::Dispatch(kOpenMask);
                   }});
  cases.push_back({"open overlay", {kOpenOverlay}, [&] {
                     ui.fileAnswers.push_back(overlayFile);
                     zv::CommandRouter::Dispatch(kOpenOverlay);
                   }});
  cases.push_back({"open mask combined", {kOpenMaskCombined}, [&] { OpenMaskCombined(maskFile, 2); }});
  cases.push_back({"save mask", {kSaveMask}, [&] {
                     ui.fileAnswers.push_back(dir.filePath(QStringLiteral("saved_mask.bmp")));
                     zv::CommandRouter::Dispatch(kSaveMask);
                   }});
  // Everything in a row: the overlay changed, replaced and changed again.
  cases.push_back({"all", {}, [&] {
                     ui.fileAnswers.push_back(overlayFile);
                     zv::CommandRouter::Dispatch(kOpenOverlay);
                     for (int id : {32814, 32815, 32810, 32801, 32887, 32788, 32857, 32798, 33200, 32811})
                       zv::CommandRouter::Dispatch(id);
                     Drag(32891, {1, 1}, {8, 8});
                     OpenMaskCombined(maskFile, 1);
                   }});

  // The editor's picture commands that stay enabled: refused in the mode.
  for (int id : {32771, 32797}) cases.push_back({"refused", {id}, dispatch(id)});

  // Every command the mode enables is among the cases.
  const std::set<int> outside = EnabledCommands();
  Enter();
  std::set<int> covered;
  for (const Case& c : cases) covered.insert(c.ids.begin(), c.ids.end());
  for (int id : EnabledCommands()) {
    if (!outside.count(id)) {
      EXPECT_TRUE(covered.count(id)) << id << " is enabled in compose mode";
    }
  }
  PressToolButton(zv::IDCANCEL);
  ASSERT_EQ(doc->m_composeMode, 0);

  int saves = 0;
  for (bool held : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " " << (c.ids.empty() ? 0 : c.ids[0]) << (held ? " state" : " copy"));
      if (!held) doc->m_stateShown = -1;  // no state is known to hold the picture
      Enter();
      c.run();
      ASSERT_EQ(doc->m_composeMode, 1);
      PressToolButton(zv::IDCANCEL);
      EXPECT_EQ(doc->m_composeMode, 0);
      EXPECT_EQ(frame->m_toolType, 0);
      EXPECT_FALSE(doc->m_pCaptureFrame->isVisible());
      EXPECT_EQ(Shown(), before);
      EXPECT_TRUE(doc->m_pImage->IsSourceEmpty() && doc->m_pImage->IsOverlayEmpty() && doc->m_pImage->IsMaskEmpty());
      EXPECT_EQ(Rows(), rows);
      EXPECT_EQ(doc->m_historyCurrent, 1);
      EXPECT_EQ(doc->m_historyLast, 1);
      // The state the history shows holds what is shown, and a save writes it.
      CZvImage state;
      ASSERT_TRUE(state.LoadSnapshot(QFile::encodeName(doc->GetHistoryPath(doc->m_historyCurrent)).constData()));
      EXPECT_EQ(zvtest::Bytes(state, state.resultPixels), before);
      EXPECT_EQ(Saved(QStringLiteral("saved%1.bmp").arg(saves++)), before);
      // The redrawn view shows it too: nothing is recomposed over it.
      doc->m_pImage->RecomposeIfChanged();
      EXPECT_EQ(Shown(), before);
    }
  }
}

// 確定 after キャンセル keeps a blend of the right picture: the overlay is the
// picture before the mode again, not what the last mode left.
TEST_F(ComposeCancel, TheNextModeBlendsThePictureGivenBack) {
  Enter();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32814));  // オーバーレイの平均色を変える
  PressToolButton(zv::IDCANCEL);
  Enter();
  EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->overPixels), before);
  PressToolButton(zv::IDOK);
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_EQ(doc->m_historyLast, 2);
  // Back to the state before: the picture given back by キャンセル.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32884));
  EXPECT_EQ(Shown(), before);
}

// The state that holds the picture cannot be read back: キャンセル says so and
// the mode stays as it was (the blend shown again), so that the user can try
// again or keep the blend; nothing is lost.
TEST_F(ComposeCancel, AStateThatCannotBeReadBackKeepsTheMode) {
  Enter();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32801));  // マスク：左から右へ
  doc->m_pImage->RecomposeIfChanged();
  const QByteArray blend = Shown();
  const QString path = doc->GetHistoryPath(1);
  const QByteArray good = zvtest::ReadFile(path);
  ASSERT_TRUE(zvtest::WriteFile(path, good.left(good.size() - 7)));
  ui.messages.clear();
  PressToolButton(zv::IDCANCEL);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("履歴ファイルを読み込めませんでした。"));
  EXPECT_EQ(doc->m_composeMode, 1);
  EXPECT_TRUE(doc->m_pCaptureFrame->isVisible());
  doc->m_pImage->RecomposeIfChanged();
  EXPECT_EQ(Shown(), blend);

  ASSERT_TRUE(zvtest::WriteFile(path, good));
  PressToolButton(zv::IDCANCEL);
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_EQ(Shown(), before);
}

}  // namespace
