// The capture within the user's reach: nothing of it in the main window
// alone; with the editing menu a コマ撮り menu and the capture tool bar under
// the main one, whose items and buttons run a capture and follow its states.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "app/menu_builder.h"
#include "capture/capture_range_dlg.h"
#include "capture/capture_settings_dlg.h"
#include "capture_fixture.h"
#include "res/command_ids.h"

namespace {

using zvtest::CaptureTest;

const std::set<int> kReachedWithTheEditor = {33079, 33084, 33085, 33091, 33086, 33078,
                                             33080, 33081, 33082, 33083, 33120, 33121};

QStringList Titles(const QList<QAction*>& actions) {
  QStringList titles;
  for (QAction* a : actions) titles << (a->isSeparator() ? QStringLiteral("|") : a->text());
  return titles;
}

QMenu* FindMenu(const QList<QAction*>& actions, const QString& title) {
  for (QAction* a : actions)
    if (a->menu() && a->text() == title) return a->menu();
  return nullptr;
}

// The command ids of every menu item and tool-bar button of the frame.
std::multiset<int> Reachable(CMainFrame& frame) {
  std::multiset<int> ids;
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (a->menu()) walk(a->menu()->actions());
      if (const int id = zv::CommandId(a)) ids.insert(id);
    }
  };
  walk(frame.menuBar()->actions());
  for (QToolBar* bar : frame.findChildren<QToolBar*>()) walk(bar->actions());
  return ids;
}

QAction* Button(QToolBar* bar, int id) {
  for (QAction* a : bar->actions())
    if (zv::CommandId(a) == id) return a;
  return nullptr;
}

TEST_F(CaptureTest, MenuAndToolBarComeWithTheEditingMenu) {
  std::multiset<int> before = Reachable(*frame);
  for (int id : kReachedWithTheEditor) EXPECT_EQ(before.count(id), 0u) << id;
  EXPECT_EQ(frame->m_wndCaptureBar, nullptr);

  frame->AttachEditingMenu();
  const std::multiset<int> after = Reachable(*frame);
  // One menu item each, and the five time-lapse commands once more on the bar.
  const std::set<int> onTheBar = {33079, 33084, 33085, 33091, 33086};
  for (int id : kReachedWithTheEditor) EXPECT_EQ(after.count(id), 1 + onTheBar.count(id)) << id;

  const QStringList bar = Titles(frame->menuBar()->actions());
  ASSERT_TRUE(bar.contains(QStringLiteral("コマ撮り")));
  EXPECT_EQ(bar.indexOf(QStringLiteral("コマ撮り")), bar.indexOf(QStringLiteral("合成")) + 1);
  QMenu* capture = FindMenu(frame->menuBar()->actions(), QStringLiteral("コマ撮り"));
  EXPECT_EQ(Titles(capture->actions()),
            (QStringList{"範囲", "設定", "|", "開始", "一時停止", "停止", "|", "コマ撮り枠を表示",
                         "作業用フォルダーの設定", "連続撮影テスト"}));
  QMenu* loop = FindMenu(capture->actions(), QStringLiteral("連続撮影テスト"));
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(Titles(loop->actions()), (QStringList{"コマドリ開始", "一時停止", "停止"}));

  // The capture bar: its own row right under the main tool bar, a drawn
  // icon and the tool tip of each command.
  QToolBar* captureBar = frame->m_wndCaptureBar;
  ASSERT_NE(captureBar, nullptr);
  EXPECT_EQ(frame->toolBarArea(captureBar), Qt::TopToolBarArea);
  EXPECT_TRUE(frame->toolBarBreak(captureBar));
  frame->show();
  EXPECT_GE(captureBar->y(), frame->m_wndToolBar->geometry().bottom());
  const std::pair<int, const char*> buttons[] = {{33079, "コマ撮り範囲"}, {33084, "コマ撮り開始"},
                                                 {33085, "コマ撮り停止"}, {33091, "コマ撮り一時停止"},
                                                 {33086, "コマ撮り設定"}};
  ASSERT_EQ(captureBar->actions().size(), 5);
  for (int i = 0; i < 5; ++i) {
    QAction* a = captureBar->actions()[i];
    EXPECT_EQ(zv::CommandId(a), buttons[i].first);
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(buttons[i].second));
    EXPECT_FALSE(a->icon().isNull()) << buttons[i].first;
  }

  // ツールバー shows and hides both bars.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_TOGGLE_TOOLBAR));
  EXPECT_TRUE(captureBar->isHidden());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_TOGGLE_TOOLBAR));
  EXPECT_FALSE(captureBar->isHidden());
}

