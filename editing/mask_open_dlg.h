// CMaskOpenDlg (dialog 172, マスクを開く): how a mask read from a file meets
// the current mask: 0 新規に開く (replaces it), 1 明るい方を採用 (the brighter
// byte), 2 暗い方を採用 (the darker byte).
#pragma once

#include "platform/dialog.h"

class CMaskOpenDlg : public zv::TemplateDialog {
 public:
  explicit CMaskOpenDlg(QWidget* parent = nullptr);

  int m_combine = -1;  // radio group from 1059

 protected:
  bool OnInitDialog() override;
};
