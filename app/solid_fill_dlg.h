// The editor's fill dialog object that the document keeps for its whole life.
#pragma once

class QWidget;

class CSolidFillDlg {
 public:
  explicit CSolidFillDlg(QWidget* parent = nullptr);
  ~CSolidFillDlg();

  int m_width = 100;
  int m_length = 100;

 private:
  QWidget* parent_;
};