// A run as the user makes it, by the menu's items and the bar's buttons:
// each is enabled (and 一時停止 marked) as its update rule says at each step.
TEST_F(CaptureTest, MenuAndBarRunACaptureAndFollowItsStates) {
  doc->m_captureFolderSet = 0;
  doc->m_captureFolder.clear();
  frame->AttachEditingMenu();
  QMenu* menu = FindMenu(frame->menuBar()->actions(), QStringLiteral("コマ撮り"));
  ASSERT_NE(menu, nullptr);
  QToolBar* bar = frame->m_wndCaptureBar;
  auto item = [&](int id) {
    for (QAction* a : menu->actions())
      if (zv::CommandId(a) == id) return a;
    return static_cast<QAction*>(nullptr);
  };
  // The enabled ids among the five, in the menu and on the bar alike.
  auto enabled = [&] {
    emit menu->aboutToShow();
    frame->UpdateToolBar();
    std::set<int> on;
    for (int id : {33079, 33084, 33085, 33091, 33086}) {
      EXPECT_EQ(item(id)->isEnabled(), Button(bar, id)->isEnabled()) << id;
      if (item(id)->isEnabled()) on.insert(id);
    }
    return on;
  };
  EXPECT_EQ(enabled(), (std::set<int>{33079, 33086}));

  item(33079)->trigger();  // 範囲
  CCaptureRangeDlg* range = engine->RangeWindow();
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(range->isVisible());
  EXPECT_EQ(enabled(), (std::set<int>{33086}));
  range->move(30, 20);
  const CRect under = zv::ScreenRectOfWindow(*range);
  qobject_cast<QAbstractButton*>(range->GetDlgItem(1232))->click();  // 範囲設定
  EXPECT_EQ(view->m_captureRect, under);
  EXPECT_EQ(enabled(), (std::set<int>{33079, 33086}));  // 開始 still waits for a folder

  ui.dialogHandlers.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<CCaptureSettingsDlg&>(d);
    ui.folderAnswers.push_back(folder.path());
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(1235))->click();  // 参照
    dlg.SetDlgItemText(1237, "2");                                    // two frames
    dlg.accept();
    return 0;
  });
  Button(bar, 33086)->trigger();  // 設定 on the bar
  EXPECT_EQ(view->m_limitFrames, 2);
  EXPECT_EQ(enabled(), (std::set<int>{33079, 33084, 33086}));

  Button(bar, 33084)->trigger();  // 開始
  EXPECT_TRUE(engine->Timer().isActive());
  EXPECT_EQ(enabled(), (std::set<int>{33085, 33091}));
  EXPECT_FALSE(item(33091)->isChecked());
  engine->OnTimer();
  item(33091)->trigger();  // 一時停止
  emit menu->aboutToShow();
  frame->UpdateToolBar();
  EXPECT_TRUE(item(33091)->isChecked());
  EXPECT_TRUE(Button(bar, 33091)->isChecked());
  engine->OnTimer();  // paused: no frame
  Button(bar, 33091)->trigger();  // resumed
  engine->OnTimer();
  EXPECT_EQ(Frames(), (QStringList{"pic_000001.jpg", "pic_000002.jpg"}));
  engine->OnTimer();  // the third tick reaches the limit
  EXPECT_EQ(ui.messages.back(), QString::fromUtf8(zv::kFrameLimitText));
  EXPECT_EQ(enabled(), (std::set<int>{33079, 33084, 33086}));
  EXPECT_EQ(Tiles(), 2);

  // 停止 during a run ends it at once.
  item(33084)->trigger();
  EXPECT_EQ(enabled(), (std::set<int>{33085, 33091}));
  item(33085)->trigger();
  EXPECT_FALSE(engine->Timer().isActive());
  EXPECT_EQ(enabled(), (std::set<int>{33079, 33084, 33086}));
}

}  // namespace
