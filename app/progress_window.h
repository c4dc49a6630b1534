// The modeless "処理中" window shown while a build or a viewing pass runs:
// the operation's text and a 中止 button. It is a top-level window of its
// own kept above the main frame, so its button stays live while the frame's
// input is blocked; Esc and the close box do not hide it.
#pragma once

#include <QDialog>

class CPixmondeView;
class QLabel;
class QPushButton;

class CProgressDlg : public QDialog {
  Q_OBJECT

 public:
  // The picture view owns the window (its QObject parent) and receives the
  // abort: it clears the busy flags and hides this window.
  explicit CProgressDlg(CPixmondeView* pView);

  // Shows the window; for modes 1 to 4 also sets the caption and the
  // operation's text, any other mode keeps the texts of the last operation.
  void ShowForMode(int mode);
  // The 中止 button: the view's OnProgressAbort.
  void OnAbort();

  QString OperationText() const;
  QPushButton* AbortButton() const { return m_abortButton; }

  // The text of modes 1 to 4; empty for any other mode.
  static QString ModeText(int mode);

 public slots:
  void reject() override {}  // Esc does not hide the window

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FixSizeForEveryText();

  CPixmondeView* m_pView;
  QLabel* m_text = nullptr;
  QPushButton* m_abortButton = nullptr;
};
