// 背景画像の回転設定 (dialog 218): how to turn a freshly opened background.
#pragma once

#include "platform/dialog.h"

class CBackgroundRotationDlg : public zv::TemplateDialog {
 public:
  explicit CBackgroundRotationDlg(QWidget* parent = nullptr);

  // 0 そのまま, 1 右へ90度回転, 2 左へ90度回転, 3 180度回転; -1 when no button
  // is chosen (as the dialog opens).
  int m_rotation = -1;
};
