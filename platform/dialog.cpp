#include "platform/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace zv {

namespace {
constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

TemplateDialog::TemplateDialog(int templateId, QWidget* parent)
    : QDialog(parent, kDialogFlags), DialogControls(this, templateId) {
  SetUp();
}

TemplateDialog::TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent, kDialogFlags), DialogControls(this, dialogTemplate) {
  SetUp();
}

void TemplateDialog::SetUp() {
  setWindowTitle(QString::fromUtf8(Template().caption));
  // The template's size until the dialog's own initialisation has placed it;
  // the size is fixed once that is done (FixSize).
  resize(MapDialogRect(0, 0, Template().cx, Template().cy).size());
  setSizeGripEnabled(false);
  // Clicks on OK and Cancel end in accept()/reject(); QDialog's own default
  // button handling presses the default button on Enter.
  OnClicked(IDOK, [this] { accept(); });
  OnClicked(IDCANCEL, [this] { reject(); });
  // With the default button hidden, Enter belongs to it: the visible push
  // buttons must not take Enter as the focused one would.
  if (HiddenDefaultButton())
    for (QPushButton* button : findChildren<QPushButton*>())
      if (!button->isDefault()) button->setAutoDefault(false);
}

QAbstractButton* TemplateDialog::HiddenDefaultButton() const {
  for (const res::ControlTemplate& control : Template().controls) {
    if (control.kind != res::Ctl::DefButton) continue;
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(control.id));
    return button && button->isHidden() ? button : nullptr;
  }
  return nullptr;
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
  if (enter) {
    if (QAbstractButton* button = HiddenDefaultButton()) {
      if (button->isEnabled()) button->click();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

void TemplateDialog::FixSize() {
  // A window that took other flags (a sizing border, a tool window) keeps
  // its size free.
  if (windowFlags() & Qt::MSWindowsFixedSizeDialogHint) setFixedSize(size());
}

int TemplateDialog::DoModal() {
  ended_ = false;
  okTried_ = false;
  setResult(0);
  OnInitDialog();
  FixSize();
  // A dialog made without a parent belongs to the active window, as an owned
  // dialog would: it opens centred over it.
  if (!parentWidget() && !testAttribute(Qt::WA_Moved))
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != this) adjustPosition(owner);
  int code = ExecDialog(*this);
  if (!ended_ && code == IDOK && !okTried_) accept();  // a script that answered OK without pressing it
  if (!ended_) return IDCANCEL;                          // never closed: nothing was confirmed
  code = result();
  return code == QDialog::Rejected ? IDCANCEL : code;
}

void TemplateDialog::Create() {
  ended_ = false;
  OnInitDialog();
  FixSize();
  show();
}

void TemplateDialog::EndDialog(int result) {
  ended_ = true;
  done(result);
}

void TemplateDialog::accept() {
  okTried_ = true;
  OnOK();
}

void TemplateDialog::reject() { OnCancel(); }

bool TemplateDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void TemplateDialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void TemplateDialog::OnCancel() { EndDialog(IDCANCEL); }

}  // namespace zv
