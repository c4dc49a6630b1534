#include "platform/dialog.h"

#include <QApplication>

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
  setFixedSize(MapDialogRect(0, 0, Template().cx, Template().cy).size());
  setSizeGripEnabled(false);
  // Clicks on OK and Cancel end in accept()/reject(); QDialog's own default
  // button handling presses the default button on Enter.
  OnClicked(IDOK, [this] { accept(); });
  OnClicked(IDCANCEL, [this] { reject(); });
}

int TemplateDialog::DoModal() {
  ended_ = false;
  okTried_ = false;
  setResult(0);
  OnInitDialog();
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
