// The capture frame window in its two uses: each shows its own controls
// only, every one inside the window, apart from the others and with its text
// whole in the window's font.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <set>

#include "app/frame_fixture.h"
#include "capture/capture_frame_dlg.h"

namespace {

class CaptureFrameWindow : public zvtest::FrameTest {};

QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  return QString();
}

TEST_F(CaptureFrameWindow, EachUseShowsItsOwnControlsWhole) {
  const struct {
    const char* name;
    bool compose;
    std::set<int> shown;
  } uses[] = {
      {"capture", false,
       {CCaptureFrameDlg::kCaptureInstruction, CCaptureFrameDlg::kCaptureStart, CCaptureFrameDlg::kTestShot}},
      {"compose", true, {zv::IDOK, zv::IDCANCEL, CCaptureFrameDlg::kComposeHint}},
  };
  const int all[] = {zv::IDOK, zv::IDCANCEL, CCaptureFrameDlg::kCaptureInstruction, CCaptureFrameDlg::kComposeHint,
                     CCaptureFrameDlg::kCaptureStart, CCaptureFrameDlg::kTestShot};
  for (const auto& use : uses) {
    SCOPED_TRACE(use.name);
    CCaptureFrameDlg dlg(frame.get());
    if (use.compose) dlg.ServeComposeMode();
    dlg.Create();
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.IsDlgItemEnabled(CCaptureFrameDlg::kTestShot), !use.compose);

    std::vector<QWidget*> shown;
    for (int id : all) {
      QWidget* w = dlg.GetDlgItem(id);
      ASSERT_NE(w, nullptr) << id;
      EXPECT_EQ(w->isVisibleTo(&dlg), use.shown.count(id) == 1) << id;
      if (w->isVisibleTo(&dlg)) shown.push_back(w);
    }
    const QFontMetrics metrics(dlg.font());
    for (QWidget* w : shown) {
      const QString text = TextOf(w);
      SCOPED_TRACE(text.toStdString());
      EXPECT_TRUE(dlg.rect().contains(w->geometry()));
      // Every line of the text within the control.
      const QStringList lines = text.split(QLatin1Char('\n'));
      int widest = 0;
      for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
      const int padding = qobject_cast<QPushButton*>(w) ? 8 : 0;
      EXPECT_LE(widest + padding, w->width());
      EXPECT_LE(metrics.height() * int(lines.size()), w->height());
      for (QWidget* other : shown)
        if (other != w) {
          EXPECT_FALSE(w->geometry().intersects(other->geometry())) << TextOf(other).toStdString();
        }
    }
    if (use.compose) {
      // The tool window frames nothing: no more than a margin below its lowest control.
      int lowest = 0;
      for (QWidget* w : shown) lowest = std::max(lowest, w->geometry().bottom());
      EXPECT_LE(dlg.height() - lowest, dlg.GetDlgItem(zv::IDOK)->height());
    }
    dlg.reject();
  }
}

}  // namespace
