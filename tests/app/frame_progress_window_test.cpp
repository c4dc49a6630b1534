// The progress window: mode texts, abort through 中止 while the frame's
// input is blocked, and Esc leaving it on screen.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/pixmonde_view.h"
#include "app/progress_window.h"
#include "frame_fixture.h"
#include "platform/main_window_input.h"

namespace {

using zvtest::FrameTest;

TEST_F(FrameTest, ProgressWindowShowsTheModeTextAndKeepsItForOtherModes) {
  frame->show();
  CPixmondeView* view = frame->PictureView();
  view->ShowProgressWindow(3);
  CProgressDlg* dlg = view->m_pProgressDlg;
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("処理中"));
  EXPECT_TRUE(dlg->OperationText().startsWith(QStringLiteral("高速モードで作成しています。\n\n")));

  view->HideProgressWindow();
  EXPECT_FALSE(dlg->isVisible());
  view->ShowProgressWindow(0);  // shown again with the previous operation's text
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(view->m_pProgressDlg, dlg);  // created once, then only shown and hidden
  EXPECT_TRUE(dlg->OperationText().startsWith(QStringLiteral("高速モードで作成しています。")));
  view->ShowProgressWindow(2);
  EXPECT_EQ(dlg->OperationText(), QStringLiteral("高画質モードで観賞"));

  // Esc does not hide it.
  QTest::keyClick(dlg, Qt::Key_Escape);
  EXPECT_TRUE(dlg->isVisible());
  view->HideProgressWindow();
}

TEST_F(FrameTest, AbortWorksWhileTheFrameInputIsBlocked) {
  frame->show();
  CPixmondeView* view = frame->PictureView();
  doc->m_busy = 1;
  doc->m_viewingActive = 1;
  view->ShowProgressWindow(1);
  CProgressDlg* dlg = view->m_pProgressDlg;
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isWindow());
  EXPECT_NE(dlg->window(), frame.get());

  {
    zv::MainWindowDisabledScope blocked;
    QTest::mouseClick(dlg->AbortButton(), Qt::LeftButton);
  }
  EXPECT_EQ(doc->m_busy, 0);
  EXPECT_EQ(doc->m_viewingActive, 0);
  EXPECT_FALSE(dlg->isVisible());
}

// One fixed size for every operation: every mode's text fits whole above
// the 中止 button, which lies whole inside the window, and the window
// manager has nothing to resize (a resizable window gets a sizing strip
// along its bottom edge).
TEST_F(FrameTest, ProgressWindowHasOneFixedSizeThatHoldsEveryTextAndTheButton) {
  frame->show();
  CPixmondeView* view = frame->PictureView();
  view->ShowProgressWindow(1);
  CProgressDlg* dlg = view->m_pProgressDlg;
  ASSERT_NE(dlg, nullptr);
  const QSize size = dlg->size();
  EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
  auto* text = dlg->findChild<QLabel*>(QStringLiteral("ctl_1292"));
  ASSERT_NE(text, nullptr);
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    view->ShowProgressWindow(mode);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->size(), size);
    EXPECT_LE(text->heightForWidth(text->width()), text->height());
    const QRect button = dlg->AbortButton()->geometry();
    EXPECT_TRUE(dlg->rect().contains(button)) << button.y() << "+" << button.height() << " in " << size.height();
    EXPECT_GE(button.height(), dlg->AbortButton()->sizeHint().height());
    EXPECT_GE(button.top(), text->geometry().bottom());
  }
  view->HideProgressWindow();
}

}  // namespace
