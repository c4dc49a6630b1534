// Command routing and update rules of the main frame: menus and tool bar
// built from the resource tables, greyed items while a build or a capture
// runs, the bars' profile entries, full screen, panes and closing.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>

#include "app/command_target.h"
#include "app/menu_builder.h"
#include "app/pixmonde_view.h"
#include "app/rqv_view.h"
#include "frame_fixture.h"
#include "platform/main_window_input.h"
#include "res/command_ids.h"

namespace {

using zv::CommandRouter;
using zvtest::FrameTest;

QStringList Titles(const QList<QAction*>& actions) {
  QStringList titles;
  for (QAction* a : actions) titles << (a->isSeparator() ? QStringLiteral("|") : a->text());
  return titles;
}

QMenu* FindMenu(QMenuBar* bar, const QString& title) {
  for (QAction* a : bar->actions())
    if (a->text() == title) return a->menu();
  return nullptr;
}

TEST_F(FrameTest, MenuBarAndToolBarFollowTheResourceTables) {
  EXPECT_EQ(Titles(frame->menuBar()->actions()),
            (QStringList{QStringLiteral("ファイル"), QStringLiteral("フォトモザイク"), QStringLiteral("ヘルプ")}));
  QMenu* file = FindMenu(frame->menuBar(), QStringLiteral("ファイル"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Titles(file->actions()),
            (QStringList{QStringLiteral("背景画像を開く..."), QStringLiteral("コマ画像リストにフォルダを追加"),
                         QStringLiteral("コマ画像リストのクリア"), QStringLiteral("|"),
                         QStringLiteral("フォトモザイクを保存..."), QStringLiteral("|"), QStringLiteral("終了")}));
  EXPECT_EQ(zv::CommandId(file->actions().last()), res::ID_APP_EXIT);

  std::vector<int> ids;
  QStringList tips;
  for (QAction* a : frame->m_wndToolBar->actions()) {
    ids.push_back(a->isSeparator() ? 0 : zv::CommandId(a));
    if (!a->isSeparator()) tips << a->toolTip();
  }
  EXPECT_EQ(ids, (std::vector<int>{32899, 33099, 33100, 33103, 0, 33101, 33102, 0, 33094, 33097, 0, 33072, 33122}));
  EXPECT_EQ(tips[0], QStringLiteral("背景画像を開く"));
  EXPECT_TRUE(tips[3].isEmpty());  // 33103 has no string
  EXPECT_EQ(tips[7], QStringLiteral("フォトモザイク作成（高画質モード）"));
  for (QAction* a : frame->m_wndToolBar->actions())
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->icon().isNull()) << zv::CommandId(a);
    }
}

// 終了, バージョン情報... and the help items are greyed while a build, a
// viewing pass or a capture runs.
TEST_F(FrameTest, ExitAndHelpAreGreyedWhileAnOperationRuns) {
  const int guarded[] = {res::ID_APP_EXIT, res::ID_HOW_TO_USE, res::ID_ONLINE_VIDEO, res::ID_FAQ, res::ID_CONTACT};
  for (int id : guarded) EXPECT_TRUE(CommandRouter::Query(id).enabled) << id;

  doc->m_busy = 1;
  for (int id : guarded) EXPECT_FALSE(CommandRouter::Query(id).enabled) << id;
  EXPECT_FALSE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  doc->m_busy = 0;

  frame->PictureView()->m_captureActive = 1;
  for (int id : guarded) EXPECT_FALSE(CommandRouter::Query(id).enabled) << id;
  frame->PictureView()->m_captureActive = 0;

  // Items without a handler anywhere are disabled: the editing keys of the
  // accelerator table do nothing here.
  for (int id : {res::ID_EDIT_UNDO, res::ID_EDIT_CUT, res::ID_EDIT_COPY, res::ID_EDIT_PASTE})
    EXPECT_FALSE(CommandRouter::Dispatch(id)) << id;
}

TEST_F(FrameTest, MenuActionsAreUpdatedWhenTheMenuOpens) {
  QMenu* file = FindMenu(frame->menuBar(), QStringLiteral("ファイル"));
  ASSERT_NE(file, nullptr);
  QAction* exit = file->actions().last();
  doc->m_busy = 1;
  emit file->aboutToShow();
  EXPECT_FALSE(exit->isEnabled());
  doc->m_busy = 0;
  emit file->aboutToShow();
  EXPECT_TRUE(exit->isEnabled());

  doc->m_busy = 1;
  frame->UpdateToolBar();
  for (QAction* a : frame->m_wndToolBar->actions())
    if (zv::CommandId(a) == res::ID_HOW_TO_USE) {
      EXPECT_FALSE(a->isEnabled());
    }
  doc->m_busy = 0;
}

