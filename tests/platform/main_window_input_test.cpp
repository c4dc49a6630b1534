/*
 * Tests, with real Qt widgets, that a MainWindowDisabledScope shuts out clicks and keyboard
 * shortcuts aimed at the window given to SetMainWindow while a dialog stays live. It also checks
 * that ending a nested scope keeps the outer one's disabled state, and that the override cursor
 * stays up until the wait-cursor count is back to zero. Each window test registers its frame first
 * and clears it with SetMainWindow(nullptr) at the end.
 */
#include "platform/main_window_input.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/wait_cursor.h"

namespace {

// Counts each button's clicked signals, so the test can tell which clicks got through.
struct Clicks {
  int onFrame = 0;
  int onDialog = 0;
};

TEST(MainWindowInput, DisabledFrameDropsClicksButDialogsStayLive) {
  QMainWindow frame;
  auto* frameButton = new QPushButton("frame", &frame);
  frame.setCentralWidget(frameButton);
  frame.show();
  // The dialog is the frame's child, so the test checks that a disabled frame leaves its own
  // dialogs clickable.
  QDialog dialog(&frame);
  auto* dialogButton = new QPushButton("dialog", &dialog);
  dialog.show();
  Clicks clicks;
  QObject::connect(frameButton, &QPushButton::clicked, [&] { ++clicks.onFrame; });
  QObject::connect(dialogButton, &QPushButton::clicked, [&] { ++clicks.onDialog; });
  zv::SetMainWindow(&frame);

  {
    zv::MainWindowDisabledScope busy;
    QTest::mouseClick(frameButton, Qt::LeftButton);
    QTest::mouseClick(dialogButton, Qt::LeftButton);
    EXPECT_TRUE(frameButton->isEnabled());  // never greyed
  }
  // 0 and 1: of the two clicks made inside the scope, only the dialog's got through.
  EXPECT_EQ(clicks.onFrame, 0);
  EXPECT_EQ(clicks.onDialog, 1);

  EXPECT_TRUE(zv::IsMainWindowEnabled());  // the scope enabled it again
  QTest::mouseClick(frameButton, Qt::LeftButton);
  EXPECT_EQ(clicks.onFrame, 1);
  zv::SetMainWindow(nullptr);
}

// Keyboard accelerators reach their actions through the shortcut map, not as
// key events to a widget: those of the frame (on the frame itself or in its
// menu bar) must not fire while it is disabled; a dialog's still do.
TEST(MainWindowInput, DisabledFrameDropsItsAcceleratorsButNotADialogs) {
  QMainWindow frame;
  frame.setCentralWidget(new QPushButton("frame", &frame));
  QAction* onFrame = frame.addAction("full screen");
  onFrame->setShortcut(QKeySequence(Qt::Key_F6));
  QAction* inMenu = frame.menuBar()->addMenu("file")->addAction("open");
  inMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  // Unlike the dialog in the first test, this one has no parent.
  QDialog dialog;
  QAction* onDialog = dialog.addAction("dialog");
  onDialog->setShortcut(QKeySequence(Qt::Key_F6));
  // fired[0] counts the frame's F6 action, fired[1] the menu's Ctrl+O, and fired[2] the dialog's
  // F6.
  int fired[3] = {0, 0, 0};
  QObject::connect(onFrame, &QAction::triggered, [&] { ++fired[0]; });
  QObject::connect(inMenu, &QAction::triggered, [&] { ++fired[1]; });
  QObject::connect(onDialog, &QAction::triggered, [&] { ++fired[2]; });
  frame.show();
  zv::SetMainWindow(&frame);
  const auto pressOnFrame = [&] {
    // Shortcuts reach only the active window, so the frame is activated and waited for before each
    // press. A failed ASSERT here leaves only the lambda.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(frame.windowHandle(), Qt::Key_F6);
    QTest::keyClick(frame.windowHandle(), Qt::Key_O, Qt::ControlModifier);
  };

  // A first press with nothing disabled proves both frame shortcuts work, so the unchanged counts
  // inside the scope come from the scope.
  pressOnFrame();
  EXPECT_EQ(fired[0], 1);
  EXPECT_EQ(fired[1], 1);
  {
    zv::MainWindowDisabledScope busy;
    pressOnFrame();
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 1);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The dialog's F6 shares its key with the frame's action; with the dialog active, only the
    // dialog's action should count.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_F6);
    EXPECT_EQ(fired[2], 1);
    dialog.hide();
  }
  // Once the scope ends, both frame shortcuts fire again, taking each count to 2.
  pressOnFrame();
  EXPECT_EQ(fired[0], 2);
  EXPECT_EQ(fired[1], 2);
  zv::SetMainWindow(nullptr);
}

TEST(MainWindowInput, NestedScopeLeavesTheOuterCommandDisabled) {
  zv::MainWindowDisabledScope outer;
  { zv::MainWindowDisabledScope inner; }
  // The inner scope's end must not enable the window that the outer scope still holds disabled.
  EXPECT_FALSE(zv::IsMainWindowEnabled());
}

TEST(WaitCursor, ArrowReturnsOnlyWhenTheCountIsBackToZero) {
  // Begin plus the scope make a count of 2. After the scope the count is 1 and the cursor stays,
  // and only EndWaitCursor brings the count to 0 and removes the cursor.
  zv::BeginWaitCursor();
  {
    zv::WaitCursorScope inner;
    EXPECT_EQ(zv::WaitCursorCount(), 2);
  }
  EXPECT_EQ(zv::WaitCursorCount(), 1);
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  zv::EndWaitCursor();
  EXPECT_EQ(zv::WaitCursorCount(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  zv::EndWaitCursor();  // an unmatched end never goes negative
  EXPECT_EQ(zv::WaitCursorCount(), 0);
}

}  // namespace
