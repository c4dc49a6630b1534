// The program started as the editor (--editor) runs every cell, pattern,
// glass, light, relief, texture and art command on a photo-like picture through its real dialog
// from the editing menu; a few dialogs and the last picture are kept next to
// the test program (cell_dialog_<id>.png, cell_commands.png) for a look.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstring>
#include <iterator>

#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "dialogs/core/effect_preview_dlg.h"
#include "editing/edit_command.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

TEST(CellCommandsScreenshot, EveryCommandRunsThroughItsDialogInTheEditor) {
  zv::UiScript ui;
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora"), QStringLiteral("--editor")},
                               QStringLiteral("zelvora-cells-%1").arg(QCoreApplication::applicationPid())));
  CMainFrame* frame = app.Frame();
  CPixmondeDoc* doc = app.Document();
  frame->resize(1280, 800);
  // A photo-like picture: soft fields of colour with grain.
  doc->m_pImage = zvtest::MakeImage(360, 270, [](int x, int y, int c) {
                    const int field = ((x / 90) * 7 + (y / 70) * 13) % 5;
                    const int base[3] = {40 + 40 * field + x / 6, 90 + 25 * field + y / 4, 200 - 30 * field + (x + y) % 37};
                    return std::clamp(base[c] + ((x * 7 + y * 13) % 9) - 4, 0, 255);
                  }).release();
  const int ids[] = {32858, 32861, 32862, 32860, 32859, 32863, 32864, 32940, 32941, 32957, 32958, 32959,
                     32960, 32964, 32961, 32963, 32965, 32966, 32962, 32867, 32872, 32917, 32918, 32866, 32919,
                     33001, 33002, 32913, 32912, 33004, 33005, 32868, 32869, 32870, 32871, 32909, 32910, 32934,
                     32935, 32914, 32922, 33062, 32989, 33047, 33048, 33000, 32936};
  const int shots[] = {32859, 32963, 32959, 32867, 32917};
  int state = 0;  // state 0: the picture before the first command
  const QByteArray photo = zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels);
  for (int id : ids) {
    // Every command starts from the photo.
    std::memcpy(doc->m_pImage->resultPixels, photo.constData(), std::size_t(photo.size()));
    const QByteArray before = photo;
    ui.dialogHandlers.push_back([id, &shots](QDialog& dialog) {
      auto* d = dynamic_cast<CEffectPreviewDlg*>(&dialog);
      EXPECT_NE(d, nullptr) << id;
      if (!d) return int(zv::IDCANCEL);
      d->FlushRepaint();
      EXPECT_FALSE(d->PreviewBuffer().isNull() && d->ThumbnailBuffer().isNull()) << id;
      if (std::find(std::begin(shots), std::end(shots), id) != std::end(shots)) {
        const QImage shot = d->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/cell_dialog_%1.png").arg(id));
      }
      return int(zv::IDOK);
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(id)) << id;
    EXPECT_EQ(doc->m_historyLast, ++state) << id;
    EXPECT_NE(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels), before) << id;
  }
  QCoreApplication::processEvents();
  const QImage shot = frame->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/cell_commands.png"));
}

}  // namespace
