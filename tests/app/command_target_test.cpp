/*
 * Tests CommandRouter over a two-target chain with the view before the document. The tests cover
 * dispatch order, update handlers deciding the enabled and checked state, unhandled ids, and the
 * main window's state after a command. The fixture installs the chain in its constructor and
 * clears it in its destructor, so no chain outlives a test.
 */
#include "app/command_target.h"

#include <gtest/gtest.h>

#include "platform/main_window_input.h"

namespace {

struct View : zv::CommandTarget {
  View() { On(10, &View::OnTen); }
  void OnTen() { ++tens; }
  int tens = 0;
};

struct Doc : zv::CommandTarget {
  Doc() {
    On(10, &Doc::OnTen);
    // Twenty's update handler disables it while busy.
    On(20, &Doc::OnTwenty, &Doc::OnUpdateTwenty);
    // An empty handler still counts as handling the id.
    On(30, &Doc::OnNothing);
    // Forty has an update handler and no command handler.
    OnUpdate(40, &Doc::OnUpdateForty);
  }
  void OnTen() { ++tens; }
  // The row steps of a picture routine disable the main window and never
  // enable it again.
  void OnTwenty() {
    ++twenties;
    zv::DisableMainWindow();
  }
  void OnUpdateTwenty(zv::CmdUI& ui) { ui.Enable(!busy); }
  void OnNothing() {}
  void OnUpdateForty(zv::CmdUI& ui) { ui.SetCheck(true); }
  int tens = 0, twenties = 0;
  bool busy = false;
};

struct Router : ::testing::Test {
  // The view comes first, which is the order the first test checks.
  Router() { zv::CommandRouter::SetChain([this] { return std::vector<zv::CommandTarget*>{&view, &doc}; }); }
  ~Router() override { zv::CommandRouter::SetChain({}); }
  View view;
  Doc doc;
};

TEST_F(Router, ActiveViewGetsTheCommandFirst) {
  EXPECT_TRUE(zv::CommandRouter::Dispatch(10));
  EXPECT_EQ(view.tens, 1);
  EXPECT_EQ(doc.tens, 0);
}

TEST_F(Router, UpdateHandlersDecideAndDisabledCommandsDoNotRun) {
  EXPECT_TRUE(zv::CommandRouter::Query(20).enabled);
  doc.busy = true;
  EXPECT_FALSE(zv::CommandRouter::Query(20).enabled);
  // A disabled command reports false, and its handler never runs.
  EXPECT_FALSE(zv::CommandRouter::Dispatch(20));
  EXPECT_EQ(doc.twenties, 0);
}

TEST_F(Router, UnhandledIdsAreDisabledEmptyHandlersEnabled) {
  EXPECT_FALSE(zv::CommandRouter::Query(99).enabled);
  EXPECT_FALSE(zv::CommandRouter::Dispatch(99));
  EXPECT_TRUE(zv::CommandRouter::Query(30).enabled);
  EXPECT_TRUE(zv::CommandRouter::Dispatch(30));
  // An update handler alone is enough for Query to report its check mark.
  const zv::CmdUI forty = zv::CommandRouter::Query(40);  // update handler only
  EXPECT_TRUE(forty.checked);
}

TEST_F(Router, ACommandLeavesTheMainWindowEnabledWhateverItsRoutinesDid) {
  // The window starts enabled, so the check sees what dispatch leaves after OnTwenty disables it.
  zv::EnableMainWindow();
  EXPECT_TRUE(zv::CommandRouter::Dispatch(20));
  EXPECT_EQ(doc.twenties, 1);
  EXPECT_TRUE(zv::IsMainWindowEnabled());
}

}  // namespace
