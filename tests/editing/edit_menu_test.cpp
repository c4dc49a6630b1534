// The editor's menus as the window shows them with --editor: every editor
// command has exactly one item, each item reaches its command, and each
// item's enabled state and mark follow its update rule before a picture,
// with a picture and during compose mode.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <map>

#include "app/menu_builder.h"
#include "editing/composite_source_dlg.h"
#include "editing/edit_command.h"
#include "editing/edit_fixture.h"
#include "mosaic/tile_mask_dlg.h"
#include "res/edit_menu_items.h"
#include "app/rqv_view.h"
#include "res/command_ids.h"
#include "res/menus.h"
#include "compose_source_answer.h"

namespace {

enum class Rule {
  kAlways,         // no picture needed
  kPicture,        // a picture, compose mode off
  kComposing,      // compose mode on
  kUndo, kRedo,    // a picture with a state to go back or forward to, compose mode off
  kNever,          // needs what none of the states has: a capture range or run, a mosaic
};

enum class State { kNoPicture, kPicture, kComposing };

bool Expected(Rule rule, State state) {
  switch (rule) {
    case Rule::kAlways: return true;
    case Rule::kPicture:
    case Rule::kUndo:
    case Rule::kRedo: return state == State::kPicture;  // the picture state can go both ways
    case Rule::kComposing: return state == State::kComposing;
    case Rule::kNever: return false;
  }
  return false;
}

// Every editor command and its rule: the editing commands of every family,
// the file commands, compose mode with its mask, layer, tool and display
// commands, undo and redo, the capture commands and the tile mask.
std::map<int, Rule> EditorCommands() {
  std::map<int, Rule> rules;
  for (const zv::EditCommand& c : zv::EditCommands()) rules[c.id] = Rule::kPicture;
  // 33066 runs exactly what パステル画 (32946) runs: its item serves both.
  rules.erase(33066);
  const std::pair<int, Rule> others[] = {
      {32771, Rule::kAlways},    {32797, Rule::kAlways},    {32900, Rule::kPicture},   {32780, Rule::kComposing},
      {32782, Rule::kComposing}, {32901, Rule::kComposing}, {32781, Rule::kComposing}, {32886, Rule::kPicture},
      {32887, Rule::kComposing}, {32898, Rule::kComposing}, {32884, Rule::kUndo},      {32885, Rule::kRedo},
  };
  for (const auto& [id, rule] : others) rules[id] = rule;
  // 範囲 and 設定 wait for no run; 開始 needs a range, 停止 and 一時停止 a run;
  // the frame window, the folder and the test loop have no rule.
  for (int id : {33079, 33086, 33078, 33080, 33081, 33082, 33083}) rules[id] = Rule::kAlways;
  for (int id : {33084, 33085, 33091}) rules[id] = Rule::kNever;
  // The tile mask needs a finished mosaic on show.
  for (int id : {33120, 33121}) rules[id] = Rule::kNever;
  for (int id : {32826, 32827, 32828, 32829, 32889, 32888, 32894, 32891, 32892}) rules[id] = Rule::kComposing;
  for (int id : {32787, 32788, 32789, 32790}) rules[id] = Rule::kComposing;
  for (int id : {32798, 32799, 32800, 32801, 32802, 32810, 32811, 32813, 32814, 32815, 32857, 33200})
    rules[id] = Rule::kComposing;
  return rules;
}

class EditMenu : public zvtest::EditTest {
 protected:
  // Every command item of the menu bar, by id, after the update handlers ran
  // as they do when a menu opens.
  std::multimap<int, QAction*> Items() {
    std::multimap<int, QAction*> items;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
      emit menu->aboutToShow();
      for (QAction* action : menu->actions()) {
        if (action->menu()) walk(action->menu());
        else if (const int id = zv::CommandId(action)) items.emplace(id, action);
      }
    };
    for (QAction* top : frame->menuBar()->actions())
      if (top->menu()) walk(top->menu());
    return items;
  }
  QAction* Item(int id) {
    const auto items = Items();
    const auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
  }
  void ExpectStates(State state, const char* name) {
    SCOPED_TRACE(name);
    const std::multimap<int, QAction*> items = Items();
    for (const auto& [id, rule] : EditorCommands()) {
      ASSERT_EQ(items.count(id), 1u) << id;
      EXPECT_EQ(items.find(id)->second->isEnabled(), Expected(rule, state)) << id;
    }
  }
  // The checked items among ids.
  std::vector<int> Checked(std::initializer_list<int> ids) {
    std::vector<int> on;
    for (int id : ids)
      if (QAction* action = Item(id); action && action->isChecked()) on.push_back(id);
    return on;
  }
};

TEST_F(EditMenu, EveryEditorCommandHasOneItemThatFollowsItsRule) {
  ExpectStates(State::kNoPicture, "no picture");

  Picture(zvtest::MakeImage(6, 4, [](int x, int y, int c) { return x * 30 + y * 11 + c; }));
  // Two states after the first, one of them undone: both ways are open.
  ASSERT_TRUE(Dispatch(32832));
  ASSERT_TRUE(Dispatch(32833));
  ASSERT_TRUE(Dispatch(32884));
  ExpectStates(State::kPicture, "a picture");

  zvtest::AnswerComposeSource(ui);
  ASSERT_TRUE(Dispatch(32886));
  ASSERT_EQ(doc->m_composeMode, 1);
  ExpectStates(State::kComposing, "compose mode");
}

