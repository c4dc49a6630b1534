// Starts the program as a user would with --editor, makes a new picture, runs
// a command through its dialog and grabs the dialog and the main window into
// PNG files beside the test program (editor_dialog.png, editor_shrink.png,
// editor_screenshot.png) for a look.
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>

#include <gtest/gtest.h>

#include "app/command_target.h"
#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/solid_fill_dlg.h"
#include "app/tile_list_box.h"
#include "dialogs/tone/resize_dlg.h"
#include "dialogs/tone/smooth_shrink_dlg.h"
#include "image/zv_image.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"

namespace {

bool Varied(const QImage& shot) {
  const QRgb first = shot.pixel(0, 0);
  for (int y = 0; y < shot.height(); y += 5)
    for (int x = 0; x < shot.width(); x += 5)
      if (shot.pixel(x, y) != first) return true;
  return false;
}

TEST(EditorScreenshot, TheEditorWindowShowsItsMenusHistoryAndDialog) {
  zv::UiScript ui;
  zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("NewSolid"), 0x00C08040);
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")},
                               QStringLiteral("zelvora-editor-shot-%1").arg(QCoreApplication::applicationPid())));
  CMainFrame* frame = app.Frame();
  CPixmondeDoc* doc = app.Document();
  frame->resize(1280, 800);
  frame->show();
  QCoreApplication::processEvents();

  QStringList menus;
  for (QAction* a : frame->menuBar()->actions()) menus << a->text();
  for (const char* title : {"編集", "色補正", "フィルタ", "グラデーション"})
    EXPECT_TRUE(menus.contains(QString::fromUtf8(title))) << title << " in " << menus.join(' ').toStdString();

  // A new picture of the profile's colour, then 拡大・縮小 to 480 × 360.
  ui.dialogHandlers.push_back([](QDialog& d) {
    d.accept();
    return 0;
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32797));
  ASSERT_NE(doc->m_pImage, nullptr);
  QImage dialogShot;
  ui.dialogHandlers.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<CResizeDlg&>(d);
    dlg.CheckDlgButton(CResizeDlg::IDC_KEEP_ASPECT, 0);
    dlg.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("480"));
    dlg.SetDlgItemText(CResizeDlg::IDC_HEIGHT, QStringLiteral("360"));
    dlg.show();
    QCoreApplication::processEvents();
    dialogShot = dlg.grab().toImage();
    dlg.accept();
    return 0;
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33006));
  EXPECT_EQ(doc->m_pImage->width, 480);
  frame->PictureView()->m_bFit = 1;
  frame->PictureView()->RefreshPicture();
  QCoreApplication::processEvents();

  ASSERT_FALSE(dialogShot.isNull());
  EXPECT_TRUE(Varied(dialogShot));
  dialogShot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/editor_dialog.png"));

  // 綺麗に縮小's thumbnail and 1:1 region, looked at and cancelled.
  QImage shrinkShot;
  ui.dialogHandlers.push_back([&](QDialog& d) {
    d.show();
    QCoreApplication::processEvents();
    shrinkShot = d.grab().toImage();
    d.reject();
    return 0;
  });
  zv::CommandRouter::Dispatch(33007);
  ASSERT_FALSE(shrinkShot.isNull());
  shrinkShot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/editor_shrink.png"));
  EXPECT_EQ(doc->m_historyLast, 1);

  const QImage shot = frame->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/editor_screenshot.png"));
  // The history list shows the command's row, and the picture (blue 0xC0,
  // green 0x80, red 0x40) is drawn in the view.
  CTileListBox* history = frame->HistoryListBox();
  EXPECT_TRUE(history->isVisible());
  EXPECT_EQ(frame->GetHistoryText(0), QStringLiteral("初期状態"));
  EXPECT_EQ(frame->GetHistoryText(1), QStringLiteral("拡大・縮小"));
  EXPECT_GT(history->height(), 0);
  bool picture = false;
  for (int y = 0; y < shot.height() && !picture; y += 3)
    for (int x = 0; x < shot.width() && !picture; x += 3) picture = shot.pixel(x, y) == qRgb(0x40, 0x80, 0xC0);
  EXPECT_TRUE(picture);
  app.ExitInstance();
}

}  // namespace
