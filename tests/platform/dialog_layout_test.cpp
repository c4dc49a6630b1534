// Every template dialog of the program, in every mode it is shown in, laid
// out on a small and a large screen: each visible control lies inside the
// dialog, no two overlap (a group box and what it holds excepted), every
// text shows whole in the dialog's font, and the dialog fits the screen.
// Editing commands open their dialogs through their own rows, so each
// dialog is seen with the mode and presets its command gives it.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QSizeGrip>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "app/frame_fixture.h"
#include "app/solid_fill_dlg.h"
#include "capture/capture_frame_dlg.h"
#include "capture/capture_range_dlg.h"
#include "capture/capture_settings_dlg.h"
#include "editing/composite_source_dlg.h"
#include "editing/edit_command.h"
#include "editing/mask_open_dlg.h"
#include "image/jpeg_save_dlg.h"
#include "image/png_save_dlg.h"
#include "image/tiff_save_dlg.h"
#include "image/zv_image.h"
#include "mosaic/background_rotation_dlg.h"
#include "mosaic/mosaic_settings_dlg.h"
#include "mosaic/tile_mask_dlg.h"
#include "mosaic/viewing_settings_dlg.h"
#include "platform/dialog.h"
#include "platform/int_range_validator.h"
#include "platform/screen_area.h"
#include "res/dialog_template.h"
#include "support/test_helpers.h"

namespace {

QString Name(const QWidget* w) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  else if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
  else if (auto* edit = qobject_cast<const QLineEdit*>(w)) text = edit->text();
  return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
      .arg(QString::fromLatin1(w->metaObject()->className()), text.left(24))
      .arg(w->x())
      .arg(w->y())
      .arg(w->width())
      .arg(w->height());
}

int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The width the control's text needs beyond the room it has, 0 when it
// shows whole.
int MissingWidth(QWidget* w) {
  QStyle* style = w->style();
  const QFontMetrics metrics = w->fontMetrics();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().isEmpty()) return 0;
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    if (label->wordWrap())  // the lines it wraps into must fit its height
      return std::max(0, label->heightForWidth(label->width()) - label->height());
    return std::max(0, WidestLine(metrics, label->text()) - room);
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
    return std::max(0, w->sizeHint().width() - w->width());
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    const int need = WidestLine(metrics, button->text()) + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
    return std::max(0, need - w->width());
  }
  if (auto* box = qobject_cast<QGroupBox*>(w)) {
    if (box->title().isEmpty()) return 0;
    return std::max(0, metrics.horizontalAdvance(box->title()) + 16 - w->width());
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    int need = metrics.horizontalAdvance(edit->text());
    // An edit limited to a range must show either end of it too.
    if (auto* limits = dynamic_cast<const zv::IntRangeValidator*>(edit->validator()))
      for (long long end : {limits->minimum(), limits->maximum()})
        need = std::max(need, metrics.horizontalAdvance(QString::number(end)));
    return std::max(0, need - room);
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    if (widest == 0) return 0;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize need = style->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), combo);
    return std::max(0, need.width() - w->width());
  }
  return 0;
}

// The dialog's visible controls.
std::vector<QWidget*> Controls(QDialog& dialog) {
  std::vector<QWidget*> controls;
  for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && !w->isHidden()) controls.push_back(w);
  return controls;
}

// Everything wrong with the dialog's layout as it stands. edges: whatever
// it draws must keep off its edges (not for a window whose buttons sit in
// the corner of the area it frames).
QStringList LayoutFaults(QDialog& dialog, const QRect& screen, bool edges = true) {
  QStringList faults;
  if (dialog.width() > screen.width() || dialog.height() > screen.height())
    faults << QStringLiteral("dialog %1x%2 larger than the screen").arg(dialog.width()).arg(dialog.height());
  if (dialog.testAttribute(Qt::WA_Moved) && !screen.contains(dialog.geometry()))
    faults << QStringLiteral("dialog placed outside the screen");
  const std::vector<QWidget*> controls = Controls(dialog);
  for (QWidget* w : controls) {
    if (!dialog.rect().contains(w->geometry())) faults << QStringLiteral("outside the dialog: ") + Name(w);
    if (const int missing = MissingWidth(w)) faults << QStringLiteral("text cut by %1 px: ").arg(missing) + Name(w);
  }
  // OK ends the dialog: nothing to set lies below it (push buttons stacked
  // under it and controls beside the button column aside).
  if (QWidget* ok = static_cast<zv::TemplateDialog&>(dialog).GetDlgItem(zv::IDOK); ok && !ok->isHidden())
    for (QWidget* w : controls) {
      const bool besideColumn = w->geometry().right() < ok->x() || w->x() > ok->geometry().right();
      if (w->y() > ok->geometry().bottom() && !besideColumn && !qobject_cast<QPushButton*>(w))
        faults << QStringLiteral("below OK: ") + Name(w);
    }
  // Whatever the dialog draws keeps off its edges.
  const QImage drawn = dialog.grab().toImage();
  const QRgb window = dialog.palette().color(QPalette::Window).rgb();
  const int band = 3;
  // A frameless window's size grip is its sizing border: it belongs there.
  QRegion grips;
  for (QSizeGrip* grip : dialog.findChildren<QSizeGrip*>())
    if (!grip->isHidden()) grips += grip->geometry();
  bool touches = !edges;
  for (int y = 0; y < drawn.height() && !touches; ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const bool edge = x < band || y < band || x >= drawn.width() - band || y >= drawn.height() - band;
      if (edge && !grips.contains(QPoint(x, y)) && (drawn.pixel(x, y) | 0xFF000000u) != (window | 0xFF000000u)) {
        faults << QStringLiteral("drawn against the edge at %1,%2").arg(x).arg(y);
        touches = true;
        break;
      }
    }
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      QWidget* a = controls[i];
      QWidget* b = controls[j];
      if (!a->geometry().intersects(b->geometry())) continue;
      if (qobject_cast<QGroupBox*>(a) && a->geometry().contains(b->geometry())) continue;
      if (qobject_cast<QGroupBox*>(b) && b->geometry().contains(a->geometry())) continue;
      faults << QStringLiteral("overlap: ") + Name(a) + QStringLiteral(" / ") + Name(b);
    }
  return faults;
}