TEST_F(EditMenu, RadioItemsMarkTheDisplayAndTheTool) {
  const std::initializer_list<int> displays = {32790, 32788, 32789, 32787};
  const std::initializer_list<int> tools = {32828, 32826, 32827, 32829, 32889, 32888, 32894, 32891, 32892};
  for (const auto& group : {displays, tools}) {
    const QActionGroup* choice = Item(*group.begin())->actionGroup();
    ASSERT_NE(choice, nullptr);
    for (int id : group) {
      QAction* action = Item(id);
      EXPECT_TRUE(action->isCheckable()) << id;  // drawn as a radio item from the start
      EXPECT_EQ(action->actionGroup(), choice) << id;
    }
    EXPECT_TRUE(choice->isExclusive());
  }
  // Outside compose mode the view shows the result and no tool is chosen.
  EXPECT_EQ(Checked(displays), std::vector<int>{32787});
  EXPECT_TRUE(Checked(tools).empty());

  Picture(zvtest::MakeSolid(4, 3, 10, 20, 30));
  doc->m_pImage->CopyResultToSource();
  doc->m_pImage->CopyResultToOverlay();
  doc->m_pImage->FillMask(128);
  doc->m_composeMode = 1;
  Item(32789)->trigger();  // マスク
  EXPECT_EQ(frame->PictureView()->m_displayMode, 3);
  EXPECT_EQ(Checked(displays), std::vector<int>{32789});
  Item(32894)->trigger();  // 円形を追加
  EXPECT_EQ(frame->m_toolType, 7);
  EXPECT_EQ(Checked(tools), std::vector<int>{32894});
  Item(32826)->trigger();  // 水平
  EXPECT_EQ(frame->m_toolType, 1);
  EXPECT_EQ(Checked(tools), std::vector<int>{32826});

  // With the mosaic view as the active pane the picture view's buffers stay
  // within reach.
  ASSERT_TRUE(Dispatch(res::ID_NEXT_PANE));
  ASSERT_EQ(frame->ActiveView(), static_cast<zv::CommandTarget*>(frame->MosaicView()));
  ASSERT_TRUE(Item(32790)->isEnabled());
  Item(32790)->trigger();  // ソース
  EXPECT_EQ(frame->PictureView()->m_displayMode, 1);
  EXPECT_EQ(Checked(displays), std::vector<int>{32790});
  doc->m_composeMode = 0;
  EXPECT_FALSE(Item(32790)->isEnabled());
}

// With the editing menu the tile mask ends フォトモザイク: its dialog item,
// enabled once a finished mosaic is on show, and its switch with a mark.
TEST_F(EditMenu, TileMaskItemsEndThePhotoMosaicMenu) {
  QMenu* mosaic = nullptr;
  for (QAction* top : frame->menuBar()->actions())
    if (top->text() == QStringLiteral("フォトモザイク")) mosaic = top->menu();
  ASSERT_NE(mosaic, nullptr);
  const QList<QAction*> actions = mosaic->actions();
  ASSERT_GE(actions.size(), 3);
  EXPECT_TRUE(actions[actions.size() - 3]->isSeparator());
  QAction* dialog = actions[actions.size() - 2];
  QAction* toggle = actions.back();
  EXPECT_EQ(zv::CommandId(dialog), 33120);
  EXPECT_EQ(dialog->text(), QStringLiteral("コマのマスク..."));
  EXPECT_EQ(zv::CommandId(toggle), 33121);

  // A finished 2 × 2-cell mosaic of 2 × 2-pixel tiles on show.
  delete doc->m_pBackground;
  doc->m_pBackground = zvtest::MakeSolid(4, 4, 200, 150, 100).release();
  doc->m_lastTileWidth = doc->m_lastTileHeight = 2;
  doc->m_orderCols = {0, 1, 0, 1};
  doc->m_orderRows = {0, 0, 1, 1};
  doc->m_showingBackground = 1;
  doc->m_hasSnapshot0 = 1;
  emit mosaic->aboutToShow();
  EXPECT_FALSE(dialog->isEnabled());  // the background is shown
  doc->m_showingBackground = 0;
  emit mosaic->aboutToShow();
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_FALSE(toggle->isEnabled());  // no mask yet

  ui.dialogHandlers.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<CTileMaskDlg&>(d);
    dlg.SetSliderPos(1278, 1);
    if (auto* first = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(1059))) first->click();
    dlg.accept();
    return 0;
  });
  dialog->trigger();
  EXPECT_EQ(doc->m_maskShown, 1);
  EXPECT_EQ(doc->m_pBackground->resultPixels[0], 0);  // cell (0, 0) is black
  emit mosaic->aboutToShow();
  EXPECT_TRUE(toggle->isEnabled());
  EXPECT_TRUE(toggle->isChecked());
  toggle->trigger();
  EXPECT_EQ(doc->m_maskShown, 0);
  EXPECT_EQ(doc->m_pBackground->resultPixels[0], 100);
  emit mosaic->aboutToShow();
  EXPECT_FALSE(toggle->isChecked());
}

TEST_F(EditMenu, EveryTableItemReachesItsCommand) {
  for (const res::EditMenuItem& item : res::EditMenuItems())
    if (item.text)
      EXPECT_TRUE(doc->HasHandler(item.id) || frame->HasHandler(item.id))
          << item.id << " " << item.popup << " > " << item.text;
    else
      EXPECT_EQ(item.id, 0) << item.popup;
}

}  // namespace
