// マスク (dialog 215): how many cells of the finished mosaic to black out, and
// whether they are the first cells the build filled (the most detailed) or
// the last (the coarsest).
#pragma once

#include "platform/dialog.h"

class CTileMaskDlg : public zv::TemplateDialog {
 public:
  explicit CTileMaskDlg(QWidget* parent = nullptr);

  // Set by the caller: the track bar runs 0..m_maxCount and opens at
  // m_initialCount.
  int m_maxCount = 0;
  int m_initialCount = 0;
  // Read back on OK: the track bar's position, and 0 細かい部分 / 1 粗い部分
  // (-1 when no button is chosen).
  int m_count = 0;
  int m_place = -1;

 protected:
  bool OnInitDialog() override;
};