TEST_F(FrameTest, CloseIsRefusedWhileAnOperationRuns) {
  QSignalSpy closed(frame.get(), &CMainFrame::frameClosed);
  frame->show();
  struct {
    int* flag;
  } guards[] = {{&doc->m_busy}, {&doc->m_viewingActive}, {&frame->PictureView()->m_captureActive}};
  // The guard answers whether or not the running work has the frame's input
  // blocked (the blocker must hand the request on, not swallow it).
  for (bool blocked : {false, true}) {
    for (auto& g : guards) {
      SCOPED_TRACE(blocked ? "input blocked" : "input live");
      if (blocked) zv::DisableMainWindow();
      *g.flag = 1;
      EXPECT_FALSE(frame->close());
      EXPECT_TRUE(frame->isVisible());
      *g.flag = 0;
      zv::EnableMainWindow();
    }
  }
  EXPECT_EQ(closed.count(), 0);
  EXPECT_TRUE(CommandRouter::Dispatch(res::ID_APP_EXIT));
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(closed.count(), 1);
}

TEST_F(FrameTest, ComposeToolsNeedComposeModeAndCheckTheChosenTool) {
  EXPECT_FALSE(CommandRouter::Query(32889).enabled);
  doc->m_composeMode = 1;
  EXPECT_TRUE(CommandRouter::Dispatch(32889));
  EXPECT_EQ(frame->m_toolType, 5);
  EXPECT_TRUE(CommandRouter::Query(32889).checked);
  EXPECT_FALSE(CommandRouter::Query(32826).checked);
  EXPECT_TRUE(CommandRouter::Dispatch(32892));
  EXPECT_EQ(frame->m_toolType, 9);
  // Empty frame commands stay enabled and do nothing.
  EXPECT_TRUE(CommandRouter::Dispatch(32825));
}

TEST_F(FrameTest, BarTogglesWriteHideThenShow) {
  const struct {
    int id;
    const char* entry;
    QWidget* bar;
  } bars[] = {{res::ID_TOGGLE_TOOLBAR, "re_bar", frame->m_wndToolBar},
              {res::ID_TOGGLE_STATUSBAR, "dlg_bar", frame->m_wndBottomBar},
              {res::ID_TOGGLE_LISTBAR, "right_bar", frame->m_wndListBar}};
  for (const auto& b : bars) {
    const QString entry = QString::fromUtf8(b.entry);
    EXPECT_TRUE(CommandRouter::Query(b.id).checked) << b.entry;
    ASSERT_TRUE(CommandRouter::Dispatch(b.id));
    EXPECT_TRUE(b.bar->isHidden());
    EXPECT_EQ(zv::GetProfileString(QStringLiteral("frame"), entry), QStringLiteral("HIDE"));
    EXPECT_FALSE(CommandRouter::Query(b.id).checked);
    ASSERT_TRUE(CommandRouter::Dispatch(b.id));
    EXPECT_FALSE(b.bar->isHidden());
    EXPECT_EQ(zv::GetProfileString(QStringLiteral("frame"), entry), QStringLiteral("SHOW"));
  }
}

// The bars as the profile keeps them show once the editor's menus are
// attached; before that (a start without the editor) they all show.
TEST(FrameProfile, HideInTheProfileStartsWithoutThatBarOnlyWithTheEditorsMenus) {
  zvtest::ClearFrameProfile();
  zv::WriteProfileString(QStringLiteral("frame"), QStringLiteral("right_bar"), QStringLiteral("HIDE"));
  zv::WriteProfileString(QStringLiteral("frame"), QStringLiteral("dlg_bar"), QStringLiteral("hide"));
  zv::WriteProfileString(QStringLiteral("frame"), QStringLiteral("re_bar"), QStringLiteral("HIDE"));
  CPixmondeDoc doc;
  {
    CMainFrame frame;
    EXPECT_FALSE(frame.m_wndListBar->isHidden());
    EXPECT_FALSE(frame.m_wndBottomBar->isHidden());
    EXPECT_FALSE(frame.m_wndToolBar->isHidden());
    frame.AttachEditingMenu();
    EXPECT_TRUE(frame.m_wndListBar->isHidden());
    EXPECT_FALSE(frame.m_wndBottomBar->isHidden());  // only the exact value hides
    EXPECT_TRUE(frame.m_wndToolBar->isHidden());
    EXPECT_TRUE(frame.m_wndCaptureBar->isHidden());  // one bar to the user with the tool bar
  }
  zvtest::ClearFrameProfile();
}

TEST_F(FrameTest, FullScreenIsCheckedWhileOn) {
  frame->show();
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_FULL_SCREEN));
  EXPECT_EQ(frame->m_bFullScreen, 1);
  EXPECT_TRUE(frame->isFullScreen());
  EXPECT_TRUE(CommandRouter::Query(res::ID_FULL_SCREEN).checked);
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_FULL_SCREEN));
  EXPECT_EQ(frame->m_bFullScreen, 0);
  EXPECT_FALSE(frame->isFullScreen());
}

// F6 moves the commands' first target to the other pane: the mosaic view's
// 画面にフィット is then reachable, the picture view's is not.
TEST_F(FrameTest, NextPaneSwitchesTheViewCommandsGoTo) {
  EXPECT_EQ(frame->ActiveView(), static_cast<zv::CommandTarget*>(frame->PictureView()));
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_NEXT_PANE));
  EXPECT_EQ(frame->ActiveView(), static_cast<zv::CommandTarget*>(frame->MosaicView()));
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_PREV_PANE));
  EXPECT_EQ(frame->ActiveView(), static_cast<zv::CommandTarget*>(frame->PictureView()));
}

}  // namespace