// The faults of the dialog as it opens, then with each slider at either end
// of its range (its value box must show the widest value too).
QStringList AllFaults(QDialog& dialog, const QRect& screen, bool edges) {
  QStringList faults = LayoutFaults(dialog, screen, edges);
  for (QSlider* slider : dialog.findChildren<QSlider*>(Qt::FindDirectChildrenOnly)) {
    if (slider->isHidden()) continue;
    const int start = slider->value();
    for (int end : {slider->minimum(), slider->maximum()}) {
      slider->setValue(end);
      for (const QString& f : LayoutFaults(dialog, screen, edges))
        if (!faults.contains(f)) faults << f;
    }
    slider->setValue(start);
  }
  return faults;
}

class DialogLayoutTest : public zvtest::FrameTest {
 protected:
  // Checks the dialog that the next modal run shows, then cancels it.
  void ExpectNextDialog(const QString& what) {
    ui.dialogHandlers.push_back([this, what](QDialog& dialog) {
      Check(dialog, what);
      return int(zv::IDCANCEL);
    });
  }
  void Check(QDialog& dialog, const QString& what, bool edges = true) {
    if (auto* t = dynamic_cast<zv::TemplateDialog*>(&dialog)) seen.insert(t->Template().id);
    const QStringList faults = AllFaults(dialog, screen, edges);
    EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << " (" << dialog.windowTitle().toStdString() << ", "
                                  << screen.width() << "x" << screen.height() << "):\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
  }
  template <class Dlg>
  void Modal(Dlg& dlg, const QString& what) {
    ExpectNextDialog(what);
    dlg.DoModal();
  }

  QRect screen;
  std::set<int> seen;
};

TEST_F(DialogLayoutTest, EveryDialogFitsAndReadsWholeOnSmallAndLargeScreens) {
  frame->AttachEditingMenu();
  for (const QRect area : {QRect(0, 0, 1366, 768), QRect(0, 0, 1920, 1080)}) {
    screen = area;
    zv::ScreenAreaOverride screenOverride(area);
    // A landscape and a portrait picture: the whole-picture panes take
    // their shape.
    for (const QSize shape : {QSize(800, 600), QSize(450, 800)}) {
      delete doc->m_pImage;
      doc->m_pImage = zvtest::MakeGrey(shape.width(), shape.height(), 128).release();
      for (const zv::EditCommand& command : zv::EditCommands()) {
        const int before = ui.dialogsShown;
        ExpectNextDialog(QStringLiteral("command %1 %2").arg(command.id).arg(QString::fromUtf8(command.label)));
        command.ask(*doc->m_pImage);
        if (ui.dialogsShown == before) ui.dialogHandlers.clear();  // a command without a dialog
      }
    }

    CMosaicSettingsDlg settings;
    settings.m_bgWidth = 1600, settings.m_bgHeight = 1200, settings.m_sampleWidth = 640, settings.m_sampleHeight = 480;
    Modal(settings, QStringLiteral("mosaic settings"));
    CBackgroundRotationDlg rotation;
    Modal(rotation, QStringLiteral("background rotation"));
    CTileMaskDlg mask;
    mask.m_maxCount = 100, mask.m_initialCount = 10;
    Modal(mask, QStringLiteral("tile mask"));
    CViewingSettingsDlg viewing;
    Modal(viewing, QStringLiteral("viewing settings"));
    CCaptureSettingsDlg capture;
    Modal(capture, QStringLiteral("capture settings"));
    CJpegSaveDlg jpeg;
    Modal(jpeg, QStringLiteral("JPEG options"));
    CTiffSaveDlg tiff;
    Modal(tiff, QStringLiteral("TIFF options"));
    CPngSaveDlg png;
    Modal(png, QStringLiteral("PNG options"));
    CMaskOpenDlg maskOpen;
    Modal(maskOpen, QStringLiteral("mask open"));
    CCompositeSourceDlg source;
    Modal(source, QStringLiteral("composite source"));
    CSolidFillDlg fill;
    Modal(fill, QStringLiteral("fill"));

    // The windows that live beside the main window.
    CCaptureRangeDlg range(nullptr);
    range.Create();
    Check(range, QStringLiteral("capture range"), false);  // its buttons sit in the corner of the grabbed area
    range.hide();
    // The capture frame window in both its uses.
    for (bool compose : {false, true}) {
      CCaptureFrameDlg frameWindow(nullptr);
      if (compose) frameWindow.ServeComposeMode();
      frameWindow.Create();
      Check(frameWindow, compose ? QStringLiteral("compositing tools") : QStringLiteral("capture frame"));
      frameWindow.hide();
    }
  }
  // No template was left out.
  for (const res::DialogTemplate* t : res::AllDialogTemplates()) EXPECT_TRUE(seen.count(t->id)) << t->id;
}

}  // namespace
