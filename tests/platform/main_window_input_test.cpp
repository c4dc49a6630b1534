#include "platform/main_window_input.h"

#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/wait_cursor.h"

namespace {

struct Clicks {
  int onFrame = 0;
  int onDialog = 0;
};

TEST(MainWindowInput, DisabledFrameDropsClicksButDialogsStayLive) {
  QMainWindow frame;
  auto* frameButton = new QPushButton("frame", &frame);
  frame.setCentralWidget(frameButton);
  frame.show();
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
  EXPECT_EQ(clicks.onFrame, 0);
  EXPECT_EQ(clicks.onDialog, 1);

  EXPECT_TRUE(zv::IsMainWindowEnabled());  // the scope enabled it again
  QTest::mouseClick(frameButton, Qt::LeftButton);
  EXPECT_EQ(clicks.onFrame, 1);
  zv::SetMainWindow(nullptr);
}

TEST(MainWindowInput, NestedScopeLeavesTheOuterCommandDisabled) {
  zv::MainWindowDisabledScope outer;
  { zv::MainWindowDisabledScope inner; }
  EXPECT_FALSE(zv::IsMainWindowEnabled());
}

TEST(WaitCursor, ArrowReturnsOnlyWhenTheCountIsBackToZero) {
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
