// A dialog built from a dialog template (res/dialog_template.h), in the way
// dialog classes are written on top of it:
//
//   class CMyDlg : public zv::TemplateDialog {
//    public:
//     CMyDlg() : TemplateDialog(170) {
//       Exchange(1055, &m_size, 1, 100);        // value members, in exchange order
//       ExchangeCheck(1192, &m_preview);
//       OnClicked(1192, [this] { Redraw(); });  // notifications by control id
//     }
//     int m_size = 10, m_preview = 0;
//    protected:
//     bool OnInitDialog() override {
//       TemplateDialog::OnInitDialog();         // values into the controls
//       SetSliderRange(1066, 0, 100);           // then adjust
//       return true;
//     }
//   };
//   CMyDlg dlg; if (dlg.DoModal() == zv::IDOK) use(dlg.m_size);
//
// DoModal runs OnInitDialog (which may give the dialog a geometry of its
// own; the size is fixed after it) and then the dialog through zv::ExecDialog, so a
// test's UiScript can fill controls by id and press OK (accept()) or Cancel
// (reject()). OK runs OnOK: the values are read back (UpdateData(true)), and
// a bad value keeps the dialog open. Handlers are connected in the
// constructor; they also run for changes made while the dialog initialises.
#pragma once

#include <QDialog>

class QAbstractButton;
class QKeyEvent;

#include "platform/dialog_controls.h"
#include "platform/ui_seam.h"

namespace zv {

class TemplateDialog : public QDialog, public DialogControls {
 public:
  explicit TemplateDialog(int templateId, QWidget* parent = nullptr);
  explicit TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

  // Runs the dialog modally: IDOK, IDCANCEL, or the code given to EndDialog.
  int DoModal();
  // Shows the dialog without waiting (windows that live longer than a
  // command, such as the progress window): OnInitDialog, then show().
  void Create();
  // Closes the dialog with that result code.
  void EndDialog(int result);

  // The OK and Cancel buttons, Enter, Escape and the close box come here.
  void accept() override;
  void reject() override;

 protected:
  // Enter presses the default button even when the template hides it, as it
  // does in a visible one (Qt's own dialog only presses a visible default).
  void keyPressEvent(QKeyEvent* event) override;
  // The base puts the value members into the controls (UpdateData(false)).
  virtual bool OnInitDialog();
  // The base reads the values back and closes with IDOK when they are valid.
  virtual void OnOK();
  // The base closes with IDCANCEL.
  virtual void OnCancel();

 private:
  void SetUp();
  // Fixes the size the dialog has after its initialisation (the template's,
  // or the one its OnInitDialog gave it).
  void FixSize();
  QAbstractButton* HiddenDefaultButton() const;
  bool ended_ = false;
  bool okTried_ = false;
};

}  // namespace zv
