// Controls built from a dialog template and reached by numeric id, the way
// dialog code talks to them: texts and numbers of edits, check and radio
// states, slider and spin positions, list and combo selections, enabling and
// showing. Also the notifications a dialog class subscribes to by id, and the
// data exchange of value members with controls (UpdateData).
//
// Dialog units become pixels through the UI font (Noto Sans CJK JP at the
// template's point size): horizontally a quarter of the average character
// width, vertically an eighth of the character height.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "res/dialog_template.h"

class QWidget;

namespace zv {

class DialogPane;

// Font family of every dialog.
inline const char* kDialogFontFamily = "Noto Sans CJK JP";

// Dialog-unit base of a font: pixels per 4 horizontal and per 8 vertical units.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
  QRect ToPixels(int x, int y, int cx, int cy) const;  // rounds like MulDiv
};
DialogBaseUnits BaseUnitsOf(const QFont& font);
QFont DialogFont(int pointSize);
// The dialog font for a template, made smaller when the dialog would not fit
// on the primary screen at the template's own size.
QFont FittingDialogFont(const res::DialogTemplate& dialogTemplate);

// Text to int the way atoi reads it: leading blanks, a sign, digits, stop at
// the first other character; 0 when there are no digits; saturates at the int
// limits instead of overflowing.
int AtoiText(const QString& text);
// Strict reading for data exchange: blanks, a sign, digits, blanks and nothing
// else; false otherwise. Saturates like AtoiText.
bool ParseIntStrict(const QString& text, int* value);
bool ParseDoubleStrict(const QString& text, double* value);

// Owns the controls of one template inside a host widget.
class DialogControls {
 public:
  // The template is found by id (it must exist) or given directly (it must
  // outlive the controls).
  DialogControls(QWidget* host, int templateId);
  DialogControls(QWidget* host, const res::DialogTemplate& dialogTemplate);
  virtual ~DialogControls();
  DialogControls(const DialogControls&) = delete;
  DialogControls& operator=(const DialogControls&) = delete;

  const res::DialogTemplate& Template() const { return *template_; }
  const DialogBaseUnits& BaseUnits() const { return units_; }
  // Dialog units to pixels in the host.
  QRect MapDialogRect(int x, int y, int cx, int cy) const { return units_.ToPixels(x, y, cx, cy); }

  // The control with that id, or nullptr.
  QWidget* GetDlgItem(int id) const;
  DialogPane* GetPane(int id) const;

  // Edits, statics, buttons, group boxes (their caption), combo boxes (the
  // selected string).
  QString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const QString& text);
  // The text read with atoi semantics; translated (if given) tells whether it
  // was a number at all.
  int GetDlgItemInt(int id, bool* translated = nullptr) const;
  void SetDlgItemInt(int id, int value);

  // Check boxes and radio buttons: 1 checked, 0 not.
  int IsDlgButtonChecked(int id) const;
  // Sets one button's state; other radio buttons are left alone.
  void CheckDlgButton(int id, int check);
  // Checks checkId and unchecks every other radio button with an id in
  // firstId..lastId.
  void CheckRadioButton(int firstId, int lastId, int checkId);
  // The radio group that starts at firstId (up to the next group start):
  // index of the checked button among its radio buttons, -1 when none.
  int GetRadioIndex(int firstId) const;
  // Checks the button with that index and unchecks the others (-1: none).
  void SetRadioIndex(int firstId, int index);

  // Track bars. Until set, the range is 0..100.
  void SetSliderRange(int id, int minimum, int maximum);
  int GetSliderPos(int id) const;
  void SetSliderPos(int id, int pos);
  // From now on the edit shows the slider's position after every change,
  // whether the program or the user moved it; format defaults to decimal.
  void PairSliderEdit(int sliderId, int editId, std::function<QString(int)> format = {});

  // Spin buttons: they step their buddy edit's number within the range
  // (0..100 until set) and write it back into the edit.
  void SetSpinRange(int id, int minimum, int maximum);
  int GetSpinPos(int id) const;
  void SetSpinPos(int id, int pos);

  // Progress bars.
  void SetProgressRange(int id, int minimum, int maximum);
  void SetProgressPos(int id, int pos);
  int GetProgressPos(int id) const;

  // List and combo boxes: add returns the new string's index.
  int AddString(int id, const QString& text);
  void ResetContent(int id);
  int GetCount(int id) const;
  QString GetItemText(int id, int index) const;
  int GetCurSel(int id) const;  // -1 when nothing is selected
  void SetCurSel(int id, int index);

  // An edit that takes typed whole numbers only as far as they can still end
  // within minimum..maximum (IntRangeValidator).
  void LimitEditToRange(int id, int minimum, int maximum);

  void EnableDlgItem(int id, bool enable = true);
  bool IsDlgItemEnabled(int id) const;
  void ShowDlgItem(int id, bool show = true);

  // Notifications. Handlers run in the order they were added.
  // Buttons, check boxes and radio buttons clicked by the user.
  void OnClicked(int id, std::function<void()> handler);
  // An edit's text changed, by the user or by the program.
  void OnChange(int id, std::function<void()> handler);
  // A slider moved by the user; released is true when the move ends (mouse
  // button or key released, or a single step).
  void OnSlider(int id, std::function<void(int pos, bool released)> handler);
  // List or combo selection changed by the user.
  void OnSelChange(int id, std::function<void()> handler);
  // List box double click on an entry.
  void OnDoubleClick(int id, std::function<void()> handler);

  // Data exchange: value members bound to controls in the order declared.
  // Integer text of an edit, optionally limited to minimum..maximum. A
  // fieldName (the field's label as the dialog shows it) heads the messages
  // about a bad value as their first line.
  void Exchange(int id, int* value);
  void Exchange(int id, int* value, int minimum, int maximum, const QString& fieldName = QString());
  void Exchange(int id, double* value, double minimum, double maximum);
  // Text of an edit; maxLength > 0 limits it.
  void ExchangeText(int id, QString* value, int maxLength = 0);
  void ExchangeCheck(int id, int* value);
  // Radio index of the group starting at id (-1: none checked).
  void ExchangeRadio(int id, int* value);
  void ExchangeSlider(int id, int* value);
  // save = false: values into controls. save = true: controls into values,
  // stopping at the first bad field, which is reported in a message box and
  // given the focus; returns false then.
  bool UpdateData(bool save = true);

 private:
  struct Control;
  struct Binding;
  Control* Find(int id) const;
  void Build();
  void StepSpin(Control& spin, int delta);
  void FireChange(int id);
  void Fail(Control& control, const QString& message);

  QWidget* host_;
  const res::DialogTemplate* template_;
  DialogBaseUnits units_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Binding> bindings_;
};

}  // namespace zv
